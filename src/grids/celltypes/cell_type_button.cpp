// The button-like kinds: the shared face record, the push button, the side button and header
// filter, their settings, geometry, drawing and the keys and clicks that begin an edit; the
// factory of the five kinds. The image and header button live in cell_type_image.cpp.
// Not here: the press state and its events (cell_type.cpp, cell_type_edit.cpp).
#include "grids/celltypes/cell_type_button.h"

#include <algorithm>

#include "controls/control_drawing.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_marks.h"
#include "grids/celltypes/cell_text_draw.h"
#include "grids/celltypes/cell_type_detail.h"
#include "grids/filters/filter.h"
#include "objects/property_name_index.h"
#include "objects/style_fields.h"
#include "platform/device_context.h"

using CCellType = CNPGridObject::CCellType;
using CCellTypeButtonBase = CNPGridObject::CCellTypeButtonBase;
using CCellTypeButton = CNPGridObject::CCellTypeButton;
using CCellTypeSideButton = CNPGridObject::CCellTypeSideButton;
using CCellTypeHeaderFilter = CNPGridObject::CCellTypeHeaderFilter;

namespace {

using grids::detail::LayoutOf;
using grids::detail::Offset;

constexpr std::u16string_view kAlignX = u"LEFT,CENTER,RIGHT";
constexpr std::u16string_view kAlignY = u"TOP,CENTER,BOTTOM";
constexpr std::u16string_view kTextTypes = u"TEXT,NUMBER,PASSWORD";
constexpr uint32_t kKeyEnter = 13;
constexpr uint32_t kKeyF2 = 113;
constexpr int32_t kStyleFlat = 0;

platform::String CellText(const CCellType::DrawArgs& args) {
    return args.cell ? args.cell->GetText() : platform::String();
}

bool Inside(const platform::Rect& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

int32_t Scaled(int32_t pixels, double scale) { return util::TextOps::DoubleToLong(pixels * scale); }

// The face's names, which the button-like kinds share.
enum class FaceName {
    kButtonBorder,
    kButtonBorderColor,
    kButtonBorderLine,
    kButtonBorderWidth,
    kButtonBorderStyle,
    kButtonFill,
    kButtonFillColor,
    kCount
};
constexpr auto kFaceNames = objects::MakeNameIndex<FaceName>({
    {FaceName::kButtonBorder, u"ButtonBorder"},
    {FaceName::kButtonBorderColor, u"ButtonBorderColor"},
    {FaceName::kButtonBorderLine, u"ButtonBorderLine"},
    {FaceName::kButtonBorderWidth, u"ButtonBorderWidth"},
    {FaceName::kButtonBorderStyle, u"ButtonBorderStyle"},
    {FaceName::kButtonFill, u"ButtonFill"},
    {FaceName::kButtonFillColor, u"ButtonFillColor"},
});

// A push button's own names; the face's come after them.
enum class ButtonName { kTextColor, kBorderStyle, kButtonBorderRound, kXMargin, kYMargin, kEnabled, kCount };
constexpr auto kButtonNames = objects::MakeNameIndex<ButtonName>({
    {ButtonName::kTextColor, u"TextColor"},
    {ButtonName::kBorderStyle, u"BorderStyle"},
    {ButtonName::kButtonBorderRound, u"ButtonBorderRound"},
    {ButtonName::kXMargin, u"XMargin"},
    {ButtonName::kYMargin, u"YMargin"},
    {ButtonName::kEnabled, u"Enabled"},
});

// A side button's own names, after the common and the face's.
enum class SideButtonName {
    kTextColor,
    kTextAlignX,
    kTextAlignY,
    kButtonBorderRound,
    kButtonTextColor,
    kButtonText,
    kButtonWidth,
    kEnabled,
    kShowButton,
    kEditable,
    kTextType,
    kTextFormat,
    kFile,
    kImageSizeX,
    kImageSizeY,
    kCount
};
constexpr auto kSideButtonNames = objects::MakeNameIndex<SideButtonName>({
    {SideButtonName::kTextColor, u"TextColor"},
    {SideButtonName::kTextAlignX, u"TextAlignX"},
    {SideButtonName::kTextAlignY, u"TextAlignY"},
    {SideButtonName::kButtonBorderRound, u"ButtonBorderRound"},
    {SideButtonName::kButtonTextColor, u"ButtonTextColor"},
    {SideButtonName::kButtonText, u"ButtonText"},
    {SideButtonName::kButtonWidth, u"ButtonWidth"},
    {SideButtonName::kEnabled, u"Enabled"},
    {SideButtonName::kShowButton, u"ShowButton"},
    {SideButtonName::kEditable, u"Editable"},
    {SideButtonName::kTextType, u"TextType"},
    {SideButtonName::kTextFormat, u"TextFormat"},
    {SideButtonName::kFile, u"File"},
    {SideButtonName::kImageSizeX, u"ImageSizeX"},
    {SideButtonName::kImageSizeY, u"ImageSizeY"},
});

}  // namespace

namespace grids {

// ---- Face.

ButtonFace::ButtonFace(bool on) : fill(on ? 1 : 0), fillColor(platform::String(u"@GridButtonColor")) {
    border.border = on ? 1 : 0;
    border.borderColor.ParseText(platform::String(u"@BorderColor"));
    border.borderStyle.SetText(platform::String(u"@BorderStyle3"));
}

int32_t ButtonFace::Set(std::u16string_view name, const CNValue& value) {
    switch (kFaceNames.Lookup(name).value_or(FaceName::kCount)) {
        case FaceName::kButtonBorder:
            border.border = value.GetBool(0) ? 1 : 0;
            break;
        case FaceName::kButtonBorderColor:
            border.borderColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case FaceName::kButtonBorderLine:
            border.borderLine = detail::WordIndex(value, objects::StyleChoices::kLineStyle);
            break;
        case FaceName::kButtonBorderWidth:
            border.borderWidth = detail::IntOf(value);
            break;
        case FaceName::kButtonBorderStyle:
            border.borderStyle.SetText(value.GetTextOrEmpty(0));
            break;
        case FaceName::kButtonFill:
            fill = value.GetBool(0) ? 1 : 0;
            break;
        case FaceName::kButtonFillColor:
            fillColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case FaceName::kCount:
            return 0;
    }
    return 1;
}

int32_t ButtonFace::Get(std::u16string_view name, CNValue& value) const {
    switch (kFaceNames.Lookup(name).value_or(FaceName::kCount)) {
        case FaceName::kButtonBorder:
            value.SetBool(border.border);
            break;
        case FaceName::kButtonBorderColor:
            detail::PutColor(value, border.borderColor);
            break;
        case FaceName::kButtonBorderLine:
            detail::PutWord(value, objects::StyleChoices::kLineStyle, border.borderLine);
            break;
        case FaceName::kButtonBorderWidth:
            value.SetNumber(border.borderWidth);
            break;
        case FaceName::kButtonBorderStyle:
            value.SetString(border.borderStyle.GetText());
            break;
        case FaceName::kButtonFill:
            value.SetBool(fill);
            break;
        case FaceName::kButtonFillColor:
            detail::PutColor(value, fillColor);
            break;
        case FaceName::kCount:
            return 0;
    }
    return 1;
}

CNBorder ButtonFace::PressedLook(bool pressed) const {
    CNBorder look = border;
    if (!pressed) return look;
    // 3D_RAISE1 2 <-> 3D_SUNK1 3, 3D_RAISE2 4 <-> 3D_SUNK2 5.
    const int32_t style = border.borderStyle.GetValue();
    if (style >= 2 && style <= 5) look.borderStyle.SetValue(style % 2 == 0 ? style + 1 : style - 1);
    return look;
}

platform::Rect ButtonFace::Draw(platform::DeviceContext& dc, platform::Rect rect, double scaleX, double scaleY,
                                bool enabled, bool pressed, FlatEdge flatEdge, int32_t radius) const {
    if (rect.IsEmpty()) return rect;
    const CNBorder look = PressedLook(pressed);
    if (look.border && look.borderStyle.GetValue() == kStyleFlat) {
        if (flatEdge == FlatEdge::RightBottomIn) {
            rect.right -= 1;
            rect.bottom -= 1;
        } else if (flatEdge == FlatEdge::TopUp) {
            rect.top -= 1;
        }
    }
    return controls::DrawBackgroundAndBorder(dc, rect, scaleX, scaleY, enabled, look,
                                             controls::CNFill{fill, fillColor, brushStyle, hatchStyle}, radius);
}

std::unique_ptr<CNPGridObject::CCellType> CreateButtonLikeCellType(std::u16string_view kindName,
                                                                   bool headerKindsAllowed) {
    using platform::EqualsNoCase;
    if (EqualsNoCase(kindName, u"button")) return std::make_unique<CCellTypeButton>();
    if (EqualsNoCase(kindName, u"sidebutton")) return std::make_unique<CCellTypeSideButton>();
    if (EqualsNoCase(kindName, u"image")) return std::make_unique<CNPGridObject::CCellTypeImage>();
    if (!headerKindsAllowed) return nullptr;
    if (EqualsNoCase(kindName, u"headerbutton")) return std::make_unique<CNPGridObject::CCellTypeHeaderButton>();
    if (EqualsNoCase(kindName, u"headerfilter")) return std::make_unique<CCellTypeHeaderFilter>();
    return nullptr;
}

}  // namespace grids

// ---- Button.

CCellTypeButton::CCellTypeButton() : m_textColor(platform::String(u"@TextColor")) {}

std::unique_ptr<CCellType> CCellTypeButton::Clone(CNPGridObject* /*grid*/) const {
    return std::make_unique<CCellTypeButton>(*this);
}

void CCellTypeButton::Draw(const DrawArgs& args) {
    if (args.rect.IsEmpty() || !args.dc) return;
    FillBackground(args);
    platform::Rect r = args.rect;
    GetItemRect(r, args.scaleX, args.scaleY, true);
    r = m_face.Draw(*args.dc, r, args.scaleX, args.scaleY, IsEnabled(), IsPressed(),
                    grids::ButtonFace::FlatEdge::RightBottomIn, m_buttonBorderRound);
    if (!args.cell) return;
    if (IsPressed()) r = Offset(r, 1);
    const uint32_t color = IsEnabled() ? m_textColor.GetColor() : controls::GrayTextColor();
    grids::DrawCellText(*args.dc, r, args.scaleX, args.scaleY, CellText(args), color, LayoutOf(args.grid, 1, 1),
                        args.font);
}

int32_t CCellTypeButton::SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) {
    if (CCellType::SetProperty(grid, cell, name, value)) return 1;
    switch (kButtonNames.Lookup(name).value_or(ButtonName::kCount)) {
        case ButtonName::kTextColor:
            m_textColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case ButtonName::kBorderStyle:
            return m_face.Set(u"ButtonBorderStyle", value);
        case ButtonName::kButtonBorderRound:
            m_buttonBorderRound = grids::detail::IntOf(value);
            break;
        case ButtonName::kXMargin:
            m_paddingX = value.GetNumber(0);
            break;
        case ButtonName::kYMargin:
            m_paddingY = value.GetNumber(0);
            break;
        case ButtonName::kEnabled:
            m_enabled = value.GetBool(0) != 0;
            break;
        case ButtonName::kCount:
            return m_face.Set(name, value);
    }
    return 1;
}

