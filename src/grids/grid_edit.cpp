// The grid's side of in-place editing: the edit window's callbacks passed to the cell type of
// the cell being edited, ending an edit on request and on focus loss.
// Not here: opening the editor or storing the typed text (the cell types do both).
#include "grids/grid_object.h"

#include "controls/in_place_edit.h"
#include "grids/celltypes/cell_type.h"

void CNPGridObject::OnEditCommit(platform::String& text) {
    // The edited cell may have gone (rows deleted by a script) while the editor was open.
    if (!IsValidCell(m_editCol, m_editRow)) return;
    if (CCellType* type = GetEffectiveCellType(m_editCol, m_editRow))
        type->OnEditCommit(this, m_editCol, m_editRow, text);
}

void CNPGridObject::OnEditChanging(platform::String& text) {
    if (!IsValidCell(m_editCol, m_editRow)) return;
    if (CCellType* type = GetEffectiveCellType(m_editCol, m_editRow))
        type->OnEditChanging(this, m_editCol, m_editRow, text);
}

void CNPGridObject::OnEditEnter(int32_t byEnter) {
    CCellType* type = IsValidCell(m_editCol, m_editRow) ? GetEffectiveCellType(m_editCol, m_editRow) : nullptr;
    if (type) {
        type->OnEditEnter(this, m_editCol, m_editRow, byEnter);
        return;
    }
    m_editing = 0;
    // Taken by another input (byEnter 0): the window is being reused, leave it open.
    CNPInPlaceEdit* edit = GetInPlaceEdit();
    if (byEnter && edit && edit->GetContainer() == static_cast<CEditContainer*>(this)) edit->EndEdit();
}

void CNPGridObject::StopEdit() {
    if (m_editing) {
        m_editing = 0;
        // Only the grid's own input: the shared window may serve another object by now.
        CNPInPlaceEdit* edit = GetInPlaceEdit();
        if (edit && edit->GetContainer() == static_cast<CEditContainer*>(this)) edit->EndEdit();
    }
    CloseComboList();
}

void CNPGridObject::OnFocusOut() {
    StopEdit();
    if (!m_prop.SelectHold) Invalidate(0);
    CNPScrollableObject::OnFocusOut();
}
