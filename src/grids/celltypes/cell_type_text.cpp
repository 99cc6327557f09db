// The text kinds: label, header, edit, multi-line edit and combo settings, drawing and the
// keys and clicks that begin an in-place edit.
// Not here: the editor's opening and committing (cell_type_edit.cpp) or the drop-down list.
#include "grids/celltypes/cell_type_text.h"

#include <algorithm>
#include <cmath>

#include "controls/control_drawing.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_combo_list.h"
#include "grids/celltypes/cell_text_draw.h"
#include "grids/celltypes/cell_type_detail.h"
#include "objects/draw_helpers.h"
#include "objects/property_name_index.h"
#include "objects/view_connection_point.h"
#include "platform/clock.h"
#include "platform/device_context.h"
#include "platform/key_codes.h"

using CCellType = CNPGridObject::CCellType;
using CCellTypeLabel = CNPGridObject::CCellTypeLabel;
using CCellTypeHeader = CNPGridObject::CCellTypeHeader;
using CCellTypeEdit = CNPGridObject::CCellTypeEdit;
using CCellTypeMultilineEdit = CNPGridObject::CCellTypeMultilineEdit;
using CCellTypeCombo = CNPGridObject::CCellTypeCombo;

namespace {

using grids::detail::LayoutOf;
using grids::detail::Offset;

constexpr std::u16string_view kAlignX = u"LEFT,CENTER,RIGHT";
constexpr std::u16string_view kAlignY = u"TOP,CENTER,BOTTOM";
constexpr std::u16string_view kTextTypes = u"TEXT,NUMBER,PASSWORD";
constexpr std::u16string_view kComboTypes = u"DROPDOWN,DROPDOWNLIST";
constexpr uint32_t kKeyEnter = 13;
constexpr uint32_t kKeyF2 = 113;
constexpr uint64_t kEnterGuardTicks = 200 * platform::kFileTimeTicksPerMillisecond;

platform::String CellText(const CCellType::DrawArgs& args) {
    return args.cell ? args.cell->GetText() : platform::String();
}

// Whether an Enter may begin an edit: within 200 ms after a double click opened an editor
// (and that edit ended by Enter) the Enter is swallowed once.
bool EnterAllowed(CNPGridObject* grid) {
    if (!grid->IsEditJustOpened()) return true;
    grid->SetEditJustOpened(false);
    const uint64_t now = platform::GetClock().NowUtc().ticks;
    const uint64_t then = grid->GetEditTime().ticks;
    return now < then || now - then > kEnterGuardTicks;
}

bool Contains(const platform::Rect& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Whether the view reports the Ctrl key down now; false for a view that cannot tell.
bool CtrlDown(CNPGridObject* grid) {
    CNPViewConnectionPoint* view = grid->GetView();
    return view && view->IsKeyDown(platform::vk::kControl);
}

// A label's own names, after the common ones.
enum class LabelName { kTextColor, kTextAlignX, kTextAlignY, kCount };
constexpr auto kLabelNames = objects::MakeNameIndex<LabelName>({
    {LabelName::kTextColor, u"TextColor"},
    {LabelName::kTextAlignX, u"TextAlignX"},
    {LabelName::kTextAlignY, u"TextAlignY"},
});

// An edit's own names, after the label's; the multi-line edit answers neither.
enum class EditName { kTextType, kTextFormat, kCount };
constexpr auto kEditNames = objects::MakeNameIndex<EditName>({
    {EditName::kTextType, u"TextType"},
    {EditName::kTextFormat, u"TextFormat"},
});

// A combo's own names, after the edit's.
enum class ComboName { kTextList, kVisibleRows, kComboType, kKeyedTextList, kSelectedIndex, kSelectedData, kCount };
constexpr auto kComboNames = objects::MakeNameIndex<ComboName>({
    {ComboName::kTextList, u"TextList"},
    {ComboName::kVisibleRows, u"VisibleRows"},
    {ComboName::kComboType, u"ComboType"},
    {ComboName::kKeyedTextList, u"_TextList"},
    {ComboName::kSelectedIndex, u"SelectedIndex"},
    {ComboName::kSelectedData, u"_SelectedData"},
});

}  // namespace

// ---- Label.

CCellTypeLabel::CCellTypeLabel() : m_textColor(platform::String(u"@TextColor")) {}

std::unique_ptr<CCellType> CCellTypeLabel::Clone(CNPGridObject* /*grid*/) const {
    return std::make_unique<CCellTypeLabel>(*this);
}

void CCellTypeLabel::Draw(const DrawArgs& args) {
    if (args.rect.IsEmpty() || !args.dc) return;
    FillBackground(args);
    if (!args.cell) return;
    platform::Rect r = args.rect;
    GetItemRect(r, args.scaleX, args.scaleY, true);
    grids::DrawCellText(*args.dc, r, args.scaleX, args.scaleY, CellText(args), m_textColor.GetColor(),
                        LayoutOf(args.grid, m_textAlignX, m_textAlignY), args.font);
}

int32_t CCellTypeLabel::SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) {
    if (CCellType::SetProperty(grid, cell, name, value)) return 1;
    switch (kLabelNames.Lookup(name).value_or(LabelName::kCount)) {
        case LabelName::kTextColor:
            m_textColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case LabelName::kTextAlignX:
            m_textAlignX = grids::detail::WordIndex(value, kAlignX);
            break;
        case LabelName::kTextAlignY:
            m_textAlignY = grids::detail::WordIndex(value, kAlignY);
            break;
        case LabelName::kCount:
            return 0;
    }
    return 1;
}

