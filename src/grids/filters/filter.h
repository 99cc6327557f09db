// The row and column filters of a grid: the visible list that maps display positions to data
// rows (columns), the base, field, search and sort filters over it, paging, and the filter text
// language (terms, their parsing and matching). The grid owns one filter of each kind.
// Not here: the script methods that call them or the drawing that reads the visible list.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "grids/grid_object.h"
#include "platform/file_time.h"
#include "platform/string.h"
#include "util/datetime_table_ops.h"

class CNValue;

class CNPGridObject::CFilter {
public:
    using DATETIMEFORMATTABLE = util::DateTimeTableOps::DATETIMEFORMATTABLE;

    // Term kinds, also the operation codes of a condition; 0 is "not set".
    static constexpr int32_t kExact = 1;
    static constexpr int32_t kGreater = 2;
    static constexpr int32_t kGreaterEqual = 3;
    static constexpr int32_t kLess = 4;
    static constexpr int32_t kLessEqual = 5;
    static constexpr int32_t kStartsWith = 6;
    static constexpr int32_t kEndsWith = 7;
    static constexpr int32_t kContains = 8;

    // Term flag bits.
    static constexpr int32_t kFlagOr = 1;
    static constexpr int32_t kFlagNot = 2;

    // States of a number or date-time reading.
    static constexpr int32_t kStateEmpty = 0;
    static constexpr int32_t kStateInvalid = 1;
    static constexpr int32_t kStateValid = 2;

    // Precision of a date-time reading.
    static constexpr int32_t kPrecisionDateTime = 0;
    static constexpr int32_t kPrecisionDate = 1;
    static constexpr int32_t kPrecisionTimeSeconds = 2;
    static constexpr int32_t kPrecisionTimeMinutes = 3;

    // Field data types (anything else is treated as text).
    static constexpr int32_t kTypeNumber = 1;
    static constexpr int32_t kTypeString = 2;
    static constexpr int32_t kTypeDateTime = 3;

    // One bound of a term: its text and that text read as a number and as a date-time.
    struct OPERAND {
        platform::String m_text;
        double m_number = 0.0;
        int32_t m_numberState = kStateInvalid;
        platform::FileTime m_time;
        int32_t m_timeState = kStateEmpty;
        int32_t m_precision = kPrecisionDateTime;
    };

    // One term of a filter text (one condition of a field filter). m_kind2 is 0, or kLess /
    // kLessEqual for the upper bound of a two-bound range (m_second).
    struct TERM {
        int32_t m_field = 0;
        int32_t m_flags = 0;
        bool m_caseSensitive = false;  // only for a quoted exact value
        int32_t m_kind = 0;
        OPERAND m_first;
        int32_t m_kind2 = 0;
        OPERAND m_second;
    };
    using TERMS = std::vector<TERM>;

    // The text of one search field for one item, with how the field reads it.
    struct FIELDTEXT {
        platform::String m_text;
        int32_t m_dataType = 0;
        platform::String m_dateTimeFormat;
    };

    explicit CFilter(CNPGridObject* grid) : m_grid(grid) {}
    // Virtual for safety when a holder deletes through the base; the filters hold no resources.
    virtual ~CFilter() = default;
    // Copies lists, search terms, flags, paging and the dirty flag; the owner grid stays.
    CFilter& operator=(const CFilter& other);
    CFilter(const CFilter&) = delete;

    // ---- Operations the two kinds answer differently (items = rows for the row filter).

    // False while a merged block spans several items.
    virtual bool CanFilter() = 0;
    // The cell text of an item in a field; empty when there is no cell.
    virtual void GetItemText(int32_t field, int32_t item, platform::String& text) = 0;
    // Data items (rows or columns); 0 for an empty grid.
    virtual int32_t GetItemCount() = 0;
    // Data fields (columns or rows); 0 for an empty grid.
    virtual int32_t GetFieldCount() = 0;
    // The record of a field (header fields negative); null when it has none.
    virtual CCellInfoBase* GetFieldInfo(int32_t field) = 0;
    // Marked field records lose the mark, unmarked ones get SortState 0 (header fields too).
    virtual void ResetUnmarkedSortStates() = 0;
    // Empties every field's conditions and resets the header filter cells of the fields.
    virtual void ResetFieldConditions() = 0;
    // Whether header count + n + 1 lies inside the store's rows (columns); false outside.
    virtual bool IsValidItem(int32_t n) = 0;
    // Every header filter cell of the field gets the text and the cross or search mark.
    virtual void SetHeaderFilterText(int32_t field, std::u16string_view text) = 0;
    // Scrolls the grid back to its first data row (column).
    virtual void ScrollToStart() = 0;
    // The header items shown before the data (header rows or columns); 0 without headers.
    virtual int32_t GetHeaderCount() = 0;
    // The grid's item count (GetRowCount or GetColCount) with or without the headers.
    virtual int32_t GetGridItemCount(bool withHeaders) = 0;
    // Hook of a cleared search; nothing in both kinds.
    virtual void OnClearSearch() {}

