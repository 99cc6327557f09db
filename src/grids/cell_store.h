// The grid's cell store: the cell record (text, border lines, merge record, own cell type), its
// data and header kinds, the row, column and whole-grid info records, and the rectangular store
// of cell pointers with its info row 0 and info column 0.
// Not here: grid coordinates (grid_object.h maps them), rows/merges logic (grid_object_rows.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "grids/celltypes/cell_type.h"
#include "grids/filters/filter.h"
#include "grids/grid_object.h"
#include "platform/string.h"

class CNValue;

class CNPGridObject::CCell {
public:
    // The class of a cell, so callers test a tag instead of casting.
    enum class Kind : int32_t { Normal, Header, RowInfo, ColInfo, TotalInfo };

    // Line bits: two per side, value 1 / value 2.
    static constexpr uint8_t kLeft1 = 0x01, kLeft2 = 0x10;
    static constexpr uint8_t kRight1 = 0x02, kRight2 = 0x20;
    static constexpr uint8_t kTop1 = 0x04, kTop2 = 0x40;
    static constexpr uint8_t kBottom1 = 0x08, kBottom2 = 0x80;
    static constexpr uint8_t kDefaultLines = 15;

    enum class Side : int32_t { Left, Right, Top, Bottom };

    CCell() = default;
    CCell(const CCell&) = delete;
    CCell& operator=(const CCell&) = delete;
    // Frees the cell type and the merge record with the cell.
    virtual ~CCell();

    virtual Kind GetKind() const = 0;
    bool IsInfoRecord() const { return GetKind() >= Kind::RowInfo; }

    // The own type; null when the type comes from the records.
    CCellType* GetCellType() const { return m_type.get(); }
    // Destroys the previous type and keeps the new one (may be null).
    void SetCellType(std::unique_ptr<CCellType> type);
    // A new cell of the same class with text, lines and a clone of the type; never merged.
    virtual std::unique_ptr<CCell> Clone(CNPGridObject* grid) const = 0;
    // Text, lines and a clone of the source's type (none when it has none); the merge stays.
    void Assign(const CCell& source, CNPGridObject* grid);

    // "RightLine", "BottomLine" (exact); false for other names.
    virtual bool SetProperty(std::u16string_view name, const CNValue& value);
    virtual bool GetProperty(std::u16string_view name, CNValue& value) const;

    const platform::String& GetText() const { return m_text; }
    void SetText(std::u16string_view text) { m_text = platform::String(text); }
    uint8_t GetLines() const { return m_lines; }
    void SetLines(uint8_t lines) { m_lines = lines; }
    // 0 none, 1 the low bit, 2 the high bit of the side.
    int32_t GetLine(Side side) const;
    // 0, 1 or 2; any other value changes nothing.
    void SetLine(Side side, int32_t value);

    // Null while the cell is not in a merged block.
    MERGE* GetMerge() const { return m_merge.get(); }
    void SetMerge(std::unique_ptr<MERGE> merge) { m_merge = std::move(merge); }
    void ClearMerge() { m_merge.reset(); }
    // The block's last column (row) for the cell at col (row); the index itself when unmerged.
    int32_t GetMergeLastCol(int32_t col) const;
    int32_t GetMergeLastRow(int32_t row) const;

protected:
    // Copies text, lines and a clone of the type into a new cell of the caller's class.
    void CopyBaseInto(CCell& target, CNPGridObject* grid) const;

    platform::String m_text;
    std::unique_ptr<MERGE> m_merge;
    uint8_t m_lines = kDefaultLines;
    std::unique_ptr<CCellType> m_type;
};

// A data cell.
class CNPGridObject::CCellNormal : public CNPGridObject::CCell {
public:
    Kind GetKind() const override { return Kind::Normal; }
    std::unique_ptr<CCell> Clone(CNPGridObject* grid) const override;
};