int32_t CCellTypeLabel::GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const {
    if (CCellType::GetProperty(grid, cell, name, value)) return 1;
    switch (kLabelNames.Lookup(name).value_or(LabelName::kCount)) {
        case LabelName::kTextColor:
            grids::detail::PutColor(value, m_textColor);
            break;
        case LabelName::kTextAlignX:
            grids::detail::PutWord(value, kAlignX, m_textAlignX);
            break;
        case LabelName::kTextAlignY:
            grids::detail::PutWord(value, kAlignY, m_textAlignY);
            break;
        case LabelName::kCount:
            return 0;
    }
    return 1;
}

std::unique_ptr<CCellType> CCellTypeHeader::Clone(CNPGridObject* /*grid*/) const {
    return std::make_unique<CCellTypeLabel>(static_cast<const CCellTypeLabel&>(*this));
}

// ---- Edit.

std::unique_ptr<CCellType> CCellTypeEdit::Clone(CNPGridObject* /*grid*/) const {
    return std::make_unique<CCellTypeEdit>(*this);
}

void CCellTypeEdit::DrawEditText(const DrawArgs& args, const platform::Rect& rect) const {
    platform::Rect r = rect;
    GetItemRect(r, args.scaleX, args.scaleY, true);
    platform::String text = CellText(args);
    if (m_textType == INPUT_PASSWORD) text = platform::String(text.GetLength(), u'*');
    grids::DrawCellText(*args.dc, r, args.scaleX, args.scaleY, text, m_textColor.GetColor(),
                        LayoutOf(args.grid, m_textAlignX, m_textAlignY), args.font);
}

void CCellTypeEdit::Draw(const DrawArgs& args) {
    if (args.rect.IsEmpty() || !args.dc) return;
    FillBackground(args);
    if (args.editing || !args.cell) return;
    DrawEditText(args, args.rect);
}

CCellType::BeginEditArgs CCellTypeEdit::MakeEditArgs(const EventArgs& args, const platform::Rect& rect) const {
    BeginEditArgs edit;
    edit.grid = args.grid;
    edit.col = args.col;
    edit.row = args.row;
    edit.cell = args.cell;
    edit.dc = args.dc;
    edit.rect = rect;
    edit.scaleX = args.scaleX;
    edit.scaleY = args.scaleY;
    edit.textColor = m_textColor.GetColor();
    edit.alignX = m_textAlignX;
    edit.alignY = m_textAlignY;
    edit.inputMode = m_textType;
    edit.textFormat = m_textFormat;
    edit.font = args.font;
    return edit;
}

