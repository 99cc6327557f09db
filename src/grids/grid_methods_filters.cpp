// The grid's filter, paging and display script methods: setting and clearing the base, field,
// search and sort filters of the row or column filter, paging, and the display mapping.
// Each filter change raises "OnAfterFilter". Not here: the filters themselves (filters/).
#include <array>
#include <vector>

#include "grids/cell_store.h"
#include "grids/filters/filter.h"
#include "grids/grid_methods.h"
#include "grids/grid_methods_args.h"

using platform::String;

namespace grids::detail {

namespace {

using CFilter = CNPGridObject::CFilter;

// The filters a clearing method works on: "all" the column filter, then the row filter; "col"
// or "row" that one; any other word none.
std::vector<CFilter*> ChosenFilters(CNPGridObject& grid, MethodArgs& args) {
    const String which = args.Which(u"all");
    if (which.EqualsNoCase(u"all")) return {&grid.GetColFilter(), &grid.GetRowFilter()};
    if (which.EqualsNoCase(u"col")) return {&grid.GetColFilter()};
    if (which.EqualsNoCase(u"row")) return {&grid.GetRowFilter()};
    return {};
}

CFilter& OneFilter(CNPGridObject& grid, MethodArgs& args) { return *grid.GetFilterByName(args.Which(u"row").view()); }

void Fail(CNValue& result) { result.SetBool(0); }

// Runs the step on each chosen filter, raises the event in every case and repaints when a
// filter was chosen (or, with repaintOnResult, when a step returned non-zero).
template <typename Step>
void ClearEach(CNPGridObject& grid, MethodArgs& args, std::u16string_view event, Step step,
               bool repaintOnResult = false) {
    bool repaint = false;
    for (CFilter* filter : ChosenFilters(grid, args)) {
        const bool changed = step(*filter);
        repaint = repaint || !repaintOnResult || changed;
    }
    grid.FireAfterFilter(event);
    if (repaint) grid.Invalidate(0);
}

// A setter's outcome: the event and a repaint on success, false otherwise.
void AfterSet(CNPGridObject& grid, bool ok, std::u16string_view event, CNValue& result) {
    if (!ok) return Fail(result);
    if (!event.empty()) grid.FireAfterFilter(event);
    grid.Invalidate(0);
}

void ClearAllFilter(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    ClearEach(grid, args, u"all", [](CFilter& f) { return f.ClearAll(), true; });
}

void RefreshAllFilter(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    ClearEach(grid, args, u"all", [](CFilter& f) { return f.Refresh(), true; });
}

void BaseFilter(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    CFilter& filter = OneFilter(grid, args);
    const CNValue* items = args.Next();
    AfterSet(grid, filter.SetBaseFilter(items) != 0, u"base", result);
}

void ClearBaseFilter(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    ClearEach(
        grid, args, u"base", [](CFilter& f) { return f.ClearBaseFilter(true) != 0; }, true);
}

void FieldFilter(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    CFilter& filter = OneFilter(grid, args);
    const CNValue* conditions = args.Next();
    const CNValue* fields = args.Next();
    const bool keep = args.Bool(false);
    AfterSet(grid, filter.SetFieldFilter(fields, nullptr, conditions, keep, true) != 0, u"field", result);
}

void ClearFieldFilter(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    ClearEach(grid, args, u"field", [](CFilter& f) {
        f.ResetFieldConditions();
        f.ClearFieldFilter(true);
        return true;
    });
}

void SearchFilter(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    CFilter& filter = OneFilter(grid, args);
    const String text = args.TextOrEmpty();
    const CNValue* fields = args.Next();
    AfterSet(grid, filter.SetSearchFilter(fields, text.view()) != 0, u"search", result);
}

void ClearSearchFilter(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    ClearEach(grid, args, u"search", [](CFilter& f) {
        f.OnClearSearch();
        f.ClearSearchFilter(true);
        return true;
    });
}

void SortFilter(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    CFilter& filter = OneFilter(grid, args);
    const CNValue* fields = args.Next();
    const CNValue* modes = args.Next();
    const bool keep = args.Bool(false);
    AfterSet(grid, filter.SetSortFilter(fields, modes, nullptr, keep) != 0, u"sort", result);
}

void ClearSortFilter(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    ClearEach(grid, args, u"sort", [](CFilter& f) {
        f.ResetUnmarkedSortStates();
        f.ClearSortFilter(true);
        return true;
    });
}

void GetSortTargetFields(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    CFilter& filter = OneFilter(grid, args);
    CNValue* fields = args.Next();
    CNValue* modes = args.Next();
    if (fields) filter.GetSortTargetFields(*fields, modes);
}

void Paging(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    CFilter& filter = OneFilter(grid, args);
    AfterSet(grid, filter.SetPaging(args.Int()) != 0, {}, result);
}

void ClearPaging(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    const std::vector<CFilter*> filters = ChosenFilters(grid, args);
    for (CFilter* filter : filters) filter->SetPaging(0);
    if (!filters.empty()) grid.Invalidate(0);
}

void SetPage(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    CFilter& filter = OneFilter(grid, args);
    AfterSet(grid, filter.SetPage(args.Int()) != 0, {}, result);
}

void GetPage(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    result.SetNumber(OneFilter(grid, args).GetPage());
}

void GetPages(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    result.SetNumber(OneFilter(grid, args).GetPageCount());
}

void GetDisplayRows(CNPGridObject& grid, MethodArgs&, CNValue& result) {
    result.SetNumber(grid.GetDisplayRowCount(false));
}

void GetDisplayCols(CNPGridObject& grid, MethodArgs&, CNValue& result) {
    result.SetNumber(grid.GetDisplayColCount(false));
}

void DisplayRowToRow(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    result.SetNumber(grid.DisplayRowToRow(args.Int()));
}

void DisplayColToCol(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    result.SetNumber(grid.DisplayColToCol(args.Int()));
}

constexpr std::array<GridMethodEntry, 20> kFilterMethods{{
    {u"ClearAllFilter", CountRule::Any, 0, ClearAllFilter},
    {u"RefreshAllFilter", CountRule::Any, 0, RefreshAllFilter},
    {u"BaseFilter", CountRule::Exactly, 2, BaseFilter},
    {u"ClearBaseFilter", CountRule::Any, 0, ClearBaseFilter},
    {u"FieldFilter", CountRule::AtLeast, 3, FieldFilter},
    {u"ClearFieldFilter", CountRule::Any, 0, ClearFieldFilter},
    {u"SearchFilter", CountRule::AtLeast, 2, SearchFilter},
    {u"ClearSearchFilter", CountRule::Any, 0, ClearSearchFilter},
    {u"SortFilter", CountRule::AtLeast, 2, SortFilter},
    {u"ClearSortFilter", CountRule::Any, 0, ClearSortFilter},
    {u"GetSortTargetFields", CountRule::AtLeast, 2, GetSortTargetFields},
    {u"Paging", CountRule::Exactly, 2, Paging},
    {u"ClearPaging", CountRule::Any, 0, ClearPaging},
    {u"SetPage", CountRule::Exactly, 2, SetPage},
    {u"GetPage", CountRule::Any, 0, GetPage},
    {u"GetPages", CountRule::Any, 0, GetPages},
    {u"GetDisplayRows", CountRule::Any, 0, GetDisplayRows},
    {u"GetDisplayCols", CountRule::Any, 0, GetDisplayCols},
    {u"DisplayRowToRow", CountRule::Exactly, 1, DisplayRowToRow},
    {u"DisplayColToCol", CountRule::Exactly, 1, DisplayColToCol},
}};

}  // namespace

std::span<const GridMethodEntry> FilterMethodEntries() { return kFilterMethods; }

}  // namespace grids::detail
