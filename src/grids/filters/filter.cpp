// The grid filters' state and runs: base, field, search and sort filters over the visible
// list, the rebuild and the sort, paging and the sort-field bookkeeping.
// Not here: the filter text language (filter_terms.cpp) or the row/column specifics
// (filter_kinds.cpp).
#include "grids/filters/filter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>

#include "core/value.h"
#include "grids/cell_store.h"
#include "grids/celltypes/cell_type.h"
#include "objects/view_connection_point.h"
#include "platform/number_text.h"
#include "util/text_ops.h"

using Filter = CNPGridObject::CFilter;
using platform::String;

namespace {

int32_t ToField(const CNValue& value, uint32_t i) { return util::TextOps::DoubleToLong(value.GetNumber(i)); }

// "ascending" 1, "descending" 2, "sort2state" 3, "sort3state" 4, "none" 0, else 3.
int32_t ParseSortMode(const String& text) {
    if (text.EqualsNoCase(u"ascending")) return CNPGridObject::CCellInfoBase::kSortAscending;
    if (text.EqualsNoCase(u"descending")) return CNPGridObject::CCellInfoBase::kSortDescending;
    if (text.EqualsNoCase(u"sort3state")) return CNPGridObject::CCellInfoBase::kStepThreeState;
    if (text.EqualsNoCase(u"none")) return CNPGridObject::CCellInfoBase::kSortNone;
    return CNPGridObject::CCellInfoBase::kStepTwoState;
}

// One item's reading of one sort field, made once per sort so the order is consistent.
struct SortKey {
    bool empty = false;
    double number = 0.0;
    uint64_t ticks = 0;
    String text;
};

// A sort field with what the comparator needs of its record.
struct SortField {
    int32_t field = 0;
    int32_t dataType = 0;
    bool descending = false;
    String dateTimeFormat;
};

SortKey MakeKey(const SortField& field, const String& text, Filter::DATETIMEFORMATTABLE* table) {
    SortKey key;
    key.empty = text.IsEmpty();
    if (field.dataType == Filter::kTypeNumber) {
        if (key.empty) {
            // Empty cells come last in both directions.
            key.number = field.descending ? -DBL_MAX : DBL_MAX;
        } else {
            key.number = platform::ParseDouble(text).m_value;
            // A NaN would break the ordering the sort relies on.
            if (std::isnan(key.number)) key.number = 0.0;
        }
    } else if (field.dataType == Filter::kTypeDateTime) {
        if (!key.empty) {
            platform::FileTime time;
            int32_t state = 0;
            int32_t precision = 0;
            Filter::ParseDateTime(text, time, state, precision, field.dateTimeFormat, table);
            key.ticks = state == Filter::kStateValid ? time.ticks : 0;
        }
    } else {
        key.text = text;
    }
    return key;
}

// -1 a before b, 1 a after b, 0 undecided by this field.
int CompareKeys(const SortField& field, const SortKey& a, const SortKey& b) {
    if (field.dataType == Filter::kTypeNumber) {
        if (a.number == b.number) return 0;
        const bool less = a.number < b.number;
        return (field.descending ? !less : less) ? -1 : 1;
    }
    if (a.empty || b.empty) {
        if (a.empty && b.empty) return 0;
        return a.empty ? 1 : -1;
    }
    if (field.dataType == Filter::kTypeDateTime) {
        if (a.ticks == b.ticks) return 0;
        const bool less = a.ticks < b.ticks;
        return (field.descending ? !less : less) ? -1 : 1;
    }
    const int cmp = a.text.Compare(b.text);
    if (cmp == 0) return 0;
    return (field.descending ? cmp > 0 : cmp < 0) ? -1 : 1;
}

}  // namespace

Filter& Filter::operator=(const CFilter& other) {
    if (this == &other) return *this;
    m_display = other.m_display;
    m_sortFields = other.m_sortFields;
    m_base = other.m_base;
    m_searchTerms = other.m_searchTerms;
    m_baseActive = other.m_baseActive;
    m_fieldActive = other.m_fieldActive;
    m_searchActive = other.m_searchActive;
    m_sortActive = other.m_sortActive;
    m_pageSize = other.m_pageSize;
    m_page = other.m_page;
    m_dirty = other.m_dirty;
    return *this;
}

Filter::DATETIMEFORMATTABLE* Filter::GetFormatTable() const {
    if (!m_grid) return nullptr;
    if (DATETIMEFORMATTABLE* table = m_grid->GetDateTimeFormats()) return table;
    CNPViewConnectionPoint* view = m_grid->GetView();
    return view ? view->GetDateTimeFormats() : nullptr;
}