void CCellTypeEdit::OnLButtonDblClk(EventArgs& args) {
    if (!args.grid || args.grid->IsEditing()) return;
    args.grid->SetEditJustOpened(true);
    args.grid->SetEditTime(platform::GetClock().NowUtc());
    BeginEditArgs edit = MakeEditArgs(args, args.rect);
    edit.cursorPos = args.grid->GetGridProperty().EditCursorPosOnDblClk;
    BeginEdit(edit);
}

void CCellTypeEdit::OnKeyDown(EventArgs& args) {
    if (!args.grid || args.grid->IsEditing()) return;
    if (args.code != kKeyF2 && !(args.code == kKeyEnter && EnterAllowed(args.grid))) return;
    BeginEditArgs edit = MakeEditArgs(args, args.rect);
    edit.cursorPos = args.grid->GetGridProperty().EditCursorPosOnEnter;
    BeginEdit(edit);
}

int32_t CCellTypeEdit::SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) {
    if (CCellTypeLabel::SetProperty(grid, cell, name, value)) return 1;
    switch (kEditNames.Lookup(name).value_or(EditName::kCount)) {
        case EditName::kTextType:
            m_textType = grids::detail::WordIndex(value, kTextTypes);
            break;
        case EditName::kTextFormat:
            m_textFormat = value.GetTextOrEmpty(0);
            break;
        case EditName::kCount:
            return 0;
    }
    return 1;
}

int32_t CCellTypeEdit::GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const {
    if (CCellTypeLabel::GetProperty(grid, cell, name, value)) return 1;
    switch (kEditNames.Lookup(name).value_or(EditName::kCount)) {
        case EditName::kTextType:
            grids::detail::PutWord(value, kTextTypes, m_textType);
            break;
        case EditName::kTextFormat:
            value.SetString(m_textFormat);
            break;
        case EditName::kCount:
            return 0;
    }
    return 1;
}

// ---- Multi-line edit.

CCellTypeMultilineEdit::CCellTypeMultilineEdit() {
    m_textAlignX = 0;
    m_textAlignY = 0;
    m_textType = INPUT_MULTILINE;
}

std::unique_ptr<CCellType> CCellTypeMultilineEdit::Clone(CNPGridObject* /*grid*/) const {
    return std::make_unique<CCellTypeMultilineEdit>(*this);
}

int32_t CCellTypeMultilineEdit::SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name,
                                            const CNValue& value) {
    // The edit's own names are not the multi-line edit's.
    if (kEditNames.Lookup(name)) return 0;
    return CCellTypeEdit::SetProperty(grid, cell, name, value);
}

int32_t CCellTypeMultilineEdit::GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name,
                                            CNValue& value) const {
    // The edit's own names are not the multi-line edit's.
    if (kEditNames.Lookup(name)) return 0;
    return CCellTypeEdit::GetProperty(grid, cell, name, value);
}

// ---- Combo.

std::unique_ptr<CCellType> CCellTypeCombo::Clone(CNPGridObject* /*grid*/) const {
    return std::make_unique<CCellTypeCombo>(*this);
}

platform::Rect CCellTypeCombo::GetDropButtonRect(const platform::Rect& rect) {
    const int64_t w = std::min<int64_t>(rect.Width() / 4, rect.Height());
    platform::Rect button = rect;
    button.left = static_cast<int32_t>(rect.right - w);
    return button;
}

platform::Rect CCellTypeCombo::GetEditRect(const platform::Rect& rect) const {
    platform::Rect text = rect;
    text.right = GetDropButtonRect(rect).left;
    return text;
}

