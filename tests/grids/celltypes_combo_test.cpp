// Combo cells on a real grid standing on a form in a view: the drop-down list opening under the
// cell, its size, look and position, choosing and closing by press and keys, the choice stored
// through the grid's change path, a release on the list handed to the grid, the drop button's
// pressed look, and the cell-type factory's button-like kinds through the script method.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grids/cell_store.h"
#include "grids/celltypes/cell_combo_list.h"
#include "grids/celltypes/cell_type_text.h"
#include "input_test_support.h"
#include "methods_test_support.h"
#include "objects/objects_test_support.h"
#include "platform/device_context.h"

namespace {

using CCellType = CNPGridObject::CCellType;
using CCellTypeCombo = CNPGridObject::CCellTypeCombo;
using ComboList = CNPGridObject::CNPListBoxForCombo;

constexpr uint32_t kEnter = 13;
constexpr uint32_t kF2 = 113;

// A grid control that records the left-button releases it is given.
class ReleaseGrid : public CNPGridControl {
public:
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override {
        releases.push_back(std::to_string(x) + "," + std::to_string(y));
        CNPGridControl::OnLButtonUp(flags, x, y);
    }
    std::vector<std::string> releases;
};

std::string Rows(const CNPListBox& list) {
    std::string out;
    for (int32_t i = 0; i < list.GetRowCount(); ++i) {
        platform::String text;
        list.GetRowText(i, text);
        out += (i ? "|" : "") + text.ToUtf8();
    }
    return out;
}

std::string RectText(const platform::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A grid of 3 x 5 data cells on a form whose view rectangle starts at (10, 20); the combo cell
// is data cell (1, 2), taken as lying at view (100, 40, 180, 60): its drop button is
// (160, 40, 180, 60).
class ComboCellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new platform::WidgetSession; }
    static void TearDownTestSuite() {
        platform::test::ProcessEvents();
        delete s_session;
        s_session = nullptr;
    }
    static inline platform::WidgetSession* s_session = nullptr;

    ComboCellTest() : form(new objects_test::TrackingGroup(u"Form")) {}
    void SetUp() override {
        ASSERT_TRUE(view.window.Create(nullptr, platform::Rect{0, 0, 420, 240}, platform::ws::kVisible));
        form->SetRect(platform::Rect{10, 20, 410, 220});
        form->AttachToView(&view.window, &view, false);
        grid = new ReleaseGrid;
        grid->SetName(u"Grid");
        form->AddChild(grid);
        grid->SetRect(platform::Rect{0, 0, 400, 200});
        grid->AttachToView(&view.window, &view, false);
        grid->Initialize(false);
        grid->SetColCount(3);
        grid->SetRowCount(5);
        auto type = std::make_unique<CCellTypeCombo>();
        combo = type.get();
        grid->GetOrCreateCell(1, 2)->SetCellType(std::move(type));
        combo->SetTextList(u"alpha\r\nbeta\n gamma ");
        grid->SetCellData(1, 2, u"start");
        list = grid->GetComboList();
        ASSERT_NE(list, nullptr);
        view.engine.Take();
    }
    void TearDown() override {
        if (grid) grid->Terminate(false);
        platform::test::ProcessEvents();
    }

    CCellType::EventArgs Event(int32_t x, int32_t y, uint32_t code = 0) {
        CCellType::EventArgs args;
        args.grid = grid;
        args.code = code;
        args.x = x;
        args.y = y;
        args.col = 1;
        args.row = 2;
        args.cell = grid->GetCell(1, 2);
        args.rect = kCellRect;
        return args;
    }
    void Press(int32_t x, int32_t y) {
        auto args = Event(x, y);
        combo->OnLButtonDown(args);
    }
    void Key(uint32_t code) {
        auto args = Event(0, 0, code);
        combo->OnKeyDown(args);
    }
    void OpenList() { grid->ShowComboList(1, 2, combo, kCellRect, true, false); }
    bool FormHoldsList() {
        for (int32_t i = 0; i < form->GetChildCount(); ++i) {
            if (form->GetChild(i) == static_cast<CNObject*>(list)) return true;
        }
        return false;
    }
    std::vector<std::string> EditEvents() {
        std::vector<std::string> found;
        for (const std::string& call : view.engine.Take()) {
            if (call.rfind("OnEditChanged", 0) == 0) found.push_back(call);
        }
        return found;
    }

    static constexpr platform::Rect kCellRect{100, 40, 180, 60};
    input_test::View view;
    objects_test::Owned<objects_test::TrackingGroup> form;
    ReleaseGrid* grid = nullptr;
    CCellTypeCombo* combo = nullptr;
    ComboList* list = nullptr;
};