int32_t CCellTypeButton::GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const {
    if (CCellType::GetProperty(grid, cell, name, value)) return 1;
    switch (kButtonNames.Lookup(name).value_or(ButtonName::kCount)) {
        case ButtonName::kTextColor:
            grids::detail::PutColor(value, m_textColor);
            break;
        case ButtonName::kBorderStyle:
            return m_face.Get(u"ButtonBorderStyle", value);
        case ButtonName::kButtonBorderRound:
            value.SetNumber(m_buttonBorderRound);
            break;
        case ButtonName::kXMargin:
            value.SetNumber(m_paddingX);
            break;
        case ButtonName::kYMargin:
            value.SetNumber(m_paddingY);
            break;
        case ButtonName::kEnabled:
            value.SetBool(m_enabled ? 1 : 0);
            break;
        case ButtonName::kCount:
            return m_face.Get(name, value);
    }
    return 1;
}

// ---- Side button.

CCellTypeSideButton::CCellTypeSideButton()
    : m_textColor(platform::String(u"@TextColor")), m_buttonTextColor(platform::String(u"@TextColor")) {}

CCellTypeSideButton::CCellTypeSideButton(const CCellTypeSideButton& other) = default;

std::unique_ptr<CCellType> CCellTypeSideButton::Clone(CNPGridObject* /*grid*/) const {
    auto copy = std::make_unique<CCellTypeSideButton>(*this);
    copy->m_textRect = {};
    copy->m_pathDirty = true;
    return copy;
}