void CCellTypeCombo::Draw(const DrawArgs& args) {
    if (args.rect.IsEmpty() || !args.dc) return;
    platform::Rect r = args.rect;
    if (HasPadding() || HasItemSize()) {
        FillBackground(args);
        GetItemRect(r, args.scaleX, args.scaleY, true);
    }
    // The drop button takes the look of the list's scroll bars; pushed while the list is open
    // for this very cell.
    const platform::Rect button = GetDropButtonRect(r);
    const CNPGridObject::CNPListBoxForCombo* list = args.grid ? args.grid->GetComboList() : nullptr;
    const CNPScrollableObject::PROPERTY& look =
        list ? list->GetScrollableProperty() : CNPScrollableObject::DefaultProperty();
    const bool flatList = look.ScrollBorderStyle.GetValue() == CNPScrollControl::kStyleFlat;
    const bool flatGrid =
        args.grid ? args.grid->GetScrollableProperty().ScrollBorderStyle.GetValue() == CNPScrollControl::kStyleFlat
                  : flatList;
    const uint32_t face = flatGrid ? look.ScrollBarColor.GetColor() : look.ScrollButtonColor.GetColor();
    const bool pressed = list && list->IsOpenFor(args.col, args.row);
    const bool enabled = !args.grid || args.grid->IsImageEnabledInTree();
    controls::DrawArrowButton(*args.dc, button, controls::kArrowDown, pressed, flatList, face,
                              look.ScrollArrowColor.GetColor(), enabled);

    DrawArgs textArgs = args;
    textArgs.rect = {r.left, r.top, button.left, r.bottom};
    FillBackground(textArgs);
    if (args.cell && !args.editing) DrawEditText(textArgs, textArgs.rect);
}

platform::Rect CCellTypeCombo::DrawnDropButton(const platform::Rect& rect, double scaleX, double scaleY) const {
    platform::Rect r = rect;
    GetItemRect(r, scaleX, scaleY, true);
    return GetDropButtonRect(r);
}

void CCellTypeCombo::OnLButtonDblClk(EventArgs& args) {
    if (Contains(DrawnDropButton(args.rect, args.scaleX, args.scaleY), args.x, args.y) || m_comboType == DROPDOWNLIST) {
        return;
    }
    if (!args.grid || args.grid->IsEditing()) return;
    args.grid->SetEditJustOpened(true);
    args.grid->SetEditTime(platform::GetClock().NowUtc());
    BeginEditArgs edit = MakeEditArgs(args, GetEditRect(args.rect));
    edit.cursorPos = args.grid->GetGridProperty().EditCursorPosOnDblClk;
    BeginEdit(edit);
}

void CCellTypeCombo::OnLButtonUp(EventArgs& /*args*/) {}

void CCellTypeCombo::OnLButtonDown(EventArgs& args) {
    CNPGridObject* grid = args.grid;
    if (!grid) return;
    const bool open = grid->IsComboListOpen();
    if (Contains(DrawnDropButton(args.rect, args.scaleX, args.scaleY), args.x, args.y)) {
        grid->ShowComboList(args.col, args.row, this, args.rect, !open, false);
        args.handled = true;
    } else if (m_comboType == DROPDOWN && open) {
        grid->ShowComboList(args.col, args.row, this, args.rect, false, false);
        args.handled = true;
    }
}

void CCellTypeCombo::OnKeyDown(EventArgs& args) {
    if (args.code == kKeyEnter && args.grid && (m_comboType == DROPDOWNLIST || CtrlDown(args.grid))) {
        args.grid->ShowComboList(args.col, args.row, this, args.rect, true, false);
        args.handled = true;
        return;
    }
    if (m_comboType != DROPDOWN) return;
    EventArgs inner = args;
    inner.rect = GetEditRect(args.rect);
    CCellTypeEdit::OnKeyDown(inner);
    args.handled = inner.handled;
}

void CCellTypeCombo::SetTextList(std::u16string_view text) {
    m_textList = platform::String(text);
    m_choices.clear();
    platform::String all(text);
    all.Replace(u"\r", u"");
    if (all.IsEmpty()) return;
    std::u16string_view rest = all;
    while (true) {
        const size_t at = rest.find(u'\n');
        platform::String piece(rest.substr(0, at));
        piece.Trim();
        m_choices.push_back(piece);
        if (at == std::u16string_view::npos) break;
        rest.remove_prefix(at + 1);
    }
}

