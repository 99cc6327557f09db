// CNPGridObject as a panel object: construction and destruction, attach, copy, and the entry
// points of input and editing. Not here: the cell store lookups (grid_object_cells.cpp), shape
// changes and merges (grid_object_rows.cpp), styles (grid_styles.cpp), selection
// (grid_ranges.cpp), tables and properties (grid_properties.cpp), events (grid_events.cpp),
// drawing (grid_draw.cpp).
#include "grids/grid_object.h"

#include <array>

#include "controls/in_place_edit.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_type.h"
#include "grids/celltypes/cell_type_text.h"
#include "grids/filters/filter.h"
#include "grids/grid_ranges.h"
#include "objects/style_fields.h"
#include "objects/view_connection_point.h"

// ---- Records

CNPGridObject::PROPERTY::PROPERTY() { InitDefaultProperties(*this); }

void CNPGridObject::InitDefaultProperties(PROPERTY& prop) {
    prop.Border = CNBorder();
    prop.Border.borderColor = objects::ThemeLink(u"@BorderColor");
    prop.Border.borderStyle.SetValue(0);  // FLAT
    prop.Fill = 1;
    prop.FillColor = objects::ThemeLink(u"@GridBackColor");
    prop.SelectFillColor = objects::ThemeLink(u"@GridSelectColor");
    prop.CursorFillColor = objects::ThemeLink(u"@GridSelectColor2");
    prop.SelectBorderColor = objects::ThemeLink(u"@BorderColor");
    prop.SelectHeaderFillColor = objects::ThemeLink(u"@BorderColor");
    prop.TextFont = CNFont();
    prop.HeaderFillColor = objects::ThemeLink(u"@GridHeaderColor");
    prop.HeaderColFillColor = CNThemeColor(CNThemeColor::kNoColor);
    prop.HeaderRowFillColor = CNThemeColor(CNThemeColor::kNoColor);
    prop.HeaderTextColor = objects::ThemeLink(u"@TextColor");
    prop.HeaderColTextColor = CNThemeColor(CNThemeColor::kNoColor);
    prop.HeaderRowTextColor = CNThemeColor(CNThemeColor::kNoColor);
}

const CNPGridObject::PROPERTY& CNPGridObject::DefaultGridProperty() {
    static const PROPERTY record;
    return record;
}

CNPGridObject::CSelection::CSelection() : ranges(std::make_unique<CRanges>()) {}
CNPGridObject::CSelection::~CSelection() = default;

// ---- Construction

CNPGridObject::CNPGridObject()
    : m_sheet(std::make_unique<CSheetVector>()),
      m_headerCellType(std::make_unique<CCellTypeHeader>()),
      m_rowFilter(std::make_unique<CFilterRow>(this)),
      m_colFilter(std::make_unique<CFilterCol>(this)) {
    // The info row and info column, and the total record with the grid-wide label type.
    m_sheet->AppendRows(1);
    m_sheet->AppendCols(1);
    auto total = std::make_unique<CCellTotalInfo>();
    total->SetCellType(std::make_unique<CCellTypeLabel>());
    m_sheet->SetCell(0, 0, total.release());
    m_comboList = CreateComboList();
}

CNPGridObject::~CNPGridObject() {
    ReleaseComboList();
    DestroyCustomCursor();
    m_colFilter.reset();
    m_rowFilter.reset();
    m_styles.clear();
    m_sheet.reset();
}

// ---- Lifecycle

bool CNPGridObject::CopyFrom(CNObject* source) {
    if (!CNPObject::CopyFrom(source)) return false;
    if (!source || source->GetClassName() != GetClassName()) return true;
    auto* other = static_cast<CNPGridObject*>(source);
    if (other == this) return true;
    m_sheet->Clear();
    const CSheetVector& from = *other->m_sheet;
    m_sheet->m_defaultRowHeight = from.m_defaultRowHeight;
    m_sheet->m_defaultColWidth = from.m_defaultColWidth;
    const int32_t rows = from.GetRowCount();
    const int32_t cols = from.GetColCount();
    // Rows first without records: every position, records included, comes from the source.
    for (int32_t r = 0; r < rows; ++r) {
        m_sheet->AppendRows(1);
        if (r == 0) m_sheet->AppendCols(cols);
        for (int32_t c = 0; c < cols; ++c) {
            const CCell* cell = from.GetCell(c, r);
            m_sheet->SetCell(c, r, cell ? cell->Clone(this).release() : nullptr);
        }
    }
    m_headerRows = other->m_headerRows;
    m_headerCols = other->m_headerCols;
    *m_rowFilter = *other->m_rowFilter;
    *m_colFilter = *other->m_colFilter;
    return true;
}

void CNPGridObject::OnAttach(platform::Window* window) {
    CNPScrollableObject::OnAttach(window);
    if (IsDesignMode()) {
        SetHeaderRowCount(1);
        SetHeaderColCount(1);
        SetRowCount(1);
        SetColCount(1);
        return;
    }
    SetHeaderRowCount(1);
    SetHeaderColCount(1);
    CNPViewConnectionPoint* view = GetView();
    AttachComboList(window, view);
    m_dateTimeFormats = view ? view->GetDateTimeFormats() : nullptr;
}

void CNPGridObject::OnBeforeTerminate() {
    m_editing = 0;
    if (CNPInPlaceEdit* edit = GetInPlaceEdit()) edit->EndEdit();
    CloseComboList();
    CNPScrollableObject::OnBeforeTerminate();
}
