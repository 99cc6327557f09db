// The button-like cell kinds: factory, defaults and property words, button geometry, the
// editable side button's keys, the header filter's marks and its field filter on a real grid,
// the image layout, the header button's marks, and drawings rendered into real images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/value.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_marks.h"
#include "grids/celltypes/cell_type_button.h"
#include "grids/filters/filter.h"
#include "platform/device_context.h"

namespace {

using CCellType = CNPGridObject::CCellType;

std::string Get(const CCellType& type, std::u16string_view name) {
    CNValue value;
    if (!type.GetProperty(nullptr, nullptr, name, value)) return "<none>";
    return value.GetText().ToUtf8();
}

int32_t Set(CCellType& type, std::u16string_view name, const CNValue& value) {
    return type.SetProperty(nullptr, nullptr, name, value);
}

// A grid that records its switch-changed and after-filter events.
class RecordingGrid : public CNPGridObject {
public:
    void FireSwitchChanged(std::u16string_view text, int32_t col, int32_t row) override {
        events.push_back("switch " + platform::String(text).ToUtf8() + " " + std::to_string(col) + "," +
                         std::to_string(row));
    }
    void FireAfterFilter(std::u16string_view type) override {
        events.push_back("filter " + platform::String(type).ToUtf8());
    }
    std::vector<std::string> events;
};

struct GridHolder {
    GridHolder() : grid(new RecordingGrid) {
        grid->SetColCount(2);
        grid->SetRowCount(3);
    }
    ~GridHolder() { grid->Destroy(); }
    RecordingGrid* grid;
};

CCellType::EventArgs Event(CNPGridObject* grid, uint32_t code, int32_t x, int32_t y, int32_t col = 1, int32_t row = 2) {
    CCellType::EventArgs args;
    args.grid = grid;
    args.code = code;
    args.x = x;
    args.y = y;
    args.col = col;
    args.row = row;
    args.rect = {0, 0, 100, 20};
    return args;
}

}  // namespace

TEST(CellTypeButtonKinds, FactoryByNameAndHeaderPermission) {
    struct Case {
        const char16_t* name;
        bool headersAllowed;
        int32_t kind;  // -1: none
    } cases[] = {
        {u"button", true, CCellType::KIND_BUTTON},
        {u"SideButton", true, CCellType::KIND_SIDEBUTTON},
        {u"IMAGE", false, CCellType::KIND_IMAGE},
        {u"headerbutton", true, CCellType::KIND_HEADERBUTTON},
        {u"headerfilter", true, CCellType::KIND_HEADERFILTER},
        {u"headerbutton", false, -1},
        {u"headerfilter", false, -1},
        {u"label", true, -1},
        {u"", true, -1},
    };
    for (const Case& c : cases) {
        auto type = grids::CreateButtonLikeCellType(c.name, c.headersAllowed);
        EXPECT_EQ(type ? type->GetKind() : -1, c.kind) << platform::String(c.name).ToUtf8();
    }
}

TEST(CellTypeButtonKinds, DefaultsAndPropertyWords) {
    struct Case {
        const char16_t* kind;
        const char16_t* name;
        std::string expected;
    } cases[] = {
        {u"button", u"XMargin", "0"},
        {u"button", u"BorderStyle", "@BorderStyle3"},
        {u"button", u"ButtonBorder", "T"},
        {u"button", u"ButtonFillColor", "@GridButtonColor"},
        {u"button", u"TextAlignX", "<none>"},
        {u"sidebutton", u"ButtonText", "..."},
        {u"sidebutton", u"ButtonWidth", "20"},
        {u"sidebutton", u"Editable", "F"},
        {u"sidebutton", u"TextAlignX", "CENTER"},
        {u"sidebutton", u"ButtonTextColor", "@TextColor"},
        {u"headerfilter", u"File", "mark:search"},
        {u"headerfilter", u"Editable", "T"},
        {u"headerfilter", u"TextAlignX", "LEFT"},
        {u"headerfilter", u"ImageSizeX", "12"},
        {u"headerfilter", u"ButtonTextColor", "@BorderColor"},
        {u"image", u"ButtonBorder", "F"},
        {u"image", u"ButtonFill", "F"},
        {u"image", u"ImageAlignX", "CENTER"},
        {u"image", u"ImageMarginX1", "2"},
        {u"image", u"ImageColor", ""},
        {u"image", u"PushType", "NONE"},
        {u"headerbutton", u"ActionType", "NONE"},
        {u"headerbutton", u"PushType", "MOUSE"},
        {u"headerbutton", u"MarkSize", "8"},
        {u"headerbutton", u"FillColor", "@GridHeaderColor"},
        {u"headerbutton", u"Enabled", "<none>"},
    };
    for (const Case& c : cases) {
        auto type = grids::CreateButtonLikeCellType(c.kind, true);
        ASSERT_TRUE(type);
        EXPECT_EQ(Get(*type, c.name), c.expected)
            << platform::String(c.kind).ToUtf8() << "." << platform::String(c.name).ToUtf8();
    }
}