TEST_F(ComboCellTest, DropButtonOpensTheListUnderTheCell) {
    combo->m_textAlignX = 2;
    grid->GetGridProperty().TextFont.averageWidth = 7;
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(list->GetState(), 0);
    EXPECT_EQ(list->GetCol(), -1);
    EXPECT_FALSE(FormHoldsList());

    Press(170, 50);
    ASSERT_TRUE(grid->IsComboListOpen());
    EXPECT_EQ(list->GetState(), ComboList::kStateOpen);
    EXPECT_TRUE(list->IsOpenFor(1, 2));
    EXPECT_EQ(Rows(*list), "alpha|beta|gamma");
    EXPECT_EQ(list->GetVisibleRowCount(), 3);
    // The cell in the form's coordinates is (90, 20, 170, 40); three rows as high as the cell.
    EXPECT_EQ(RectText(list->GetRect()), "89,40,170,100");
    EXPECT_EQ(list->GetScrollBarWidth(), 20);
    EXPECT_EQ(list->GetListProperty().TextAlign, 2);
    EXPECT_EQ(list->GetListProperty().TextFont.averageWidth, CNFont::kWidthNotMeasured);
    EXPECT_TRUE(FormHoldsList());
    EXPECT_EQ(list->GetParent(), static_cast<CNObject*>(form.get()));
    EXPECT_EQ(grid->GetCellData(1, 2), u"start") << "opening changes nothing";
}

TEST_F(ComboCellTest, VisibleRowsAndEmptyListSizeTheList) {
    struct Case {
        const char16_t* textList;
        int32_t visibleRows;
        int32_t shown;
        int32_t height;
    } cases[] = {
        {u"a\nb\nc", 5, 3, 60}, {u"a\nb\nc", 2, 2, 40}, {u"", 5, 0, 20}, {u"a\nb", -3, 0, 20}, {u"a", 0, 0, 20},
    };
    for (const Case& c : cases) {
        combo->SetTextList(c.textList);
        combo->m_visibleRows = c.visibleRows;
        OpenList();
        EXPECT_EQ(list->GetVisibleRowCount(), c.shown) << c.visibleRows;
        EXPECT_EQ(list->GetRect().Height(), c.height) << c.visibleRows;
        grid->ShowComboList(1, 2, combo, kCellRect, false, false);
    }
}

TEST_F(ComboCellTest, AcceptStoresTheChoiceThroughTheChangePath) {
    OpenList();
    list->SetSelectedIndex(1);
    grid->ShowComboList(-1, -1, nullptr, platform::Rect{}, false, true);
    EXPECT_EQ(grid->GetCellData(1, 2), u"beta");
    EXPECT_EQ(EditEvents(), std::vector<std::string>{"OnEditChanged(1,2,beta)"});
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(list->GetState(), 0);
    EXPECT_EQ(list->GetCol(), -1);
    EXPECT_EQ(list->GetRow(), -1);
    EXPECT_FALSE(FormHoldsList());
    EXPECT_EQ(list->GetParent(), nullptr);

    // The same text again is no change: nothing fires.
    OpenList();
    list->SetSelectedIndex(1);
    grid->ShowComboList(1, 2, combo, kCellRect, false, true);
    EXPECT_TRUE(EditEvents().empty());
}

TEST_F(ComboCellTest, ClosingWithoutAChoiceKeepsTheCell) {
    struct Case {
        const char* what;
        int32_t comboType;
        std::function<void()> act;
        bool stillOpen;
    } cases[] = {
        {"drop button again", CCellTypeCombo::DROPDOWN, [this] { Press(170, 50); }, false},
        {"text area of a DROPDOWN", CCellTypeCombo::DROPDOWN, [this] { Press(110, 50); }, false},
        {"text area of a DROPDOWNLIST", CCellTypeCombo::DROPDOWNLIST, [this] { Press(110, 50); }, true},
        {"stop edit", CCellTypeCombo::DROPDOWN, [this] { grid->StopEdit(); }, false},
        {"accept with no row chosen", CCellTypeCombo::DROPDOWN,
         [this] { grid->ShowComboList(1, 2, combo, kCellRect, false, true); }, false},
    };
    for (const Case& c : cases) {
        combo->m_comboType = c.comboType;
        OpenList();
        if (std::string(c.what) != "accept with no row chosen") list->SetSelectedIndex(2);
        c.act();
        EXPECT_EQ(grid->IsComboListOpen(), c.stillOpen) << c.what;
        EXPECT_EQ(grid->GetCellData(1, 2), u"start") << c.what;
        EXPECT_TRUE(EditEvents().empty()) << c.what;
        grid->ShowComboList(1, 2, combo, kCellRect, false, false);
    }
    // A press in the text area with the list closed opens nothing.
    Press(110, 50);
    EXPECT_FALSE(grid->IsComboListOpen());
}

TEST_F(ComboCellTest, EnterKeysOpenTheListOrBeginEditing) {
    struct Case {
        int32_t comboType;
        bool ctrl;
        uint32_t key;
        bool opens;
        bool edits;
    } cases[] = {
        {CCellTypeCombo::DROPDOWNLIST, false, kEnter, true, false},
        {CCellTypeCombo::DROPDOWN, true, kEnter, true, false},
        {CCellTypeCombo::DROPDOWNLIST, true, kEnter, true, false},
        {CCellTypeCombo::DROPDOWN, false, kEnter, false, true},
        {CCellTypeCombo::DROPDOWN, false, kF2, false, true},
        {CCellTypeCombo::DROPDOWNLIST, false, kF2, false, false},
        {CCellTypeCombo::DROPDOWN, true, 65, false, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.comboType) + (c.ctrl ? " ctrl " : " ") + std::to_string(c.key);
        combo->m_comboType = c.comboType;
        view.ctrl = c.ctrl;
        Key(c.key);
        EXPECT_EQ(grid->IsComboListOpen(), c.opens) << what;
        EXPECT_EQ(grid->IsEditing(), c.edits) << what;
        if (c.opens) {
            EXPECT_TRUE(list->IsOpenFor(1, 2)) << what;
        }
        grid->StopEdit();
        EXPECT_FALSE(grid->IsComboListOpen()) << what;
    }
}