    // ---- Counts and mapping.

    // Base list length while the base filter is active, else GetItemCount.
    int32_t GetBaseCount();
    // Visible list length (plus the headers when asked) while filtering, else the grid's count.
    int32_t GetFilteredCount(bool withHeaders);
    // Items shown on the current page (all filtered items without paging; none on a page past
    // the last one), headers when asked.
    int32_t GetDisplayCount(bool withHeaders);
    // The data item at a display position of the current page; a negative position unchanged.
    // A position at or past GetDisplayCount gives the mapped index unchecked (-1 past the list).
    int32_t DisplayToItem(int32_t position) const;
    // The index itself without the base filter, else the base list's entry (-1 past the list).
    int32_t MapBaseIndex(int32_t index) const;
    // True while filtering and the visible list is empty.
    bool IsDisplayEmpty() const { return IsFiltering() && m_display.empty(); }

    // ---- State readers.

    bool IsFiltering() const { return m_baseActive || m_fieldActive || m_searchActive || m_sortActive; }
    bool IsRestricting() const { return m_baseActive || m_fieldActive || m_searchActive; }
    bool IsPaging() const { return m_pageSize > 0; }
    // Filtering or paging.
    bool IsActive() const { return IsFiltering() || IsPaging(); }
    bool IsBaseActive() const { return m_baseActive; }
    bool IsFieldActive() const { return m_fieldActive; }
    bool IsSearchActive() const { return m_searchActive; }
    bool IsSortActive() const { return m_sortActive; }
    bool IsDirty() const { return m_dirty; }
    // Marks the visible list stale after items were inserted or deleted.
    void SetDirty() { m_dirty = true; }
    int32_t GetPageSize() const { return m_pageSize; }
    // The current page, from 0.
    int32_t GetPage() const { return m_page; }
    // 0 without paging, else the filtered count (no headers) over the page size, rounded up.
    int32_t GetPageCount();
    const std::vector<int32_t>& GetDisplay() const { return m_display; }
    const std::vector<int32_t>& GetBase() const { return m_base; }
    const std::vector<int32_t>& GetSortFields() const { return m_sortFields; }
    const TERMS& GetSearchTerms() const { return m_searchTerms; }
    CNPGridObject* GetGrid() const { return m_grid; }

    // ---- Filter setters (1 done, 0 refused and nothing changed). Values may be null.

    // Shows the valid items named by the value, in order, duplicates kept. 0 when !CanFilter.
    int SetBaseFilter(const CNValue* items);
    // 0 when the base filter is not active.
    int ClearBaseFilter(bool refresh);
    // Sets or clears the conditions of the named fields (all fields when none are named).
    // 0 when !CanFilter.
    int SetFieldFilter(const CNValue* fields, const CNValue* dataTypes, const CNValue* conditions, bool keep,
                       bool updateHeaders);
    // 0 when the field filter is not active; the fields keep their conditions.
    int ClearFieldFilter(bool refresh);
    // Looks the text up in the named fields (else the fields enabled for search). 0 when !CanFilter.
    int SetSearchFilter(const CNValue* fields, std::u16string_view text);
    // 0 when the search filter is not active; the terms stay stored.
    int ClearSearchFilter(bool refresh);
    // Steps or sets the sort state of the named fields and sorts. 0 when !CanFilter or no field.
    int SetSortFilter(const CNValue* fields, const CNValue* modes, const CNValue* dataTypes, bool keep);
    // The one-field form of the header buttons; the selection stays. 0 when !CanFilter or no record.
    int SetSortFromHeader(int32_t field, int32_t mode, int32_t dataType, bool keep);
    // 0 when the sort is not active; SortStates stay.
    int ClearSortFilter(bool refresh);
    // Ends every filter (the page size stays) without refreshing.
    void ClearAll();
    // Rebuild, sort without activation, clear dirty.
    void Refresh();
    // 0 when !CanFilter or size < 0; a new size returns to page 0 and resets the view.
    int SetPaging(int32_t size);
    // 0 without paging or for a page outside 0 .. GetPageCount() - 1.
    int SetPage(int32_t page);

    // ---- Sort fields.