TEST(CellTypeButtonKinds, SettersTruncateAndAlias) {
    CNPGridObject::CCellTypeButton button;
    EXPECT_EQ(Set(button, u"XMargin", CNValue(0.1)), 1);
    EXPECT_EQ(Get(button, u"PaddingX"), "0.1");
    EXPECT_EQ(Set(button, u"BorderStyle", CNValue(u"3D_RAISE1")), 1);
    EXPECT_EQ(Get(button, u"ButtonBorderStyle"), "3D_RAISE1");
    EXPECT_EQ(Set(button, u"Unknown", CNValue(1.0)), 0);

    CNPGridObject::CCellTypeHeaderButton header;
    Set(header, u"MarkSize", CNValue(7.9));
    EXPECT_EQ(Get(header, u"MarkSize"), "7");
    Set(header, u"MarkType", CNValue(u"sort3state"));
    EXPECT_EQ(Get(header, u"MarkType"), "SORT3STATE");
    Set(header, u"ActionType", CNValue(u"nonsense"));
    EXPECT_EQ(Get(header, u"ActionType"), "NONE");

    CNPGridObject::CCellTypeSideButton side;
    Set(side, u"ButtonWidth", CNValue(25.7));
    EXPECT_EQ(Get(side, u"ButtonWidth"), "25");
    Set(side, u"File", CNValue(u"a.png"));
    EXPECT_TRUE(side.m_pathDirty);
}

TEST(CellTypeButtonKinds, PressedLookSwapsRaisedAndSunk) {
    struct Case {
        const char16_t* style;
        int32_t pressedValue;
    } cases[] = {{u"3D_RAISE1", 3}, {u"3D_SUNK1", 2}, {u"3D_RAISE2", 5},
                 {u"3D_SUNK2", 4},  {u"FLAT", 0},     {u"3D_FRAME", 1}};
    for (const Case& c : cases) {
        grids::ButtonFace face(true);
        face.border.borderStyle.SetText(platform::String(c.style));
        EXPECT_EQ(face.PressedLook(true).borderStyle.GetValue(), c.pressedValue) << platform::String(c.style).ToUtf8();
        EXPECT_EQ(face.PressedLook(false).borderStyle.GetValue(), face.border.borderStyle.GetValue());
    }
}

TEST(CellTypeSideButton, ButtonIsAQuarterAtMost) {
    struct Case {
        int32_t width;
        int32_t buttonWidth;
        double scale;
        int32_t expectedLeft;
    } cases[] = {{100, 20, 1.0, 80}, {100, 40, 1.0, 75}, {200, 20, 1.0, 180}, {70, 20, 1.0, 53}, {200, 20, 2.0, 160}};
    for (const Case& c : cases) {
        CNPGridObject::CCellTypeSideButton side;
        side.m_buttonWidth = c.buttonWidth;
        const platform::Rect r = side.GetButtonRect({0, 0, c.width, 20}, c.scale, c.scale);
        EXPECT_EQ(r.left, c.expectedLeft) << c.width << " " << c.buttonWidth;
        EXPECT_EQ(r.right, c.width);
    }
}

TEST(CellTypeSideButton, SpacePressesOnlyWhenNotEditable) {
    GridHolder h;
    CNPGridObject::CCellTypeSideButton side;
    side.m_editable = true;
    auto space = Event(h.grid, 32, 0, 0);
    side.OnKeyDown(space);
    EXPECT_FALSE(space.handled);
    EXPECT_TRUE(h.grid->events.empty());

    side.m_editable = false;
    space = Event(h.grid, 32, 0, 0);
    side.OnKeyDown(space);
    EXPECT_TRUE(space.handled);
    auto up = Event(h.grid, 32, 0, 0);
    side.OnKeyUp(up);
    EXPECT_EQ(h.grid->events, (std::vector<std::string>{"switch T 1,2", "switch F 1,2"}));
}