int32_t Filter::GetFirstField() {
    int32_t first = 0;
    while (GetFieldInfo(first - 1)) --first;
    return first;
}

void Filter::ClearEveryFieldCondition() {
    const int32_t fieldCount = GetFieldCount();
    for (int32_t f = GetFirstField(); f < fieldCount; ++f) {
        if (CCellInfoBase* info = GetFieldInfo(f)) info->m_terms.clear();
        SetHeaderFilterText(f, u"");
    }
}

// ---- Counts and mapping.

int32_t Filter::GetBaseCount() { return m_baseActive ? static_cast<int32_t>(m_base.size()) : GetItemCount(); }

int32_t Filter::GetFilteredCount(bool withHeaders) {
    if (!IsFiltering()) return GetGridItemCount(withHeaders);
    return static_cast<int32_t>(m_display.size()) + (withHeaders ? GetHeaderCount() : 0);
}

int32_t Filter::GetDisplayCount(bool withHeaders) {
    int32_t shown = GetFilteredCount(false);
    if (m_pageSize > 0) {
        // What is left from the page's first item, at most a page. A page past the end (items
        // deleted while it was shown) shows nothing rather than items that do not exist.
        const int64_t left = shown - static_cast<int64_t>(m_page) * m_pageSize;
        shown = static_cast<int32_t>(std::clamp<int64_t>(left, 0, m_pageSize));
    }
    return shown + (withHeaders ? GetHeaderCount() : 0);
}

int32_t Filter::DisplayToItem(int32_t position) const {
    if (position < 0) return position;
    const int64_t index = position + (m_pageSize >= 1 ? static_cast<int64_t>(m_page) * m_pageSize : 0);
    if (m_display.empty()) return static_cast<int32_t>(index);
    return index < static_cast<int64_t>(m_display.size()) ? m_display[static_cast<size_t>(index)] : -1;
}

int32_t Filter::MapBaseIndex(int32_t index) const {
    if (!m_baseActive) return index;
    return index >= 0 && index < static_cast<int32_t>(m_base.size()) ? m_base[static_cast<size_t>(index)] : -1;
}

int32_t Filter::GetPageCount() {
    if (m_pageSize <= 0) return 0;
    const int64_t n = GetFilteredCount(false);
    return static_cast<int32_t>((n + m_pageSize - 1) / m_pageSize);
}

// ---- Steps.

void Filter::ResetView() {
    if (!m_grid) return;
    m_grid->ClearSelection();
    ScrollToStart();
}

void Filter::ResetVisibleToBase() {
    if (m_baseActive) {
        m_display = m_base;
    } else {
        m_display.clear();
    }
    m_page = 0;
}

void Filter::Rebuild() {
    if (!m_fieldActive && !m_searchActive) return;
    ResetView();
    m_display.clear();
    DATETIMEFORMATTABLE* table = GetFormatTable();

    // Terms and field lists are gathered once per rebuild, never per item.
    std::vector<std::pair<int32_t, CCellInfoBase*>> conditionFields;
    std::vector<std::pair<int32_t, CCellInfoBase*>> searchFields;
    const int32_t fieldCount = GetFieldCount();
    for (int32_t f = GetFirstField(); f < fieldCount; ++f) {
        CCellInfoBase* info = GetFieldInfo(f);
        if (!info) continue;
        if (m_fieldActive && !info->m_terms.empty()) conditionFields.emplace_back(f, info);
        if (m_searchActive && info->m_searchFlag) searchFields.emplace_back(f, info);
    }

    std::vector<FIELDTEXT> texts(searchFields.size());
    for (size_t k = 0; k < searchFields.size(); ++k) {
        texts[k].m_dataType = searchFields[k].second->m_dataType;
        texts[k].m_dateTimeFormat = searchFields[k].second->m_dateTimeFormat;
    }

    String text;
    const int32_t baseCount = GetBaseCount();
    for (int32_t i = 0; i < baseCount; ++i) {
        const int32_t item = m_baseActive ? m_base[static_cast<size_t>(i)] : i;
        if (m_fieldActive) {
            // An active field filter without any condition lets only the search through.
            if (conditionFields.empty() && !m_searchActive) continue;
            bool pass = true;
            for (const auto& [field, info] : conditionFields) {
                GetItemText(field, item, text);
                if (!MatchConditions(info->m_terms, text, info->m_dataType, info->m_dateTimeFormat, table)) {
                    pass = false;
                    break;
                }
            }
            if (!pass) continue;
        }
        if (m_searchActive) {
            for (size_t k = 0; k < searchFields.size(); ++k) GetItemText(searchFields[k].first, item, texts[k].m_text);
            if (!MatchSearch(m_searchTerms, texts, table)) continue;
        }
        m_display.push_back(item);
    }
    m_page = 0;
}