void CCellTypeSideButton::SetFile(std::u16string_view file) {
    m_file = platform::String(file);
    m_pathDirty = true;
}

platform::Rect CCellTypeSideButton::GetButtonRect(const platform::Rect& rect, double scaleX, double scaleY) const {
    platform::Rect r = rect;
    GetItemRect(r, scaleX, scaleY, true);
    const int64_t quarter = r.Width() / 4;
    const int64_t w = std::max<int64_t>(0, std::min<int64_t>(Scaled(m_buttonWidth, scaleX), quarter));
    r.left = static_cast<int32_t>(r.right - w);
    return r;
}

platform::Rect CCellTypeSideButton::GetEditRect(const platform::Rect& /*rect*/) const { return m_textRect; }

bool CCellTypeSideButton::InTextRect(int32_t x, int32_t y) const { return Inside(m_textRect, x, y); }

void CCellTypeSideButton::Draw(const DrawArgs& args) {
    if (args.rect.IsEmpty() || !args.dc) return;
    platform::DeviceContext& dc = *args.dc;
    FillBackground(args);
    platform::Rect item = args.rect;
    GetItemRect(item, args.scaleX, args.scaleY, true);
    platform::Rect button = GetButtonRect(args.rect, args.scaleX, args.scaleY);
    const platform::Rect textPart{item.left, item.top, button.left, item.bottom};
    const bool hasFile = !m_file.IsEmpty();
    const uint32_t buttonColor = IsEnabled() ? m_buttonTextColor.GetColor() : controls::GrayTextColor();
    if (m_showButton) {
        if (hasFile) {
            platform::Rect image = button;
            const int64_t wi = Scaled(m_imageSizeX, args.scaleX);
            const int64_t hi = Scaled(m_imageSizeY, args.scaleY);
            if (wi > 0 && wi < image.Width()) {
                image.left = static_cast<int32_t>(button.left + (button.Width() - wi) / 2);
                image.right = static_cast<int32_t>(image.left + wi);
            }
            if (hi > 0 && hi < image.Height()) {
                image.top = static_cast<int32_t>(button.top + (button.Height() - hi) / 2);
                image.bottom = static_cast<int32_t>(image.top + hi);
            }
            if (IsPressed()) image = Offset(image, 1);
            grids::DrawCellImage(dc, args.grid, m_pathDirty, m_resolvedPath, m_file, image, buttonColor,
                                 grids::MarkPenWidth(args.scaleX, args.scaleY));
        } else {
            button = m_face.Draw(dc, button, args.scaleX, args.scaleY, IsEnabled(), IsPressed(),
                                 grids::ButtonFace::FlatEdge::TopUp, m_buttonBorderRound);
        }
    }
    if (!args.cell) return;
    m_textRect = textPart;
    if (!args.editing) {
        platform::String text = CellText(args);
        if (m_textType == INPUT_PASSWORD) text = platform::String(text.GetLength(), u'*');
        grids::DrawCellText(dc, textPart, args.scaleX, args.scaleY, text, m_textColor.GetColor(),
                            LayoutOf(args.grid, m_textAlignX, m_textAlignY), args.font);
    }
    if (m_showButton && !hasFile) {
        const platform::Rect caption = IsPressed() ? Offset(button, 1) : button;
        grids::DrawCellText(dc, caption, args.scaleX, args.scaleY, m_buttonText, buttonColor, LayoutOf(args.grid, 1, 1),
                            args.font);
    }
}