TEST(CellTypeSideButton, NeverDrawnMissesDoubleClicks) {
    GridHolder h;
    CNPGridObject::CCellTypeSideButton side;
    side.m_editable = true;
    auto click = Event(h.grid, 0, 10, 10);
    side.OnLButtonDblClk(click);
    EXPECT_FALSE(click.handled);
    EXPECT_TRUE(side.GetEditRect({0, 0, 100, 20}).IsEmpty());
}

TEST(CellTypeHeaderFilter, TypingSwitchesTheMark) {
    CNPGridObject::CCellTypeHeaderFilter filter;
    platform::String typed(u"a");
    filter.OnEditChanging(nullptr, 0, -1, typed);
    EXPECT_EQ(Get(filter, u"File"), "mark:cross");
    platform::String empty;
    filter.OnEditChanging(nullptr, 0, -1, empty);
    EXPECT_EQ(Get(filter, u"File"), "mark:search");
}

TEST(CellTypeHeaderFilter, CommitFiltersAndReleaseClears) {
    GridHolder h;
    RecordingGrid& g = *h.grid;
    g.SetHeaderRowCount(1);
    g.SetCellData(0, 0, u"apple");
    g.SetCellData(0, 1, u"banana");
    g.SetCellData(0, 2, u"apple");
    CNPGridObject::CCell* cell = g.SetCellData(0, -1, u"");
    ASSERT_NE(cell, nullptr);
    // Through the factory directly, so the test does not depend on the grid's own factory.
    cell->SetCellType(grids::CreateButtonLikeCellType(u"headerfilter", true));
    auto* type = static_cast<CNPGridObject::CCellTypeHeaderFilter*>(cell->GetCellType());

    g.SetEditCell(0, -1);
    platform::String text(u"apple");
    type->OnEditCommit(&g, 0, -1, text);
    EXPECT_EQ(cell->GetText().ToUtf8(), "apple");
    EXPECT_TRUE(g.GetRowFilter().IsFieldActive());
    EXPECT_EQ(g.GetDisplayRowCount(), 2);
    ASSERT_FALSE(g.events.empty());
    EXPECT_EQ(g.events.front(), "filter field");

    // The button's release clears text, mark and condition.
    g.events.clear();
    type->SetFile(u"mark:cross");
    type->SetPressed(&g, 0, -1, cell, CNPGridObject::CCellTypeButtonBase::PRESSED_MOUSE);
    type->SetPressed(&g, 0, -1, cell, CNPGridObject::CCellTypeButtonBase::PRESSED_NONE);
    EXPECT_EQ(cell->GetText().ToUtf8(), "");
    EXPECT_EQ(Get(*type, u"File"), "mark:search");
    EXPECT_FALSE(g.GetRowFilter().IsFieldActive());
    EXPECT_EQ(g.GetDisplayRowCount(), 3);
    EXPECT_EQ(g.events, (std::vector<std::string>{"switch T 0,-1", "filter field", "switch F 0,-1"}));
}

TEST(CellTypeHeaderFilter, FieldFilterOffHidesButtonAndDisables) {
    GridHolder h;
    RecordingGrid& g = *h.grid;
    g.SetHeaderRowCount(1);
    g.GetColInfo(0)->m_enabledFieldFilter = 0;
    CNPGridObject::CCellTypeHeaderFilter filter;
    platform::Image image(100, 20, 0x00FFFFFF);
    platform::DeviceContext dc(image);
    CCellType::DrawArgs args;
    args.grid = &g;
    args.dc = &dc;
    args.rect = {0, 0, 100, 20};
    args.col = 0;
    args.row = -1;
    args.overrideFill = true;
    args.overrideColor = 0x00FFFFFF;
    filter.m_buttonTextColor = CNThemeColor(0x000000u);
    filter.Draw(args);
    EXPECT_FALSE(filter.IsEnabled());
    EXPECT_FALSE(filter.m_showButton);
    for (int32_t x = 75; x < 100; ++x)
        for (int32_t y = 0; y < 20; ++y) ASSERT_EQ(image.GetPixel(x, y), 0x00FFFFFFu) << x << "," << y;

    // With the field filter on the search mark is drawn in the button.
    g.GetColInfo(0)->m_enabledFieldFilter = 1;
    filter.Draw(args);
    EXPECT_TRUE(filter.IsEnabled());
    int dark = 0;
    for (int32_t x = 75; x < 100; ++x)
        for (int32_t y = 0; y < 20; ++y) dark += image.GetPixel(x, y) == 0 ? 1 : 0;
    EXPECT_GT(dark, 5);
}