TEST_F(ComboCellTest, ReleaseOnTheListGoesOnToTheGrid) {
    OpenList();
    list->OnLButtonUp(0, 120, 70);
    EXPECT_EQ(grid->releases, std::vector<std::string>{"120,70"});
    list->SetOwner(nullptr);
    list->OnLButtonUp(0, 121, 71);
    EXPECT_EQ(grid->releases.size(), 1u) << "without an owner only the list's own handling";
    list->SetOwner(grid);
}

TEST_F(ComboCellTest, DropButtonLooksPushedOnlyForItsOwnCell) {
    CNValue yellow(u"#FFFF00");
    CNValue blue(u"#0000FF");
    ASSERT_TRUE(list->SetPropertyByName(u"ScrollBarColor", yellow));
    ASSERT_TRUE(list->SetPropertyByName(u"ScrollArrowColor", blue));
    combo->m_fillColor = CNThemeColor(0x00FFFFFFu);
    // The cell (0, 0, 100, 20): button (80, 0, 100, 20); flat, so the whole face is the bar
    // colour; the arrow's square is 6 pixels at (87, 7), moved by one while pushed.
    const auto draw = [&](int32_t col, int32_t row) {
        platform::Image image(100, 20, 0x00FFFFFF);
        platform::DeviceContext dc(image);
        CCellType::DrawArgs args;
        args.grid = grid;
        args.dc = &dc;
        args.rect = {0, 0, 100, 20};
        args.col = col;
        args.row = row;
        combo->Draw(args);
        return image;
    };
    const uint32_t face = 0x0000FFFF;
    const uint32_t arrow = 0x00FF0000;
    platform::Image closed = draw(1, 2);
    EXPECT_EQ(closed.GetPixel(81, 1), face);
    EXPECT_EQ(closed.GetPixel(87, 7), arrow);
    EXPECT_EQ(closed.GetPixel(50, 10), 0x00FFFFFFu);

    OpenList();
    platform::Image pushed = draw(1, 2);
    EXPECT_EQ(pushed.GetPixel(87, 7), face);
    EXPECT_EQ(pushed.GetPixel(88, 8), arrow);
    platform::Image other = draw(2, 2);
    EXPECT_EQ(other.GetPixel(87, 7), arrow) << "the list is open for another cell";
}

TEST_F(ComboCellTest, GridGoingAwayTakesAnOpenListOffTheForm) {
    OpenList();
    ASSERT_TRUE(FormHoldsList());
    grid->BeforeTerminate(false);
    EXPECT_FALSE(FormHoldsList()) << "termination closes the list";
    OpenList();
    ASSERT_TRUE(FormHoldsList());
    form->RemoveChild(grid);  // the grid's last reference
    grid = nullptr;
    EXPECT_EQ(form->GetChildCount(), 0);
}

TEST_F(ComboCellTest, ButtonLikeKindsThroughSetCellType) {
    using methodtest::Call;
    using methodtest::Num;
    using methodtest::Text;
    struct Case {
        const char16_t* name;
        bool headersAllowed;
        int32_t kind;  // -1: refused
    } cases[] = {
        {u"button", true, CCellType::KIND_BUTTON},
        {u"sidebutton", true, CCellType::KIND_SIDEBUTTON},
        {u"image", false, CCellType::KIND_IMAGE},
        {u"headerbutton", true, CCellType::KIND_HEADERBUTTON},
        {u"headerfilter", true, CCellType::KIND_HEADERFILTER},
        {u"HeaderButton", false, -1},
        {u"headerfilter", false, -1},
        {u"nosuchkind", true, -1},
    };
    for (const Case& c : cases) {
        const std::string what = platform::String(c.name).ToUtf8() + (c.headersAllowed ? "" : " (no headers)");
        grid->SetHeaderCellTypesAllowed(c.headersAllowed);
        grid->SetCellTypeByTarget(CNPGridObject::kTargetCell, u"label", 0, 0);
        const bool ok = Call(*grid, u"SetCellType", {Text(u"cell"), Text(c.name), Num(0), Num(0)}).Ok();
        EXPECT_EQ(ok, c.kind >= 0) << what;
        const CCellType* type = grid->GetCell(0, 0)->GetCellType();
        ASSERT_NE(type, nullptr) << what;
        EXPECT_EQ(type->GetKind(), c.kind >= 0 ? c.kind : CCellType::KIND_LABEL) << what;
    }
}

}  // namespace