CCellType::BeginEditArgs CCellTypeSideButton::MakeEditArgs(const EventArgs& args, int32_t cursorPos) const {
    BeginEditArgs edit;
    edit.grid = args.grid;
    edit.col = args.col;
    edit.row = args.row;
    edit.cell = args.cell;
    edit.dc = args.dc;
    edit.rect = m_textRect;
    edit.scaleX = args.scaleX;
    edit.scaleY = args.scaleY;
    edit.textColor = m_textColor.GetColor();
    edit.alignX = m_textAlignX;
    edit.alignY = m_textAlignY;
    edit.inputMode = m_textType;
    edit.textFormat = m_textFormat;
    edit.font = args.font;
    edit.cursorPos = cursorPos;
    return edit;
}

void CCellTypeSideButton::OnLButtonDblClk(EventArgs& args) {
    if (!m_editable || !IsEnabled() || !args.grid || !InTextRect(args.x, args.y)) return;
    BeginEdit(MakeEditArgs(args, args.grid->GetGridProperty().EditCursorPosOnDblClk));
    args.handled = true;
}

void CCellTypeSideButton::OnKeyDown(EventArgs& args) {
    if (!m_editable || !IsEnabled()) {
        CCellTypeButtonBase::OnKeyDown(args);
        return;
    }
    if (!args.grid || args.grid->IsEditing()) return;
    if (args.code != kKeyEnter && args.code != kKeyF2) return;
    BeginEdit(MakeEditArgs(args, args.grid->GetGridProperty().EditCursorPosOnEnter));
    args.handled = true;
}