TEST(CellTypeImage, LayoutOfPictureAndText) {
    struct Case {
        int32_t textPos;  // 0 none
        int32_t alignX;
        platform::Rect image;
        platform::Rect text;
    } cases[] = {
        {1, 1, {65, 2, 81, 18}, {18, 2, 63, 18}},
        {2, 1, {18, 2, 34, 18}, {36, 2, 81, 18}},
        {0, 0, {2, 2, 18, 18}, {}},
        {0, 2, {82, 2, 98, 18}, {}},
        {1, 0, {47, 2, 63, 18}, {0, 2, 45, 18}},
        {2, 0, {2, 2, 18, 18}, {20, 2, 65, 18}},
    };
    for (const Case& c : cases) {
        CNPGridObject::CCellTypeImage type;
        type.m_imageSizeX = 16;
        type.m_imageSizeY = 16;
        type.m_imageTextPos = c.textPos;
        type.m_imageAlignX = c.alignX;
        platform::Rect image, text;
        type.Layout({0, 0, 100, 20}, 1.0, 1.0, c.textPos ? 45 : -1, true, image, text);
        EXPECT_EQ(image, c.image) << c.textPos << " " << c.alignX;
        EXPECT_EQ(text, c.text) << c.textPos << " " << c.alignX;
    }
    // Without an image size the picture fills the area.
    CNPGridObject::CCellTypeImage whole;
    platform::Rect image, text;
    whole.Layout({0, 0, 100, 20}, 1.0, 1.0, -1, true, image, text);
    EXPECT_EQ(image, (platform::Rect{0, 0, 100, 20}));
}

TEST(CellTypeImage, PressHitsOnlyTheDrawnPicture) {
    GridHolder h;
    CNPGridObject::CCellTypeImage type;
    type.m_imageSizeX = 16;
    type.m_imageSizeY = 16;
    type.m_file = u"mark:circle";
    type.m_imageColor = CNThemeColor(0x0000FFu);
    auto before = Event(h.grid, 0, 50, 10);
    type.OnLButtonDown(before);
    EXPECT_FALSE(before.handled);  // never drawn: nothing to hit

    platform::Image image(100, 20, 0x00FFFFFF);
    platform::DeviceContext dc(image);
    CCellType::DrawArgs args;
    args.grid = h.grid;
    args.dc = &dc;
    args.rect = {0, 0, 100, 20};
    type.Draw(args);
    EXPECT_EQ(type.GetButtonRect({}, 1, 1), (platform::Rect{42, 2, 58, 18}));
    EXPECT_EQ(image.GetPixel(50, 10), 0x0000FFu);
    EXPECT_EQ(image.GetPixel(10, 10), 0x00FFFFFFu);

    auto outside = Event(h.grid, 0, 10, 10);
    type.OnLButtonDown(outside);
    EXPECT_FALSE(outside.handled);
    auto inside = Event(h.grid, 0, 50, 10);
    type.OnLButtonDown(inside);
    EXPECT_TRUE(inside.handled);
}

