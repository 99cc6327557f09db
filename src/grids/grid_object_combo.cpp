// The grid's drop-down list for combo cells: made with the grid, joined to the view at run
// time, opened under a combo cell and closed (storing the choice when asked), released with the
// grid; and the button-like kinds of the cell-type factory.
// Not here: the list's own rows and drawing (src/controls) or the combo cell's input.
#include "grids/grid_object.h"

#include <algorithm>
#include <limits>

#include "base/ref_count.h"
#include "grids/celltypes/cell_combo_list.h"
#include "grids/celltypes/cell_type.h"
#include "grids/celltypes/cell_type_button.h"
#include "grids/celltypes/cell_type_text.h"

namespace {

int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The choices as list rows take them: one per line, carriage returns dropped.
platform::String ListRowsText(const platform::String& textList) {
    platform::String rows = textList;
    rows.Replace(u"\r", u"");
    return rows;
}

}  // namespace

CNPGridObject::CNPListBoxForCombo* CNPGridObject::CreateComboList() { return new CNPListBoxForCombo(this); }

void CNPGridObject::AttachComboList(platform::Window* window, CNPViewConnectionPoint* view) {
    if (m_comboList) m_comboList->AttachToView(window, view, false);
}

void CNPGridObject::CloseComboList() { ShowComboList(-1, -1, nullptr, platform::Rect{}, false, false); }

void CNPGridObject::ReleaseComboList() {
    CNPListBoxForCombo* list = m_comboList;
    if (!list) return;
    m_comboList = nullptr;
    // An open list still stands on the form; it must not outlive the grid there.
    if (CNObject* parent = list->GetParent()) {
        if (parent->DetachChild(list)) list->Release();
    }
    list->SetOwner(nullptr);
    list->Release();
}

bool CNPGridObject::IsComboListOpen() const { return m_comboList && m_comboList->IsOpen(); }

void CNPGridObject::ShowComboList(int32_t col, int32_t row, CCellTypeCombo* combo, const platform::Rect& cellRect,
                                  bool open, bool accept) {
    CNPListBoxForCombo* list = m_comboList;
    if (!list || list->IsOpen() == open) return;
    if (open && !combo) return;
    base::ScopedRef hold(this);
    base::ScopedRef holdList(list);
    CNPListBox::PROPERTY& look = list->GetListProperty();
    if (open) {
        list->SetOpen(true);
        list->SetState(CNPListBoxForCombo::kStateOpen);
        list->SetItems(ListRowsText(combo->m_textList).view());
        // A negative VisibleRows counts as none, so the list never gets an inverted rectangle.
        const int32_t shown = std::max(0, std::min(list->GetRowCount(), combo->m_visibleRows));
        list->SetVisibleRows(shown);
        const int64_t rowsHigh = std::max(shown, 1);
        const platform::Rect local = ViewToLocalRect(cellRect);
        list->SetRect(platform::Rect{Clamp32(int64_t{local.left} - 1), local.bottom, local.right,
                                     Clamp32(int64_t{local.bottom} + rowsHigh * local.Height())});
        platform::Rect item = cellRect;
        combo->GetItemRect(item, m_paint.zoomX, m_paint.zoomY, true);
        list->SetScrollBarWidth(Clamp32(CCellTypeCombo::GetDropButtonRect(item).Width()));
        look.TextAlign = combo->m_textAlignX;
        look.TextFont = m_prop.TextFont;
        look.TextFont.averageWidth = CNFont::kWidthNotMeasured;
        if (CNObject* parent = GetParent()) {
            // The form takes a reference of its own; the grid keeps its one.
            list->AddRef();
            parent->AttachChild(list);
            if (list->GetParent() != parent) list->Release();
        }
        list->SetCell(col, row);
        list->Invalidate(0);
        return;
    }
    const int32_t listCol = list->GetCol();
    const int32_t listRow = list->GetRow();
    list->SetOpen(false);
    // With no row chosen there is nothing to take: the cell keeps its text instead of being emptied.
    const bool take = accept && list->GetSelectedIndex() >= 0 && IsValidCell(listCol, listRow);
    const platform::String chosen = list->GetSelectedText();
    list->SetState(0);
    list->ForgetThis();
    if (CNObject* parent = list->GetParent()) {
        if (parent->DetachChild(list)) list->Release();
    }
    list->SetCell(-1, -1);
    if (take) ChangeCellData(listCol, listRow, chosen.view());
    Invalidate(1);
}

std::unique_ptr<CNPGridObject::CCellType> CNPGridObject::CreateButtonCellType(std::u16string_view kindName) const {
    return grids::CreateButtonLikeCellType(kindName, AreHeaderCellTypesAllowed());
}