void CCellTypeCombo::SetKeyedTextList(std::u16string_view text) {
    m_choices.clear();
    m_dataKeys.clear();
    std::u16string_view rest = text;
    while (!text.empty()) {
        const size_t at = rest.find(u',');
        platform::String piece(rest.substr(0, at));
        piece.Trim();
        if (!piece.IsEmpty()) {
            const int colon = piece.Find(u':');
            if (colon >= 0) {
                m_dataKeys.push_back(piece.Left(colon));
                m_choices.push_back(piece.Mid(colon + 1));
            } else {
                m_dataKeys.emplace_back();
                m_choices.push_back(piece);
            }
        }
        if (at == std::u16string_view::npos) break;
        rest.remove_prefix(at + 1);
    }
    std::u16string joined;
    for (size_t i = 0; i < m_choices.size(); ++i) {
        if (i) joined += u'\n';
        joined += std::u16string_view(m_choices[i]);
    }
    m_textList = platform::String(std::move(joined));
}

int32_t CCellTypeCombo::FindChoice(std::u16string_view text) const {
    for (size_t i = 0; i < m_choices.size(); ++i) {
        if (std::u16string_view(m_choices[i]) == text) return static_cast<int32_t>(i);
    }
    return -1;
}

platform::String CCellTypeCombo::ChoiceOfKey(std::u16string_view key) const {
    for (size_t i = 0; i < m_dataKeys.size(); ++i) {
        if (std::u16string_view(m_dataKeys[i]) == key) return i < m_choices.size() ? m_choices[i] : platform::String();
    }
    return {};
}

int32_t CCellTypeCombo::SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) {
    if (CCellTypeEdit::SetProperty(grid, cell, name, value)) return 1;
    const ComboName id = kComboNames.Lookup(name).value_or(ComboName::kCount);
    switch (id) {
        case ComboName::kTextList:
            SetTextList(value.GetTextOrEmpty(0));
            break;
        case ComboName::kVisibleRows:
            m_visibleRows = grids::detail::IntOf(value);
            break;
        case ComboName::kComboType:
            m_comboType = grids::detail::WordIndex(value, kComboTypes);
            break;
        case ComboName::kKeyedTextList:
            SetKeyedTextList(value.GetTextOrEmpty(0));
            break;
        case ComboName::kSelectedIndex:
        case ComboName::kSelectedData: {
            // These rewrite the given cell's text; the type itself is unchanged.
            if (!cell) return 1;
            platform::String text;
            if (id == ComboName::kSelectedIndex) {
                const int32_t i = grids::detail::IntOf(value);
                if (i >= static_cast<int32_t>(m_choices.size())) return 1;
                if (i >= 0) text = m_choices[static_cast<size_t>(i)];
            } else {
                text = ChoiceOfKey(value.GetTextOrEmpty(0));
            }
            cell->SetText(text);
            break;
        }
        case ComboName::kCount:
            return 0;
    }
    return 1;
}

int32_t CCellTypeCombo::GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const {
    if (CCellTypeEdit::GetProperty(grid, cell, name, value)) return 1;
    switch (kComboNames.Lookup(name).value_or(ComboName::kCount)) {
        case ComboName::kTextList:
            value.SetString(m_textList);
            break;
        case ComboName::kVisibleRows:
            value.SetNumber(m_visibleRows);
            break;
        case ComboName::kComboType:
            grids::detail::PutWord(value, kComboTypes, m_comboType);
            break;
        case ComboName::kSelectedIndex:
            value.SetNumber(FindChoice(cell ? std::u16string_view(cell->GetText()) : std::u16string_view()));
            break;
        case ComboName::kKeyedTextList:
        case ComboName::kSelectedData:
        case ComboName::kCount:
            return 0;
    }
    return 1;
}