TEST(CellTypeHeaderButton, SortMarksFollowTheFieldRecord) {
    GridHolder h;
    RecordingGrid& g = *h.grid;
    g.SetHeaderRowCount(1);
    g.SetHeaderColCount(1);
    using Info = CNPGridObject::CCellInfoBase;
    struct Case {
        int32_t markType;
        int32_t sortState;
        int32_t col, row;
        int32_t mark;
    } cases[] = {
        {CNPGridObject::CCellTypeHeaderButton::MT_SORT2STATE, Info::kSortNone, 0, -1, grids::MARK_NONE},
        {CNPGridObject::CCellTypeHeaderButton::MT_SORT3STATE, Info::kSortNone, 0, -1, grids::MARK_CIRCLE},
        {CNPGridObject::CCellTypeHeaderButton::MT_SORT2STATE, Info::kSortAscending, 0, -1, grids::MARK_DOWN},
        {CNPGridObject::CCellTypeHeaderButton::MT_SORT2STATE, Info::kSortDescending, 0, -1, grids::MARK_UP},
        {CNPGridObject::CCellTypeHeaderButton::MT_SORT2STATE, Info::kSortAscending, -1, 0, grids::MARK_RIGHT},
        {CNPGridObject::CCellTypeHeaderButton::MT_SORT2STATE, Info::kSortDescending, -1, 0, grids::MARK_LEFT},
        {CNPGridObject::CCellTypeHeaderButton::MT_SORT3STATE, Info::kSortNone, -1, -1, grids::MARK_NONE},
    };
    for (const Case& c : cases) {
        if (c.col >= 0) g.GetColInfo(c.col)->m_sortState = c.sortState;
        if (c.row >= 0) g.GetRowInfo(c.row)->m_sortState = c.sortState;
        CNPGridObject::CCellTypeHeaderButton type;
        type.m_markType = c.markType;
        EXPECT_EQ(type.ResolveMark(&g, c.col, c.row), c.mark) << c.markType << " " << c.sortState;
    }
    // A column whose sort filter is off disables the button.
    g.GetColInfo(0)->m_sortState = Info::kSortNone;
    g.GetColInfo(0)->m_enabledSortFilter = 0;
    CNPGridObject::CCellTypeHeaderButton type;
    type.m_markType = CNPGridObject::CCellTypeHeaderButton::MT_SORT3STATE;
    EXPECT_EQ(type.ResolveMark(&g, 0, -1), grids::MARK_NONE);
    EXPECT_FALSE(type.IsEnabled());
    auto press = Event(&g, 0, 50, 10, 0, -1);
    type.OnLButtonDown(press);
    EXPECT_FALSE(press.handled);
}

TEST(CellTypeButtonDrawing, FaceFillsAndBorderFrames) {
    CNPGridObject::CCellTypeButton button;
    button.m_face.fillColor = CNThemeColor(0x00FF0000u);
    button.m_face.border.borderColor = CNThemeColor(0x000000FFu);
    button.m_face.border.borderStyle.SetText(platform::String(u"FLAT"));
    platform::Image image(40, 20, 0x00FFFFFF);
    platform::DeviceContext dc(image);
    CCellType::DrawArgs args;
    args.dc = &dc;
    args.rect = {0, 0, 40, 20};
    args.overrideFill = true;
    args.overrideColor = 0x0000FF00;
    button.Draw(args);
    // FLAT with a border: the face ends one pixel in from the right and bottom.
    EXPECT_EQ(image.GetPixel(0, 0), 0x000000FFu);
    EXPECT_EQ(image.GetPixel(38, 18), 0x000000FFu);
    EXPECT_EQ(image.GetPixel(39, 19), 0x0000FF00u);
    EXPECT_EQ(image.GetPixel(20, 10), 0x00FF0000u);

    // Empty rectangles draw nothing.
    platform::Image untouched(10, 10, 0x00FFFFFF);
    platform::DeviceContext dc2(untouched);
    args.dc = &dc2;
    args.rect = {5, 5, 5, 9};
    button.Draw(args);
    EXPECT_EQ(untouched.GetPixel(5, 5), 0x00FFFFFFu);
}

TEST(CellMarks, MarkTextsAndGlyphs) {
    platform::Image image(20, 20, 0x00FFFFFF);
    platform::DeviceContext dc(image);
    EXPECT_FALSE(grids::DrawMarkText(u"mark", dc, {0, 0, 20, 20}, 0, 1));
    EXPECT_FALSE(grids::DrawMarkText(u"Mark:cross", dc, {0, 0, 20, 20}, 0, 1));
    EXPECT_TRUE(grids::DrawMarkText(u"mark:Up", dc, {0, 0, 20, 20}, 0, 1));  // unknown: nothing
    for (int32_t x = 0; x < 20; ++x)
        for (int32_t y = 0; y < 20; ++y) ASSERT_EQ(image.GetPixel(x, y), 0x00FFFFFFu);
    EXPECT_TRUE(grids::DrawMarkText(u"mark:cross", dc, {0, 0, 20, 20}, 0, 1));
    EXPECT_EQ(image.GetPixel(10, 10), 0u);
    EXPECT_EQ(image.GetPixel(10, 2), 0x00FFFFFFu);

    // A mark never consults files; an unreadable file draws nothing and answers 0.
    bool dirty = true;
    platform::String resolved;
    EXPECT_EQ(grids::DrawCellImage(dc, nullptr, dirty, resolved, platform::String(u"/no/such/file.png"), {0, 0, 20, 20},
                                   platform::kNoColor, 1),
              0);
    EXPECT_FALSE(dirty);
    EXPECT_EQ(resolved.ToUtf8(), "/no/such/file.png");
}
