// The grid-facing steps of a cell type: the button press reported to the grid, beginning,
// committing and ending an in-place edit of a cell.
// Not here: the settings or drawing of any kind (cell_type.cpp and the kinds' sources).
#include "grids/celltypes/cell_type.h"

#include "controls/in_place_edit.h"
#include "controls/text_format.h"
#include "grids/cell_store.h"
#include "objects/style_font.h"
#include "objects/view_connection_point.h"
#include "platform/clock.h"
#include "platform/device_context.h"

using CCellType = CNPGridObject::CCellType;
using CCellTypeButtonBase = CNPGridObject::CCellTypeButtonBase;

namespace {

platform::String Replaced(const platform::String& text, std::u16string_view from, std::u16string_view to) {
    platform::String out = text;
    out.Replace(from, to);
    return out;
}

}  // namespace

namespace grids {

bool CheckAndConvertEditText(CNPGridObject* grid, platform::String& text) {
    CNPInPlaceEdit* edit = grid ? grid->GetInPlaceEdit() : nullptr;
    if (!edit) return true;
    if (!edit->CheckInput(text.view(), false)) {
        text = edit->GetStartText();
        return false;
    }
    if (edit->GetMode() == CNPInPlaceEdit::kModeNumber) {
        CNTextFormat format;
        format.Language = edit->GetFormat().Language.IsEmpty() ? platform::String(u"en") : edit->GetFormat().Language;
        format.V2.Formats = edit->GetFormat().V2.Formats;
        format.Set(edit->GetTextFormatSetting().view());
        text = format.Format(text.view());
    } else if (edit->GetMode() == CNPInPlaceEdit::kModeMultiLine) {
        text = Replaced(text, u"\r\n", u"\n");
    }
    return true;
}

void CommitEditText(CNPGridObject* grid, std::u16string_view text) {
    if (!grid) return;
    const int32_t col = grid->GetEditCol();
    const int32_t row = grid->GetEditRow();
    if (grid->IsValidCell(col, row)) grid->ChangeCellData(col, row, text);
    grid->Invalidate(0);
}

}  // namespace grids

void CCellType::OnEditCommit(CNPGridObject* grid, int32_t /*col*/, int32_t /*row*/, platform::String& text) {
    if (!grid) return;
    if (!grids::CheckAndConvertEditText(grid, text)) return;
    grids::CommitEditText(grid, text);
}

void CCellType::OnEditEnter(CNPGridObject* grid, int32_t /*col*/, int32_t /*row*/, int32_t /*byEnter*/) {
    if (!grid) return;
    grid->SetEditing(false);
    if (CNPInPlaceEdit* edit = grid->GetInPlaceEdit()) edit->EndEdit();
    grid->SetEditTime(platform::GetClock().NowUtc());
}

void CCellType::BeginEdit(const BeginEditArgs& args) {
    CNPGridObject* grid = args.grid;
    CNPInPlaceEdit* edit = grid ? grid->GetInPlaceEdit() : nullptr;
    if (!edit) return;
    CCell* cell = grid->GetCell(args.col, args.row);
    if (!cell) cell = grid->SetCellData(args.col, args.row, u"");
    if (!cell) return;
    if (args.initialText) cell->SetText(*args.initialText);

    platform::Rect r = args.rect;
    r.left += 2;
    r.top += 2;
    r.right -= 2;
    r.bottom -= 2;
    platform::String text = cell->GetText();
    if (args.inputMode == INPUT_MULTILINE) text = Replaced(Replaced(text, u"\r\n", u"\n"), u"\n", u"\r\n");

    platform::FontRecord font;
    int32_t lineHeight = 0;
    if (args.font) {
        font = controls::GetScaledLogFont(*args.font, args.scaleX, args.scaleY);
        if (args.dc) lineHeight = controls::GetLineHeight(*args.dc, *args.font, r, args.scaleX, args.scaleY);
    }
    CNPViewConnectionPoint* view = grid->GetView();
    const int32_t opened = edit->Create(grid, r.left, r.top, r.right, r.bottom, font, lineHeight, text.view(),
                                        args.textColor, m_fillColor.GetColor(), args.alignX, args.alignY, 0,
                                        args.inputMode, args.textFormat.view(), static_cast<CEditContainer*>(grid),
                                        args.cursorPos, false, view ? view->GetNumberFormats() : nullptr);
    // The grid only counts as editing while an editor is really open; otherwise its keys would
    // keep going to an input that never appeared.
    if (!opened) return;
    grid->SetEditing(true);
    grid->SetEditCell(args.col, args.row);
    grid->Invalidate(0);
}

void CCellTypeButtonBase::SetPressed(CNPGridObject* grid, int32_t col, int32_t row, CCell* /*cell*/, int32_t state) {
    m_pressed = static_cast<int16_t>(state);
    if (!grid) return;
    if (state != PRESSED_NONE) {
        grid->FireSwitchChanged(u"T", col, row);
        // The held cell is the one the mouse went down on (display positions, as the grid
        // keeps it); the hover cell is only tracked for scripts that ask for mouse in and out.
        if (state == PRESSED_MOUSE)
            grid->SetHeldButton(grid->GetDragState().mouseDownCol, grid->GetDragState().mouseDownRow);
    } else {
        grid->FireSwitchChanged(u"F", col, row);
        grid->ClearHeldButton();
    }
}

void CCellTypeButtonBase::OnPressedMouseMove(EventArgs& args) {
    if (!IsPressed()) return;
    const platform::Rect r = GetButtonRect(args.rect, args.scaleX, args.scaleY);
    if (args.x >= r.left && args.x < r.right && args.y >= r.top && args.y < r.bottom) return;
    m_pressed = PRESSED_NONE;
    if (args.grid) args.grid->ClearHeldButton();
    args.handled = true;
}
