// CNPGridObject's script methods: one table of entries (name, argument-count rule, handler),
// looked up by exact name; a count rule that is not met answers "not handled" before anything
// is read. Names the table does not hold go on to the scrollable object's methods.
// Not here: the filter, paging and display methods (grid_methods_filters.cpp) or the work itself.
#include "grids/grid_methods.h"

#include <array>
#include <iterator>

#include "base/ref_count.h"
#include "grids/cell_store.h"
#include "grids/grid_methods_args.h"
#include "grids/grid_ranges.h"
#include "objects/object_methods.h"
#include "objects/view_connection_point.h"
#include "platform/string_format.h"

using grids::detail::MethodArgs;
using platform::String;

namespace grids::detail {

namespace {

// The target words of the by-target methods, in code order.
constexpr std::array<std::u16string_view, 8> kTargets{u"common", u"common_col", u"common_row", u"cell",
                                                      u"all",    u"row",        u"col",        u"range"};

// The code of a target word (ignoring case); -1 for another word.
int32_t TargetCode(std::u16string_view word) {
    for (size_t i = 0; i < kTargets.size(); ++i) {
        if (platform::EqualsNoCase(kTargets[i], word)) return static_cast<int32_t>(i);
    }
    return -1;
}

// The numbers a target takes, read after its other arguments: missing ones are -1, ones it does
// not take 0. Order: column, row, second column, second row.
struct TargetNumbers {
    int32_t col1 = 0, row1 = 0, col2 = 0, row2 = 0;
};

TargetNumbers ReadTargetNumbers(int32_t code, MethodArgs& args) {
    TargetNumbers n;
    switch (code) {
        case CNPGridObject::kTargetCommonCol:
        case CNPGridObject::kTargetCol:
            n.col1 = args.Int(-1);
            break;
        case CNPGridObject::kTargetCommonRow:
        case CNPGridObject::kTargetRow:
            n.row1 = args.Int(-1);
            break;
        case CNPGridObject::kTargetCell:
            n.col1 = args.Int(-1);
            n.row1 = args.Int(-1);
            break;
        case CNPGridObject::kTargetRange:
            n.col1 = args.Int(-1);
            n.row1 = args.Int(-1);
            n.col2 = args.Int(-1);
            n.row2 = args.Int(-1);
            break;
        default:
            break;
    }
    return n;
}

bool IsWord(const String& text, std::u16string_view word) { return text.EqualsNoCase(word); }

void Fail(CNValue& result) { result.SetBool(0); }

// ---- Table 1: cell types, properties and texts.

void SetCellType(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const int32_t code = TargetCode(args.Text().view());
    const String typeName = args.Text();
    if (code < 0) return Fail(result);
    const TargetNumbers n = ReadTargetNumbers(code, args);
    const CNValue* properties = args.Next();
    if (grid.SetCellTypeByTarget(code, typeName.view(), n.col1, n.row1, n.col2, n.row2, properties)) {
        grid.Invalidate(0);
    } else {
        Fail(result);
    }
}

void SetCellProperty(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const int32_t code = TargetCode(args.Text().view());
    const CNValue* second = args.Next();
    if (code < 0 || !second) return Fail(result);
    bool done = false;
    if (CNPGridObject::IsPropertyList(*second)) {
        const TargetNumbers n = ReadTargetNumbers(code, args);
        done = grid.SetCellPropertiesByTarget(code, *second, n.col1, n.row1, n.col2, n.row2);
    } else {
        const String name = second->GetText(0);
        const CNValue* value = args.Next();
        // A name without a value sets nothing.
        if (!value) return Fail(result);
        const TargetNumbers n = ReadTargetNumbers(code, args);
        done = grid.SetCellPropertyByTarget(code, name.view(), *value, n.col1, n.row1, n.col2, n.row2);
    }
    if (done) {
        grid.Invalidate(0);
    } else {
        Fail(result);
    }
}

void GetCellProperty(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const String target = args.Text();
    const String name = args.Text();
    CNValue* variable = args.Next();
    int32_t col = -1;
    int32_t row = -1;
    CNPGridObject::CCell* cell = nullptr;
    bool known = true;
    if (IsWord(target, u"common")) {
        cell = grid.GetTotalInfo();
    } else if (IsWord(target, u"common_col")) {
        col = args.Int(0);
        cell = grid.GetColInfo(col);
    } else if (IsWord(target, u"common_row")) {
        row = args.Int(0);
        cell = grid.GetRowInfo(row);
    } else if (IsWord(target, u"cell")) {
        col = args.Int(0);
        row = args.Int(0);
        cell = grid.GetCell(col, row);
    } else {
        known = false;
    }
    if (known && cell && grid.GetCellPropertyValue(col, row, cell, name.view(), *variable)) return;
    variable->SetString(u"");
    Fail(result);
}

void GetData(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    const int32_t col = args.Int();
    const int32_t row = args.Int();
    args.Next()->SetString(grid.GetCellData(col, row).view());
}

void SetData(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    const CNValue* cols = args.Next();
    const CNValue* rows = args.Next();
    const String text = args.Text();
    for (uint32_t c = 0; c < cols->GetElementCount(); ++c) {
        const int32_t col = util::TextOps::DoubleToLong(cols->GetNumber(c));
        for (uint32_t r = 0; r < rows->GetElementCount(); ++r) {
            grid.SetCellData(col, util::TextOps::DoubleToLong(rows->GetNumber(r)), text.view());
        }
    }
    grid.Invalidate(0);
}

// ---- Table 2: sizes.

template <bool Cols>
void GetSize(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const int32_t index = args.Int();
    result.SetNumber(Cols ? grid.GetColWidth(index) : grid.GetRowHeight(index));
}

template <bool Cols>
void SetSize(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    const int32_t first = args.Int();
    const CNValue* sizes = args.Next();
    auto set = [&](int32_t index, double size, int32_t count) {
        if (Cols) {
            grid.SetColWidth(index, size, count);
        } else {
            grid.SetRowHeight(index, size, count);
        }
    };
    if (sizes->GetElementCount() > 1) {
        for (uint32_t i = 0; i < sizes->GetElementCount(); ++i) {
            set(first + static_cast<int32_t>(i), util::TextOps::DoubleToLong(sizes->GetNumber(i)), 1);
        }
    } else {
        const int32_t count = args.Int(1);
        set(first, util::TextOps::DoubleToLong(sizes->GetNumber(0)), count);
    }
    grid.Invalidate(0);
}

// ---- Table 3: styles.

void AddStyle(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    while (args.Left() > 0) {
        if (const CNValue* style = args.Next()) grid.AddStyle(*style);
    }
}

void ClearStyle(CNPGridObject& grid, MethodArgs&, CNValue&) { grid.ClearStyles(); }

void SetDefaultStyle(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    const String word = args.Text();
    const CNValue* styles = args.Next();
    const int32_t index = args.Int(0);
    if (IsWord(word, u"all")) {
        grid.SetCellPropertyByTarget(CNPGridObject::kTargetCommon, u"DefaultStyle", *styles, 0, 0, 0, 0);
        return;
    }
    const bool cols = IsWord(word, u"col");
    if (!cols && !IsWord(word, u"row")) return;
    for (uint32_t i = 0; i < styles->GetElementCount(); ++i) {
        const CNValue style(styles->GetText(i).view());
        const int32_t at = index + static_cast<int32_t>(i);
        if (cols) {
            grid.SetCellPropertyByTarget(CNPGridObject::kTargetCommonCol, u"DefaultStyle", style, at, 0, at, 0);
        } else {
            grid.SetCellPropertyByTarget(CNPGridObject::kTargetCommonRow, u"DefaultStyle", style, 0, at, 0, at);
        }
    }
}

void SetCellStyle(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    const String word = args.Text();
    const CNValue* styles = args.Next();
    const CNValue* positions = args.Next();
    if (IsWord(word, u"all")) {
        grid.SetCellPropertyByTarget(CNPGridObject::kTargetAll, u"style", *styles, 0, 0, 0, 0);
        return;
    }
    const bool cols = IsWord(word, u"col");
    if (!cols && !IsWord(word, u"row")) return;
    std::vector<int32_t> lines;
    if (positions) {
        for (uint32_t i = 0; i < positions->GetElementCount(); ++i) {
            lines.push_back(util::TextOps::DoubleToLong(positions->GetNumber(i)));
        }
    } else {
        const int32_t count = cols ? grid.GetColCount() : grid.GetRowCount();
        for (int32_t i = 0; i < count; ++i) lines.push_back(i);
    }
    for (const int32_t line : lines) {
        for (uint32_t j = 0; j < styles->GetElementCount(); ++j) {
            const CNValue style(styles->GetText(j).view());
            const auto other = static_cast<int32_t>(j);
            const int32_t col = cols ? line : other;
            const int32_t row = cols ? other : line;
            grid.SetCellPropertyByTarget(CNPGridObject::kTargetCell, u"style", style, col, row, col, row);
        }
    }
}

// ---- Table 4: rows and columns.

template <bool Rows>
void AddLines(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    int32_t count = args.Int(1);
    // Adding never removes lines: a count below 1 adds one.
    if (count < 1) count = 1;
    const CNValue* data = args.Next();
    if (Rows) {
        grid.SetRowCount(grid.GetRowCount() + count);
        if (data && !grid.SetRowData(*data, grid.GetRowCount() - count, false)) Fail(result);
    } else {
        grid.SetColCount(grid.GetColCount() + count);
        if (data && !grid.SetColData(*data, grid.GetColCount() - count, false)) Fail(result);
    }
    grid.Invalidate(0);
}

template <bool Rows>
void InsertLines(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const int32_t at = args.Int();
    const int32_t count = args.Int(1);
    const CNValue* data = args.Next();
    if (count <= 0) return;
    if (!(Rows ? grid.InsertRows(at, count) : grid.InsertCols(at, count))) return Fail(result);
    if (data) {
        // New header lines go in before the given one, so the first new one lies count - 1 up.
        const int32_t target = at >= 0 ? at : at - count + 1;
        if (!(Rows ? grid.SetRowData(*data, target, false) : grid.SetColData(*data, target, false))) Fail(result);
    }
    grid.Invalidate(0);
}

template <bool Rows>
void DeleteLines(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const int32_t at = args.Int();
    const int32_t count = args.Int(1);
    if (count <= 0) return;
    if (Rows ? grid.DeleteRows(at, count) : grid.DeleteCols(at, count)) {
        grid.Invalidate(0);
    } else {
        Fail(result);
    }
}

void Clear(CNPGridObject& grid, MethodArgs&, CNValue&) {
    grid.StopEdit();
    ClearRowAndColFilters(grid);
    grid.SetColCount(0);
    grid.SetRowCount(0);
}

// ---- Table 5: searching.

template <bool AlongRow>
void FindData(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const String mode = args.Text();
    const int32_t line = args.Int();
    const String text = args.Text();
    CNValue* variable = args.Next();
    static constexpr std::array<std::u16string_view, 3> kSingle{u"compare", u"compare_nocase", u"find"};
    static constexpr std::array<std::u16string_view, 3> kAll{u"compare_all", u"compare_nocase_all", u"find_all"};
    for (size_t kind = 0; kind < kSingle.size(); ++kind) {
        if (IsWord(mode, kSingle[kind])) {
            const int32_t start = args.Int(0);
            int32_t found = 0;
            const bool hit = AlongRow ? grid.FindRowData(static_cast<int32_t>(kind), line, start, text.view(), found)
                                      : grid.FindColData(static_cast<int32_t>(kind), line, start, text.view(), found);
            if (!hit) return Fail(result);
            variable->SetNumber(found);
            return;
        }
        if (IsWord(mode, kAll[kind])) {
            const bool hit = AlongRow ? grid.FindAllRowData(static_cast<int32_t>(kind), line, text.view(), *variable)
                                      : grid.FindAllColData(static_cast<int32_t>(kind), line, text.view(), *variable);
            if (!hit) Fail(result);
            return;
        }
    }
    Fail(result);
}

// ---- Table 6: selection and editing.

void StopEdit(CNPGridObject& grid, MethodArgs&, CNValue&) { grid.StopEdit(); }

void IsSelectedRow(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    result.SetNumber(grid.IsSelectedRow(args.Int()) ? 1 : 0);
}

void IsSelectedCol(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    result.SetNumber(grid.IsSelectedCol(args.Int()) ? 1 : 0);
}

void IsSelectedCell(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const int32_t col = args.Int();
    const int32_t row = args.Int();
    result.SetNumber(grid.IsSelectedCell(col, row) ? 1 : 0);
}

void PutNumber(CNValue* variable, int32_t number) {
    if (variable) variable->SetNumber(number);
}

void GetSelectedRow(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    PutNumber(args.Next(), grid.GetSelectedFirstRow());
    PutNumber(args.Next(), grid.GetSelectedLastRow());
    result.SetNumber(grid.GetCursorRow());
}

void GetSelectedCol(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    PutNumber(args.Next(), grid.GetSelectedFirstCol());
    PutNumber(args.Next(), grid.GetSelectedLastCol());
    result.SetNumber(grid.GetCursorCol());
}

void GetSelectedRows(CNPGridObject& grid, MethodArgs&, CNValue& result) { grid.GetSelectedRows(result); }

void GetSelectedCols(CNPGridObject& grid, MethodArgs&, CNValue& result) { grid.GetSelectedCols(result); }

void GetSelectedCell(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    PutNumber(args.Next(), grid.GetSelectedFirstCol());
    PutNumber(args.Next(), grid.GetSelectedFirstRow());
    PutNumber(args.Next(), grid.GetSelectedLastCol());
    PutNumber(args.Next(), grid.GetSelectedLastRow());
}

void SelectCell(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    const int32_t col = args.Int();
    const int32_t row = args.Int();
    const int32_t col2 = args.Int(col);
    const int32_t row2 = args.Int(row);
    if (grid.SelectCell(col, row, col2, row2, -1, -1)) grid.Invalidate(0);
}

void ClearSelection(CNPGridObject& grid, MethodArgs&, CNValue&) {
    if (grid.ClearSelection()) grid.Invalidate(0);
}

// ---- Table 7: grid lines, clipboard, files and table data.

void SetGridLine(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    const int32_t col1 = args.Int();
    const int32_t row1 = args.Int();
    const int32_t col2 = args.Int();
    const int32_t row2 = args.Int();
    const uint8_t left = args.Byte();
    const uint8_t top = args.Byte();
    const uint8_t right = args.Byte();
    const uint8_t bottom = args.Byte();
    const uint8_t innerHorizontal = args.Byte(0);
    const uint8_t innerVertical = args.Byte(0);
    grid.SetGridLine(col1, row1, col2, row2, left, top, right, bottom, innerHorizontal, innerVertical);
}

bool HasDataCells(const CNPGridObject& grid) { return grid.GetColCount() > 0 && grid.GetRowCount() > 0; }

enum class RangeAction { Copy, Cut, Clear };

template <RangeAction Action>
void RangeMethod(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    if (!HasDataCells(grid)) return;
    const String word = args.Text();
    CNPGridObject::CRanges ranges;
    if (!grid.GetRangesFromWords(word.view(), args.Rest(), ranges)) return Fail(result);
    if (Action == RangeAction::Clear) {
        grid.ClearDataInRanges(ranges, args.Bool(true));
    } else {
        grid.CopySelection(ranges);
        if (Action == RangeAction::Cut) grid.ClearDataInRanges(ranges, true);
    }
    if (Action != RangeAction::Copy) grid.Invalidate(0);
}

void Paste(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    if (!HasDataCells(grid)) return;
    const String word = args.Text();
    if (IsWord(word, u"cell")) {
        const int32_t col = args.Int(-1);
        const int32_t row = args.Int(-1);
        grid.Paste(col, row);
    } else if (IsWord(word, u"cursor")) {
        grid.Paste(grid.GetCursorCol(), grid.GetCursorRow());
    } else {
        return Fail(result);
    }
    grid.Invalidate(0);
}

String ResolvePath(CNPGridObject& grid, const String& path) {
    CNPViewConnectionPoint* view = grid.GetView();
    return view ? view->ResolveFilePath(path.view(), 0) : path;
}

// A file to write need not be there yet: the project's path rule alone, not the lookup of a file
// to read (which answers nothing for a missing one).
String ResolveSavePath(CNPGridObject& grid, const String& path) {
    CNPViewConnectionPoint* view = grid.GetView();
    if (!view) return path;
    const String resolved = view->GetProjectFilePath(path.view());
    return resolved.IsEmpty() ? path : resolved;
}

void SaveCsvFile(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const String path = ResolveSavePath(grid, args.Text());
    const bool headerCols = args.Bool(false);
    const bool headerRows = args.Bool(false);
    const bool quoteAll = args.Bool(false);
    const String separator = args.Text(u",");
    const bool displayed = args.Bool(false);
    const char16_t sep = separator.IsEmpty() ? 0 : separator.GetAt(0);
    if (!grid.SaveCsvFile(path, headerCols, headerRows, quoteAll, sep, displayed)) Fail(result);
}

void LoadCsvFile(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const String path = ResolvePath(grid, args.Text());
    const bool fitCols = args.Bool(true);
    const bool fitRows = args.Bool(true);
    const int32_t headerCols = args.Int(-1);
    const int32_t headerRows = args.Int(-1);
    if (grid.LoadCsvFile(path, fitCols, fitRows, headerCols, headerRows)) {
        grid.Invalidate(0);
    } else {
        Fail(result);
    }
}

void SetTableData(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const CNValue* data = args.Next();
    const int32_t col = args.Int(0);
    const int32_t row = args.Int(0);
    const bool resize = args.Bool(true);
    if (grid.SetTableData(*data, col, row, resize)) {
        grid.Invalidate(0);
    } else {
        Fail(result);
    }
}

void GetTableData(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    CNValue* variable = args.Next();
    const String word = args.Text();
    variable->Clear();
    CNPGridObject::CRanges ranges;
    if (!grid.GetRangesFromWords(word.view(), args.Rest(), ranges) || !grid.GetRangeData(*variable, ranges)) {
        Fail(result);
    }
}

template <bool Row>
void SetLineData(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const int32_t line = args.Int();
    const CNValue* data = args.Next();
    const bool resize = args.Bool(true);
    if (Row ? grid.SetRowData(*data, line, resize) : grid.SetColData(*data, line, resize)) {
        grid.Invalidate(0);
    } else {
        Fail(result);
    }
}

// ---- Table 8: row and column records, merging.

CNPGridObject::CCell* RecordOf(CNPGridObject& grid, bool col, int32_t index) {
    if (col) return grid.GetColInfo(index);
    return grid.GetRowInfo(index);
}

template <bool Col>
void GetParam(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const CNPGridObject::CCell* record = RecordOf(grid, Col, args.Int());
    result.SetString(record ? record->GetText().view() : std::u16string_view());
}

template <bool Col>
void SetParam(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    CNPGridObject::CCell* record = RecordOf(grid, Col, args.Int());
    const String text = args.Text();
    if (record) record->SetText(text.view());
}

template <bool Col>
void GetLineProperty(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const CNPGridObject::CCell* record = RecordOf(grid, Col, args.Int());
    const String name = args.Text();
    CNValue* variable = args.Next();
    if (!record) return Fail(result);
    if (!record->GetProperty(name.view(), *variable)) {
        variable->SetString(u"");
        Fail(result);
    }
}

template <bool Col>
void SetLineProperty(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const int32_t first = args.Int();
    const String name = args.Text();
    const CNValue* values = args.Next();
    bool ok = true;
    for (uint32_t i = 0; i < values->GetElementCount(); ++i) {
        CNPGridObject::CCell* record = RecordOf(grid, Col, first + static_cast<int32_t>(i));
        if (!record) continue;
        CNValue one(*values->GetElement(i));
        if (!record->SetProperty(name.view(), one)) ok = false;
    }
    grid.Invalidate(0);
    result.SetBool(ok ? 1 : 0);
}

void MergeCells(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    const int32_t col1 = args.Int();
    const int32_t row1 = args.Int();
    const int32_t col2 = args.Int();
    const int32_t row2 = args.Int();
    if (!grid.MergeCells(col1, row1, col2, row2)) Fail(result);
}

void UnmergeCells(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    const int32_t col = args.Int();
    const int32_t row = args.Int();
    grid.ReleaseMerge(grid.GetCell(col, row), col, row);
}

// ---- Table 10: test filler, scrolling and printing.

void Test(CNPGridObject& grid, MethodArgs&, CNValue&) {
    grid.SetColCount(10);
    grid.SetRowCount(10000);
    for (int32_t col = -1; col <= 9; ++col) {
        for (int32_t row = -1; row <= 9999; ++row) {
            grid.SetCellData(col, row, platform::Format(u"(%d,%d)", col, row).view());
        }
    }
    grid.SetCellTypeByTarget(CNPGridObject::kTargetAll, u"edit", 0, 0, 0, 0, nullptr);
    grid.Invalidate(0);
}

void ScrollCell(CNPGridObject& grid, MethodArgs& args, CNValue&) {
    const String mode = args.Text();
    const int32_t number = args.Int(0);
    if (grid.ScrollCell(mode.view(), number)) grid.Invalidate(0);
}

void GetFirstVisibleCol(CNPGridObject& grid, MethodArgs&, CNValue& result) {
    result.SetNumber(grid.GetPaintState().leftCol);
}

void GetFirstVisibleRow(CNPGridObject& grid, MethodArgs&, CNValue& result) {
    result.SetNumber(grid.GetPaintState().topRow);
}

void Print(CNPGridObject& grid, MethodArgs& args, CNValue& result) {
    CNPGridObject::PRINTJOB job;
    job.title = args.TextOrEmpty();
    job.printer = args.Text();
    job.paper = args.Text(u"A4");
    job.orientation = args.Text(u"landscape");
    job.document = args.Text();
    job.footer = args.Text();
    job.width = args.Int(-1);
    job.height = args.Int(-1);
    job.currentViewOnly = args.Bool(false);
    job.pauseMs = args.UInt(0);
    if (!grid.PrintPages(job)) Fail(result);
}

// ---- The table.

constexpr GridMethodEntry kGridMethods[] = {
    {u"SetCellType", CountRule::AtLeast, 2, SetCellType},
    {u"SetCellProperty", CountRule::AtLeast, 2, SetCellProperty},
    {u"GetCellProperty", CountRule::AtLeast, 3, GetCellProperty},
    {u"GetData", CountRule::Exactly, 3, GetData},
    {u"SetData", CountRule::Exactly, 3, SetData},
    {u"GetColWidth", CountRule::Exactly, 1, GetSize<true>},
    {u"SetColWidth", CountRule::AtLeast, 2, SetSize<true>},
    {u"GetRowHeight", CountRule::Exactly, 1, GetSize<false>},
    {u"SetRowHeight", CountRule::AtLeast, 2, SetSize<false>},
    {u"AddStyle", CountRule::Any, 0, AddStyle},
    {u"ClearStyle", CountRule::Any, 0, ClearStyle},
    {u"SetDefaultStyle", CountRule::AtLeast, 2, SetDefaultStyle},
    {u"SetCellStyle", CountRule::AtLeast, 2, SetCellStyle},
    {u"AddRow", CountRule::Any, 0, AddLines<true>},
    {u"AddCol", CountRule::Any, 0, AddLines<false>},
    {u"InsertRow", CountRule::AtLeast, 1, InsertLines<true>},
    {u"InsertCol", CountRule::AtLeast, 1, InsertLines<false>},
    {u"DelRow", CountRule::AtLeast, 1, DeleteLines<true>},
    {u"DelCol", CountRule::AtLeast, 1, DeleteLines<false>},
    {u"Clear", CountRule::Any, 0, Clear},
    {u"FindRowData", CountRule::AtLeast, 4, FindData<true>},
    {u"FindColData", CountRule::AtLeast, 4, FindData<false>},
    {u"StopEdit", CountRule::Any, 0, StopEdit},
    {u"IsSelectedRow", CountRule::Exactly, 1, IsSelectedRow},
    {u"IsSelectedCol", CountRule::Exactly, 1, IsSelectedCol},
    {u"IsSelectedCell", CountRule::Exactly, 2, IsSelectedCell},
    {u"GetSelectedRow", CountRule::Any, 0, GetSelectedRow},
    {u"GetSelectedCol", CountRule::Any, 0, GetSelectedCol},
    {u"GetSelectedRows", CountRule::Any, 0, GetSelectedRows},
    {u"GetSelectedCols", CountRule::Any, 0, GetSelectedCols},
    {u"GetSelectedCell", CountRule::AtLeast, 2, GetSelectedCell},
    {u"SelectCell", CountRule::AtLeast, 2, SelectCell},
    {u"ClearSelection", CountRule::Any, 0, ClearSelection},
    {u"SetGridLine", CountRule::AtLeast, 8, SetGridLine},
    {u"Copy", CountRule::AtLeast, 1, RangeMethod<RangeAction::Copy>},
    {u"Cut", CountRule::AtLeast, 1, RangeMethod<RangeAction::Cut>},
    {u"ClearData", CountRule::AtLeast, 1, RangeMethod<RangeAction::Clear>},
    {u"Paste", CountRule::AtLeast, 1, Paste},
    {u"SaveCsvFile", CountRule::AtLeast, 1, SaveCsvFile},
    {u"LoadCsvFile", CountRule::AtLeast, 1, LoadCsvFile},
    {u"SetTableData", CountRule::AtLeast, 1, SetTableData},
    {u"GetTableData", CountRule::AtLeast, 2, GetTableData},
    {u"SetRowData", CountRule::AtLeast, 2, SetLineData<true>},
    {u"SetColData", CountRule::AtLeast, 2, SetLineData<false>},
    {u"GetColParam", CountRule::Exactly, 1, GetParam<true>},
    {u"SetColParam", CountRule::AtLeast, 2, SetParam<true>},
    {u"GetRowParam", CountRule::Exactly, 1, GetParam<false>},
    {u"SetRowParam", CountRule::AtLeast, 2, SetParam<false>},
    {u"GetColProperty", CountRule::Exactly, 3, GetLineProperty<true>},
    {u"SetColProperty", CountRule::Exactly, 3, SetLineProperty<true>},
    {u"GetRowProperty", CountRule::Exactly, 3, GetLineProperty<false>},
    {u"SetRowProperty", CountRule::Exactly, 3, SetLineProperty<false>},
    {u"MergeCells", CountRule::AtLeast, 4, MergeCells},
    {u"UnmergeCells", CountRule::AtLeast, 2, UnmergeCells},
    {u"Test", CountRule::Any, 0, Test},
    {u"ScrollCell", CountRule::AtLeast, 1, ScrollCell},
    {u"GetFirstVisibleCol", CountRule::Any, 0, GetFirstVisibleCol},
    {u"GetFirstVisibleRow", CountRule::Any, 0, GetFirstVisibleRow},
    {u"Print", CountRule::Any, 0, Print},
};
static_assert(std::size(kGridMethods) == 59, "the grid's methods outside the filter group");

// Both groups in one name map: index i < 59 is kGridMethods[i], the rest the filter group.
class GridMethodTable final : public SELECTMAP {
public:
    void Fill() override {
        if (!IsEmpty()) return;
        int32_t index = 0;
        for (const GridMethodEntry& entry : kGridMethods) Insert(entry.name, index++);
        for (const GridMethodEntry& entry : FilterMethodEntries()) Insert(entry.name, index++);
    }
};

GridMethodTable& GridMethods() {
    static GridMethodTable table;
    return table;
}

}  // namespace

core::ScriptMethodInfo ScriptMethodOf(const GridMethodEntry& entry) {
    core::ScriptMethodInfo info{entry.name};
    const uint8_t count = static_cast<uint8_t>(entry.count);
    switch (entry.rule) {
        case CountRule::Any:
            info.maxArguments = core::kAnyArgumentCount;
            break;
        case CountRule::AtLeast:
            info.minArguments = count;
            info.maxArguments = core::kAnyArgumentCount;
            break;
        case CountRule::Exactly:
            info.minArguments = info.maxArguments = count;
            break;
    }
    // Printing opens the printer's dialog; a table that is no table is shown in a message box.
    if (entry.handler == Print || entry.handler == SetTableData) info.run = core::ScriptMethodRun::Blocking;
    return info;
}

bool MeetsCountRule(const GridMethodEntry& entry, size_t count) {
    switch (entry.rule) {
        case CountRule::Any:
            return true;
        case CountRule::AtLeast:
            return count >= entry.count;
        case CountRule::Exactly:
            return count == entry.count;
    }
    return false;
}

int32_t GridMethodCount() { return static_cast<int32_t>(std::size(kGridMethods) + FilterMethodEntries().size()); }

}  // namespace grids::detail