// A cell in a header row or header column.
class CNPGridObject::CCellHeader : public CNPGridObject::CCell {
public:
    Kind GetKind() const override { return Kind::Header; }
    std::unique_ptr<CCell> Clone(CNPGridObject* grid) const override;
};

// The defaults, data type, filter and sort settings of a row, a column or the whole grid.
class CNPGridObject::CCellInfoBase : public CNPGridObject::CCell {
public:
    // Sort states; the step actions of StepSortState.
    static constexpr int32_t kSortNone = 0;
    static constexpr int32_t kSortAscending = 1;
    static constexpr int32_t kSortDescending = 2;
    static constexpr int32_t kStepTwoState = 3;
    static constexpr int32_t kStepThreeState = 4;
    static constexpr int32_t kDataTypeUnset = 6;
    static constexpr const char16_t* kSortStateChoices = u"NONE,ASCENDING,DESCENDING";

    // The cell's names, then "DefaultStyle", "DataType", "DateTimeFormat", the three
    // "Enabled...Filter" switches and "SortState" (exact); false for other names.
    bool SetProperty(std::u16string_view name, const CNValue& value) override;
    bool GetProperty(std::u16string_view name, CNValue& value) const override;

    bool IsSorted() const { return m_sortState != kSortNone; }
    void SetSortKeep(bool on) { m_sortKeep = on ? 1 : 0; }
    // Whether the field-filter conditions hold entries.
    bool HasFilterEntries() const { return !m_terms.empty(); }
    // 3 two-state step, 4 three-state step; any other value is stored as the state.
    void StepSortState(int32_t action);
    void SetSortState(int32_t mode) { StepSortState(mode); }
    // A kept state loses the mark and stays; otherwise the state becomes NONE.
    void ResetSortState();
    // "none", "number", "string", "datetime"; empty for any other value.
    static platform::String DataTypeText(int32_t dataType);

    platform::String m_defaultStyle;
    int32_t m_dataType = kDataTypeUnset;
    platform::String m_dateTimeFormat;
    int32_t m_enabledSearchFilter = 1;
    int32_t m_searchFlag = 0;
    CFilter::TERMS m_terms;  // the field-filter conditions
    platform::String m_filterText;
    int32_t m_enabledFieldFilter = 1;
    int32_t m_sortKeep = 0;
    int32_t m_sortState = kSortNone;
    int32_t m_enabledSortFilter = 1;

protected:
    // The record's text, lines and type clone into a fresh record; other fields stay initial.
    void CopyRecordInto(CCellInfoBase& target, CNPGridObject* grid) const { CopyBaseInto(target, grid); }
};

// A row's record: height (pixels at zoom 1) and a mark word the subclasses use.
class CNPGridObject::CCellRowInfo : public CNPGridObject::CCellInfoBase {
public:
    static constexpr double kDefaultHeight = 20.0;

    CCellRowInfo() = default;
    explicit CCellRowInfo(double height) : m_size(height) {}

    Kind GetKind() const override { return Kind::RowInfo; }
    std::unique_ptr<CCell> Clone(CNPGridObject* grid) const override;
    // The record's names, then "Height" (whole numbers); false for other names.
    bool SetProperty(std::u16string_view name, const CNValue& value) override;
    bool GetProperty(std::u16string_view name, CNValue& value) const override;

    double m_size = kDefaultHeight;
    uint32_t m_flags = 0;
};

// A column's record: width (pixels at zoom 1) and a mark word.
class CNPGridObject::CCellColInfo : public CNPGridObject::CCellInfoBase {
public:
    static constexpr double kDefaultWidth = 80.0;

    CCellColInfo() = default;
    explicit CCellColInfo(double width) : m_size(width) {}

    Kind GetKind() const override { return Kind::ColInfo; }
    std::unique_ptr<CCell> Clone(CNPGridObject* grid) const override;
    // The record's names, then "Width" (whole numbers); false for other names.
    bool SetProperty(std::u16string_view name, const CNValue& value) override;
    bool GetProperty(std::u16string_view name, CNValue& value) const override;