bool Filter::FieldPasses(int32_t item) {
    DATETIMEFORMATTABLE* table = GetFormatTable();
    String text;
    const int32_t fieldCount = GetFieldCount();
    for (int32_t f = GetFirstField(); f < fieldCount; ++f) {
        CCellInfoBase* info = GetFieldInfo(f);
        if (!info || info->m_terms.empty()) continue;
        GetItemText(f, item, text);
        if (!MatchConditions(info->m_terms, text, info->m_dataType, info->m_dateTimeFormat, table)) return false;
    }
    return true;
}

bool Filter::SearchPasses(int32_t item) {
    std::vector<FIELDTEXT> texts;
    const int32_t fieldCount = GetFieldCount();
    for (int32_t f = GetFirstField(); f < fieldCount; ++f) {
        CCellInfoBase* info = GetFieldInfo(f);
        if (!info || !info->m_searchFlag) continue;
        FIELDTEXT& entry = texts.emplace_back();
        GetItemText(f, item, entry.m_text);
        entry.m_dataType = info->m_dataType;
        entry.m_dateTimeFormat = info->m_dateTimeFormat;
    }
    return MatchSearch(m_searchTerms, texts, GetFormatTable());
}

void Filter::Sort(bool activate) {
    if (activate) m_sortActive = true;
    if (!m_sortActive) return;
    if (!IsRestricting()) {
        m_display.resize(static_cast<size_t>(std::max(GetItemCount(), 0)));
        std::iota(m_display.begin(), m_display.end(), 0);
    }
    std::vector<SortField> fields;
    for (const int32_t f : m_sortFields) {
        CCellInfoBase* info = GetFieldInfo(f);
        if (!info || info->m_sortState == CCellInfoBase::kSortNone) continue;
        fields.push_back(
            {f, info->m_dataType, info->m_sortState == CCellInfoBase::kSortDescending, info->m_dateTimeFormat});
    }
    m_page = 0;
    if (fields.empty() || m_display.size() < 2) return;

    // Every item's keys are read once, so the comparator is a consistent ordering.
    DATETIMEFORMATTABLE* table = GetFormatTable();
    const size_t n = m_display.size();
    std::vector<SortKey> keys(n * fields.size());
    String text;
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = 0; k < fields.size(); ++k) {
            GetItemText(fields[k].field, m_display[i], text);
            keys[i * fields.size() + k] = MakeKey(fields[k], text, table);
        }
    }
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < fields.size(); ++k) {
            const int cmp = CompareKeys(fields[k], keys[a * fields.size() + k], keys[b * fields.size() + k]);
            if (cmp != 0) return cmp < 0;
        }
        return false;
    });
    std::vector<int32_t> sorted(n);
    for (size_t i = 0; i < n; ++i) sorted[i] = m_display[order[i]];
    m_display = std::move(sorted);
}

bool Filter::CompareItems(int32_t a, int32_t b) {
    DATETIMEFORMATTABLE* table = GetFormatTable();
    String textA;
    String textB;
    for (const int32_t f : m_sortFields) {
        CCellInfoBase* info = GetFieldInfo(f);
        if (!info || info->m_sortState == CCellInfoBase::kSortNone) continue;
        const SortField field{f, info->m_dataType, info->m_sortState == CCellInfoBase::kSortDescending,
                              info->m_dateTimeFormat};
        GetItemText(f, a, textA);
        GetItemText(f, b, textB);
        const int cmp = CompareKeys(field, MakeKey(field, textA, table), MakeKey(field, textB, table));
        if (cmp != 0) return cmp < 0;
    }
    return false;
}

// ---- Base filter.

int Filter::SetBaseFilter(const CNValue* items) {
    if (!CanFilter()) return 0;
    ResetView();
    m_display.clear();
    m_page = 0;
    m_base.clear();
    const uint32_t count = items ? items->GetElementCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t item = ToField(*items, i);
        // Header lines and the record line are never filtered items.
        if (item >= 0 && IsValidItem(item)) m_base.push_back(item);
    }
    m_display = m_base;
    m_baseActive = true;
    Refresh();
    return 1;
}

int Filter::ClearBaseFilter(bool refresh) {
    if (!m_baseActive) return 0;
    ResetView();
    m_baseActive = false;
    m_base.clear();
    m_display.clear();
    m_page = 0;
    if (refresh) Refresh();
    return 1;
}

// ---- Field filter.