int32_t CCellTypeSideButton::SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name,
                                         const CNValue& value) {
    if (CCellType::SetProperty(grid, cell, name, value)) return 1;
    if (m_face.Set(name, value)) return 1;
    switch (kSideButtonNames.Lookup(name).value_or(SideButtonName::kCount)) {
        case SideButtonName::kTextColor:
            m_textColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case SideButtonName::kTextAlignX:
            m_textAlignX = grids::detail::WordIndex(value, kAlignX);
            break;
        case SideButtonName::kTextAlignY:
            m_textAlignY = grids::detail::WordIndex(value, kAlignY);
            break;
        case SideButtonName::kButtonBorderRound:
            m_buttonBorderRound = grids::detail::IntOf(value);
            break;
        case SideButtonName::kButtonTextColor:
            m_buttonTextColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case SideButtonName::kButtonText:
            m_buttonText = value.GetTextOrEmpty(0);
            break;
        case SideButtonName::kButtonWidth:
            m_buttonWidth = grids::detail::IntOf(value);
            break;
        case SideButtonName::kEnabled:
            m_enabled = value.GetBool(0) != 0;
            break;
        case SideButtonName::kShowButton:
            m_showButton = value.GetBool(0) != 0;
            break;
        case SideButtonName::kEditable:
            m_editable = value.GetBool(0) != 0;
            break;
        case SideButtonName::kTextType:
            m_textType = grids::detail::WordIndex(value, kTextTypes);
            break;
        case SideButtonName::kTextFormat:
            m_textFormat = value.GetTextOrEmpty(0);
            break;
        case SideButtonName::kFile:
            SetFile(value.GetTextOrEmpty(0));
            break;
        case SideButtonName::kImageSizeX:
            m_imageSizeX = grids::detail::IntOf(value);
            break;
        case SideButtonName::kImageSizeY:
            m_imageSizeY = grids::detail::IntOf(value);
            break;
        case SideButtonName::kCount:
            return 0;
    }
    return 1;
}

int32_t CCellTypeSideButton::GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name,
                                         CNValue& value) const {
    if (CCellType::GetProperty(grid, cell, name, value)) return 1;
    if (m_face.Get(name, value)) return 1;
    switch (kSideButtonNames.Lookup(name).value_or(SideButtonName::kCount)) {
        case SideButtonName::kTextColor:
            grids::detail::PutColor(value, m_textColor);
            break;
        case SideButtonName::kTextAlignX:
            grids::detail::PutWord(value, kAlignX, m_textAlignX);
            break;
        case SideButtonName::kTextAlignY:
            grids::detail::PutWord(value, kAlignY, m_textAlignY);
            break;
        case SideButtonName::kButtonBorderRound:
            value.SetNumber(m_buttonBorderRound);
            break;
        case SideButtonName::kButtonTextColor:
            grids::detail::PutColor(value, m_buttonTextColor);
            break;
        case SideButtonName::kButtonText:
            value.SetString(m_buttonText);
            break;
        case SideButtonName::kButtonWidth:
            value.SetNumber(m_buttonWidth);
            break;
        case SideButtonName::kEnabled:
            value.SetBool(m_enabled ? 1 : 0);
            break;
        case SideButtonName::kShowButton:
            value.SetBool(m_showButton ? 1 : 0);
            break;
        case SideButtonName::kEditable:
            value.SetBool(m_editable ? 1 : 0);
            break;
        case SideButtonName::kTextType:
            grids::detail::PutWord(value, kTextTypes, m_textType);
            break;
        case SideButtonName::kTextFormat:
            value.SetString(m_textFormat);
            break;
        case SideButtonName::kFile:
            value.SetString(m_file);
            break;
        case SideButtonName::kImageSizeX:
            value.SetNumber(m_imageSizeX);
            break;
        case SideButtonName::kImageSizeY:
            value.SetNumber(m_imageSizeY);
            break;
        case SideButtonName::kCount:
            return 0;
    }
    return 1;
}