    double m_size = kDefaultWidth;
    uint32_t m_flags = 0;
};

// The whole grid's record at store (0, 0).
class CNPGridObject::CCellTotalInfo : public CNPGridObject::CCellInfoBase {
public:
    Kind GetKind() const override { return Kind::TotalInfo; }
    std::unique_ptr<CCell> Clone(CNPGridObject* grid) const override;
};

// The store interface; positions and counts are store indexes, the column first.
class CNPGridObject::CSheet {
public:
    virtual ~CSheet() = default;
    virtual int32_t GetRowCount() const = 0;
    virtual int32_t GetColCount() const = 0;
    virtual int32_t SetRowCount(int32_t count) = 0;
    virtual int32_t SetColCount(int32_t count) = 0;
    virtual CCell* GetCell(int32_t col, int32_t row) const = 0;
    virtual CCell* SetCell(int32_t col, int32_t row, CCell* cell) = 0;
    virtual int32_t AppendRows(int32_t count) = 0;
    virtual int32_t AppendCols(int32_t count) = 0;
    virtual int32_t InsertRows(int32_t at, int32_t count) = 0;
    virtual int32_t InsertCols(int32_t at, int32_t count) = 0;
    virtual int32_t DeleteRows(int32_t from, int32_t count) = 0;
    virtual int32_t DeleteCols(int32_t from, int32_t count) = 0;
    virtual void Clear() = 0;
};

// The rows of cell pointers; it owns every row and every cell in them.
class CNPGridObject::CSheetVector : public CNPGridObject::CSheet {
public:
    using Row = std::vector<CCell*>;

    CSheetVector() = default;
    CSheetVector(const CSheetVector&) = delete;
    CSheetVector& operator=(const CSheetVector&) = delete;
    ~CSheetVector() override;

    // Store rows; 0 when empty.
    int32_t GetRowCount() const override { return static_cast<int32_t>(m_rows.size()); }
    // Cells in store row 0; 0 without rows.
    int32_t GetColCount() const override;
    // Appends or deletes at the end; the new count (negative counts taken as 0).
    int32_t SetRowCount(int32_t count) override;
    int32_t SetColCount(int32_t count) override;
    // Null outside the store.
    CCell* GetCell(int32_t col, int32_t row) const override;
    // Outside the store: the given cell is deleted and the result is null (the store would
    // otherwise lose it); else the old cell is destroyed and the new one stored and returned.
    CCell* SetCell(int32_t col, int32_t row, CCell* cell) override;
    int32_t AppendRows(int32_t count) override { return InsertRows(GetRowCount(), count); }
    int32_t AppendCols(int32_t count) override { return InsertCols(GetColCount(), count); }
    // New rows (columns) past row (column) 0 get a record sized with the default; negative or
    // out-of-range positions and counts below 1 do nothing. The new row (column) count.
    int32_t InsertRows(int32_t at, int32_t count) override;
    int32_t InsertCols(int32_t at, int32_t count) override;
    // Destroys count rows (columns) from `from`, limited to the store; negative from does
    // nothing. The new row (column) count.
    int32_t DeleteRows(int32_t from, int32_t count) override;
    int32_t DeleteCols(int32_t from, int32_t count) override;
    void Clear() override;

    // The row list; null outside the store.
    Row* GetRow(int32_t row) const;
    bool IsValidRow(int32_t row) const { return row >= 0 && row < GetRowCount(); }
    bool IsValidCol(int32_t col) const { return col >= 0 && col < GetColCount(); }
    bool IsValidCell(int32_t col, int32_t row) const { return IsValidRow(row) && IsValidCol(col); }
    // True and the store index of the row list less offset; false when it is not in the store.
    bool FindRow(const Row* row, int32_t& index, int32_t offset = 0) const;

    double m_defaultRowHeight = CCellRowInfo::kDefaultHeight;
    double m_defaultColWidth = CCellColInfo::kDefaultWidth;

private:
    std::vector<std::unique_ptr<Row>> m_rows;
};