int Filter::SetFieldFilter(const CNValue* fields, const CNValue* dataTypes, const CNValue* conditions, bool keep,
                           bool updateHeaders) {
    if (!CanFilter()) return 0;
    if (!keep) ResetFieldConditions();
    DATETIMEFORMATTABLE* table = GetFormatTable();
    auto apply = [&](int32_t field, int32_t i) {
        CCellInfoBase* info = GetFieldInfo(field);
        if (!info) return;
        if (!IsListElementSet(conditions, i)) {
            info->m_terms.clear();
            if (updateHeaders) SetHeaderFilterText(field, u"");
            return;
        }
        const String text = GetListText(conditions, i, u"");
        ParseFilterText(info->m_terms, text, info->m_dateTimeFormat, table);
        const int32_t dataType = CNPGridObject::ParseDataType(GetListText(dataTypes, i, u""));
        if (dataType != 0) info->m_dataType = dataType;
        if (updateHeaders) SetHeaderFilterText(field, text);
    };
    if (HasText(fields)) {
        const uint32_t count = fields->GetElementCount();
        for (uint32_t i = 0; i < count; ++i) apply(ToField(*fields, i), static_cast<int32_t>(i));
    } else {
        const int32_t fieldCount = GetFieldCount();
        for (int32_t f = 0; f < fieldCount; ++f) apply(f, f);
    }
    bool any = false;
    const int32_t fieldCount = GetFieldCount();
    for (int32_t f = GetFirstField(); f < fieldCount && !any; ++f) {
        const CCellInfoBase* info = GetFieldInfo(f);
        any = info && !info->m_terms.empty();
    }
    if (any) {
        m_fieldActive = true;
        ApplyFieldFilter();
        Sort(false);
    } else {
        ClearFieldFilter(true);
    }
    return 1;
}

int Filter::ClearFieldFilter(bool refresh) {
    if (!m_fieldActive) return 0;
    ResetView();
    ResetVisibleToBase();
    m_fieldActive = false;
    if (refresh) Refresh();
    return 1;
}

// ---- Search filter.

int Filter::SetSearchFilter(const CNValue* fields, std::u16string_view text) {
    if (!CanFilter()) return 0;
    ParseFilterText(m_searchTerms, text, u"", GetFormatTable());
    if (m_searchTerms.empty()) {
        ClearSearchFilter(true);
        return 1;
    }
    const int32_t first = GetFirstField();
    const int32_t fieldCount = GetFieldCount();
    if (HasText(fields)) {
        for (int32_t f = first; f < fieldCount; ++f) {
            if (CCellInfoBase* info = GetFieldInfo(f)) info->m_searchFlag = 0;
        }
        const uint32_t count = fields->GetElementCount();
        for (uint32_t i = 0; i < count; ++i) {
            if (CCellInfoBase* info = GetFieldInfo(ToField(*fields, i))) info->m_searchFlag = 1;
        }
    } else {
        for (int32_t f = first; f < fieldCount; ++f) {
            if (CCellInfoBase* info = GetFieldInfo(f)) info->m_searchFlag = info->m_enabledSearchFilter ? 1 : 0;
        }
    }
    m_searchActive = true;
    // One rebuild applies the search and a field filter in force together.
    ApplySearchFilter();
    Sort(false);
    return 1;
}

int Filter::ClearSearchFilter(bool refresh) {
    if (!m_searchActive) return 0;
    ResetView();
    ResetVisibleToBase();
    m_searchActive = false;
    OnClearSearch();
    if (refresh) Refresh();
    return 1;
}

// ---- Sort filter.

void Filter::MarkSortFields() {
    for (const int32_t f : m_sortFields) {
        CCellInfoBase* info = GetFieldInfo(f);
        if (info && info->m_sortState != CCellInfoBase::kSortNone) info->SetSortKeep(true);
    }
}

bool Filter::SortOneField(int32_t field, int32_t mode, int32_t dataType, bool keep) {
    CCellInfoBase* info = GetFieldInfo(field);
    if (!info) return false;
    info->StepSortState(mode);
    const auto listed = std::find(m_sortFields.begin(), m_sortFields.end(), field);
    bool marked = false;
    if (info->m_sortState == CCellInfoBase::kSortNone) {
        if (keep && listed != m_sortFields.end()) m_sortFields.erase(listed);
        // A field that leaves the order is no longer a kept key.
        info->SetSortKeep(false);
    } else {
        if (!keep || listed == m_sortFields.end()) m_sortFields.push_back(field);
        info->SetSortKeep(true);
        marked = true;
    }
    if (dataType != 0) info->m_dataType = dataType;
    return marked;
}