    // fields: the sort key fields as numbers; orders (when given): "NONE", "ASCENDING" or
    // "DESCENDING" per field. Both emptied when there are none.
    void GetSortTargetFields(CNValue& fields, CNValue* orders);
    // Every field record from the first header one: ResetSortState (SortKeep cleared, else NONE).
    void ResetSortStates();
    // After count fields from first were deleted: keys among them leave, later keys move down.
    void FixSortFieldsOnDelete(int32_t first, int32_t count);
    // After count fields were inserted at position at: keys at or after it move up.
    void FixSortFieldsOnInsert(int32_t at, int32_t count);

    // ---- The steps of a filter run (public for the grid's own passes).

    // Clears the selection and scrolls back to the start.
    void ResetView();
    // Only with a field or search filter: the visible list = the base items that pass; page 0.
    void Rebuild();
    // With activate sets sort active; while active sorts the visible list; page 0.
    void Sort(bool activate);
    // True when item a goes before item b by the sort fields.
    bool CompareItems(int32_t a, int32_t b);
    // Whether the item passes every field that has conditions.
    bool FieldPasses(int32_t item);
    // Whether the item passes the search over the fields with the search flag.
    bool SearchPasses(int32_t item);

    // ---- The filter text language (pure functions; a null table reads no date-time).

    // Splits at blanks; a double quote runs to the next one, blanks inside do not split. An
    // unclosed quote drops the word being read and ends the split. Empty text: no words.
    static std::vector<platform::String> SplitFilterWords(std::u16string_view text);
    // Replaces target by the terms of the text ("or" / "not" flag the next term). Blank text: none.
    static void ParseFilterText(TERMS& target, std::u16string_view text, std::u16string_view dateTimeFormat,
                                DATETIMEFORMATTABLE* table);
    // One term from one word (null, quoted, *x, x*, ranges, else contains); never fails.
    static TERM MakeTerm(std::u16string_view word, int32_t flags, std::u16string_view dateTimeFormat,
                         DATETIMEFORMATTABLE* table);
    // MakeTerm for a condition of a field; always 1.
    static int ParseCondition(std::u16string_view text, int32_t field, std::u16string_view dateTimeFormat,
                              DATETIMEFORMATTABLE* table, TERM& out);

    // A non-empty text made only of digits, '.', '-' and ','.
    static bool IsNumberText(std::u16string_view text);
    // Empty: state 0 and the largest double; not IsNumberText: state 1 and 0; else state 2 and
    // the leading numeric part ("1,5" reads 1).
    static void ParseNumber(std::u16string_view text, double& number, int32_t& state);
    // Empty: state 0, time 0. The shape of the text chooses the format part and the precision;
    // read: state 2; unreadable (or no table): state 1, time 0.
    static void ParseDateTime(std::u16string_view text, platform::FileTime& time, int32_t& state, int32_t& precision,
                              std::u16string_view formatName, DATETIMEFORMATTABLE* table);
    // At least two characters, quotes first and last, no other quote before the last.
    static bool IsQuotedText(std::u16string_view text);
    // Removes a leading and trailing quote when the text begins and ends with one.
    static void StripQuotes(platform::String& text);

    // An empty value matches only an empty text; else equality (exact) or containment.
    static bool TextEquals(std::u16string_view text, std::u16string_view value, bool caseSensitive, bool exact);
    // One bound against a text field's cell; false for an unknown kind.
    static bool MatchTextTerm(int32_t kind, std::u16string_view cellText, const OPERAND& bound, bool caseSensitive);
    // One bound against a number field's cell (cell read by ParseNumber); false for an unknown kind.
    static bool MatchNumberTerm(int32_t kind, std::u16string_view cellText, double cellNumber, int32_t cellState,
                                const OPERAND& bound);
    // One bound against a date-time field's cell (cell read by ParseDateTime); false for an unknown kind.
    static bool MatchDateTimeTerm(int32_t kind, std::u16string_view cellText, platform::FileTime cellTime,
                                  int32_t cellState, int32_t cellPrecision, const OPERAND& bound);
    // Whether the term's bound(s) hold for the text; NOT not applied.
    static bool MatchTerm(const TERM& term, std::u16string_view cellText, int32_t dataType,
                          std::u16string_view dateTimeFormat, DATETIMEFORMATTABLE* table);
    // MatchTerm inverted for a NOT term.
    static bool TermHolds(const TERM& term, std::u16string_view cellText, int32_t dataType,
                          std::u16string_view dateTimeFormat, DATETIMEFORMATTABLE* table);
    // Some OR term holds; false without OR terms.
    static bool AnyOrTermHolds(const TERMS& terms, std::u16string_view cellText, int32_t dataType,
                               std::u16string_view dateTimeFormat, DATETIMEFORMATTABLE* table);
    // Every term without OR holds; true when there is none.
    static bool AllAndTermsHold(const TERMS& terms, std::u16string_view cellText, int32_t dataType,
                                std::u16string_view dateTimeFormat, DATETIMEFORMATTABLE* table);
    // The field-condition rule: AnyOrTermHolds or AllAndTermsHold. Empty list: true.
    static bool MatchConditions(const TERMS& terms, std::u16string_view cellText, int32_t dataType,
                                std::u16string_view dateTimeFormat, DATETIMEFORMATTABLE* table);
    // No plain term (neither OR nor NOT) but at least one NOT term without OR.
    static bool HasOnlyNotTerms(const TERMS& terms);
    // The search rule for one item over its search fields' texts. No terms: false.
    static bool MatchSearch(const TERMS& terms, const std::vector<FIELDTEXT>& fields, DATETIMEFORMATTABLE* table);