void CNPGridObject::ListScriptMethods(core::ScriptMethodList& methods) {
    using namespace grids::detail;
    CNPScrollableObject::ListScriptMethods(methods);
    for (const GridMethodEntry& entry : kGridMethods) core::AddScriptMethods(methods, {ScriptMethodOf(entry)});
    if (AreHeaderCellTypesAllowed())
        for (const GridMethodEntry& entry : FilterMethodEntries())
            core::AddScriptMethods(methods, {ScriptMethodOf(entry)});
}

bool CNPGridObject::TakesMethodFirst(std::u16string_view method) const {
    return grids::detail::GridMethods().Find(method) >= 0 || CNPScrollableObject::TakesMethodFirst(method);
}

bool CNPGridObject::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    using namespace grids::detail;
    const int32_t id = GridMethods().Find(method);
    const std::span<const GridMethodEntry> filters = FilterMethodEntries();
    const GridMethodEntry* entry = nullptr;
    if (id >= 0 && static_cast<size_t>(id) < std::size(kGridMethods)) {
        entry = &kGridMethods[id];
    } else if (id >= 0 && AreHeaderCellTypesAllowed()) {
        // The filter group answers only where header cell types are allowed.
        entry = &filters[static_cast<size_t>(id) - std::size(kGridMethods)];
    }
    if (!entry) return CNPScrollableObject::CallMethod(method, arguments, result);
    if (!MeetsCountRule(*entry, arguments.size())) return false;
    base::ScopedRef hold(this);
    MethodArgs args(arguments);
    entry->handler(*this, args, result);
    return true;
}