void Filter::FinishSortRun() {
    bool anyMarked = false;
    const int32_t fieldCount = GetFieldCount();
    for (int32_t f = GetFirstField(); f < fieldCount && !anyMarked; ++f) {
        const CCellInfoBase* info = GetFieldInfo(f);
        anyMarked = info && info->m_sortKeep != 0;
    }
    ResetUnmarkedSortStates();
    if (anyMarked) {
        Sort(true);
    } else {
        ClearSortFilter(true);
    }
}

int Filter::SetSortFilter(const CNValue* fields, const CNValue* modes, const CNValue* dataTypes, bool keep) {
    if (!CanFilter() || !HasText(fields)) return 0;
    if (m_grid) m_grid->ClearSelection();
    if (keep) {
        MarkSortFields();
    } else {
        m_sortFields.clear();
    }
    const uint32_t count = fields->GetElementCount();
    for (uint32_t i = 0; i < count; ++i) {
        const auto index = static_cast<int32_t>(i);
        const int32_t mode = ParseSortMode(GetListText(modes, index, u"sort2state"));
        const int32_t dataType = CNPGridObject::ParseDataType(GetListText(dataTypes, index, u""));
        SortOneField(ToField(*fields, i), mode, dataType, keep);
    }
    FinishSortRun();
    return 1;
}

int Filter::SetSortFromHeader(int32_t field, int32_t mode, int32_t dataType, bool keep) {
    if (!CanFilter() || !GetFieldInfo(field)) return 0;
    if (keep) {
        MarkSortFields();
    } else {
        m_sortFields.clear();
    }
    SortOneField(field, mode, dataType, keep);
    FinishSortRun();
    return 1;
}

int Filter::ClearSortFilter(bool refresh) {
    if (!m_sortActive) return 0;
    if (m_grid) m_grid->ClearSelection();
    ResetVisibleToBase();
    m_sortActive = false;
    m_sortFields.clear();
    if (refresh) Refresh();
    return 1;
}

// ---- Whole filter.

void Filter::ClearAll() {
    m_display.clear();
    m_page = 0;
    ClearBaseFilter(false);
    ResetFieldConditions();
    ClearFieldFilter(false);
    ClearSortFilter(false);
    ClearSearchFilter(false);
    m_dirty = false;
}

void Filter::Refresh() {
    Rebuild();
    Sort(false);
    m_dirty = false;
}

int Filter::SetPaging(int32_t size) {
    if (!CanFilter() || size < 0) return 0;
    if (size != m_pageSize) {
        m_pageSize = size;
        m_page = 0;
        ResetView();
    }
    return 1;
}

int Filter::SetPage(int32_t page) {
    if (m_pageSize <= 0 || page < 0 || page > GetPageCount() - 1) return 0;
    if (page != m_page) {
        m_page = page;
        ResetView();
    }
    return 1;
}

// ---- Sort fields.

void Filter::GetSortTargetFields(CNValue& fields, CNValue* orders) {
    fields.Clear();
    if (orders) orders->Clear();
    if (m_sortFields.empty()) return;
    const auto n = static_cast<uint32_t>(m_sortFields.size());
    fields.SetArraySize(n);
    if (orders) orders->SetArraySize(n);
    static constexpr const char16_t* kWords[] = {u"NONE", u"ASCENDING", u"DESCENDING"};
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t field = m_sortFields[i];
        fields.SetNumberAt(field, i);
        if (!orders) continue;
        const CCellInfoBase* info = GetFieldInfo(field);
        const int32_t state = info ? info->m_sortState : 0;
        orders->SetStringAt(state >= 0 && state <= 2 ? kWords[state] : kWords[0], i);
    }
}

void Filter::ResetSortStates() {
    const int32_t fieldCount = GetFieldCount();
    for (int32_t f = GetFirstField(); f < fieldCount; ++f) {
        if (CCellInfoBase* info = GetFieldInfo(f)) info->ResetSortState();
    }
}

void Filter::FixSortFieldsOnDelete(int32_t first, int32_t count) {
    if (count < 1) return;
    const int64_t end = static_cast<int64_t>(first) + count;
    // Every deleted field leaves the order, not only the first one.
    std::erase_if(m_sortFields, [&](int32_t f) { return f >= first && f < end; });
    for (int32_t& f : m_sortFields) {
        if (f >= end) f -= count;
    }
}

void Filter::FixSortFieldsOnInsert(int32_t at, int32_t count) {
    if (count < 1) return;
    for (int32_t& f : m_sortFields) {
        if (f >= at) f += count;
    }
}