    // ---- Helpers for the script argument values of the filter methods.

    // Element (index modulo count) as text; the default for a null or empty list.
    static platform::String GetListText(const CNValue* list, int32_t index, std::u16string_view defaultText);
    // The list has elements and element (index modulo count) is not none.
    static bool IsListElementSet(const CNValue* list, int32_t index);
    // The value has elements and its first element reads as a non-empty text.
    static bool HasText(const CNValue* value);

protected:
    // The grid's date-time format table (through its view); null without one.
    DATETIMEFORMATTABLE* GetFormatTable() const;
    // The visible list = the base list while the base filter is active, else empty; page 0.
    void ResetVisibleToBase();
    // Rebuild with a field filter in force (the search too when active).
    void ApplyFieldFilter() { Rebuild(); }
    // Rebuild with a search in force (the field filter too when active).
    void ApplySearchFilter() { Rebuild(); }
    // Marks the sort-list fields whose SortState is not 0.
    void MarkSortFields();
    // The sort step of one field shared by both sort setters; true when the field was marked.
    bool SortOneField(int32_t field, int32_t mode, int32_t dataType, bool keep);
    // The steps after the fields of a sort setter were handled: unmarked states reset, then
    // sort, or end the sort when no field stayed marked.
    void FinishSortRun();
    // Empties every field's conditions and resets its header filter cells.
    void ClearEveryFieldCondition();
    // The first field with a record (minus the header fields' count); 0 without headers.
    int32_t GetFirstField();

    CNPGridObject* m_grid;           // the owner, not owned
    std::vector<int32_t> m_display;  // visible list: items in display order
    std::vector<int32_t> m_base;     // base filter items, in the order given
    bool m_baseActive = false;
    bool m_fieldActive = false;
    TERMS m_searchTerms;
    bool m_searchActive = false;
    bool m_sortActive = false;
    int32_t m_pageSize = 0;  // 0: no paging
    int32_t m_page = 0;
    bool m_dirty = false;               // items inserted or deleted since the last rebuild
    std::vector<int32_t> m_sortFields;  // first = highest priority
};

// Items are the data rows, fields the data columns.
class CNPGridObject::CFilterRow : public CNPGridObject::CFilter {
public:
    explicit CFilterRow(CNPGridObject* grid) : CFilter(grid) {}
    CFilterRow& operator=(const CFilterRow& other) {
        CFilter::operator=(other);
        return *this;
    }

    bool CanFilter() override;
    void GetItemText(int32_t field, int32_t item, platform::String& text) override;
    int32_t GetItemCount() override;
    int32_t GetFieldCount() override;
    CCellInfoBase* GetFieldInfo(int32_t field) override;
    void ResetUnmarkedSortStates() override;
    void ResetFieldConditions() override;
    bool IsValidItem(int32_t n) override;
    void SetHeaderFilterText(int32_t field, std::u16string_view text) override;
    void ScrollToStart() override;
    int32_t GetHeaderCount() override;
    int32_t GetGridItemCount(bool withHeaders) override;
};

// Items are the data columns, fields the data rows.
class CNPGridObject::CFilterCol : public CNPGridObject::CFilter {
public:
    explicit CFilterCol(CNPGridObject* grid) : CFilter(grid) {}
    CFilterCol& operator=(const CFilterCol& other) {
        CFilter::operator=(other);
        return *this;
    }

    bool CanFilter() override;
    void GetItemText(int32_t field, int32_t item, platform::String& text) override;
    int32_t GetItemCount() override;
    int32_t GetFieldCount() override;
    CCellInfoBase* GetFieldInfo(int32_t field) override;
    void ResetUnmarkedSortStates() override;
    void ResetFieldConditions() override;
    bool IsValidItem(int32_t n) override;
    void SetHeaderFilterText(int32_t field, std::u16string_view text) override;
    void ScrollToStart() override;
    int32_t GetHeaderCount() override;
    int32_t GetGridItemCount(bool withHeaders) override;
};