// ---- Header filter.

CCellTypeHeaderFilter::CCellTypeHeaderFilter() {
    m_editable = true;
    m_textAlignX = 0;
    m_buttonTextColor.ParseText(platform::String(u"@BorderColor"));
    SetFile(u"mark:search");
    m_imageSizeX = 12;
    m_imageSizeY = 12;
}

std::unique_ptr<CCellType> CCellTypeHeaderFilter::Clone(CNPGridObject* /*grid*/) const {
    auto copy = std::make_unique<CCellTypeHeaderFilter>(*this);
    copy->m_textRect = {};
    copy->m_pathDirty = true;
    return copy;
}

void CCellTypeHeaderFilter::Draw(const DrawArgs& args) {
    if (args.grid) {
        int32_t field = 0;
        if (CNPGridObject::CFilter* filter = args.grid->GetHeaderFilter(args.col, args.row, field)) {
            if (const CNPGridObject::CCellInfoBase* info = filter->GetFieldInfo(field)) {
                m_filterEnabled = info->m_enabledFieldFilter != 0;
                m_showButton = m_filterEnabled;
            }
        }
    }
    CCellTypeSideButton::Draw(args);
}

void CCellTypeHeaderFilter::OnLButtonUp(EventArgs& args) {
    // A press that began on the button is always released, wherever the mouse went.
    if (!IsPressed() && m_editable && IsEnabled() && args.grid && InTextRect(args.x, args.y)) {
        BeginEdit(MakeEditArgs(args, args.grid->GetGridProperty().EditCursorPosOnDblClk));
        args.handled = true;
        return;
    }
    CCellTypeButtonBase::OnLButtonUp(args);
}

void CCellTypeHeaderFilter::OnEditChanging(CNPGridObject* /*grid*/, int32_t /*col*/, int32_t /*row*/,
                                           platform::String& text) {
    SetFile(text.IsEmpty() ? u"mark:search" : u"mark:cross");
}

namespace {

// The header cell's field condition becomes text (removed for an empty text); the other
// fields keep theirs. False when the cell stands for no field.
bool SetHeaderFieldCondition(CNPGridObject* grid, int32_t col, int32_t row, const platform::String& text) {
    int32_t field = 0;
    CNPGridObject::CFilter* filter = grid->GetHeaderFilter(col, row, field);
    if (!filter) return false;
    const CNValue fields(static_cast<double>(field));
    const CNValue conditions = text.IsEmpty() ? CNValue() : CNValue(text.view());
    filter->SetFieldFilter(&fields, nullptr, &conditions, true, false);
    return true;
}

}  // namespace

void CCellTypeHeaderFilter::OnEditCommit(CNPGridObject* grid, int32_t col, int32_t row, platform::String& text) {
    if (!grid) return;
    // Checked first, so that a refused text reaches neither the filter nor the cell.
    if (!grids::CheckAndConvertEditText(grid, text)) return;
    if (SetHeaderFieldCondition(grid, col, row, text)) grid->FireAfterFilter(u"field");
    grids::CommitEditText(grid, text);
}

void CCellTypeHeaderFilter::SetPressed(CNPGridObject* grid, int32_t col, int32_t row, CCell* cell, int32_t state) {
    if (state == PRESSED_NONE && IsPressed() && grid) {
        if (!cell) cell = grid->GetCell(col, row);
        if (cell) cell->SetText(u"");
        SetFile(u"mark:search");
        if (SetHeaderFieldCondition(grid, col, row, platform::String())) grid->FireAfterFilter(u"field");
    }
    CCellTypeButtonBase::SetPressed(grid, col, row, cell, state);
}
