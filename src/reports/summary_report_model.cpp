// The summary report records: property access by exact name (numbered names with a prefix
// compared ignoring case), deep copies, indexed names and the busy list.
#include "reports/summary_report_model.h"

#include <optional>

#include "objects/property_name_index.h"
#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/global.h"

namespace summaryreport {

namespace {

platform::String TextOf(const CNValue& value) {
    return value.IsNoneAt(0) || value.IsEmpty() ? platform::String() : value.GetText(0);
}

uint32_t BoolOf(const CNValue& value) { return value.GetBool(0) ? 1u : 0u; }

}  // namespace

std::optional<size_t> NumberedPropertyIndex(std::u16string_view name, std::u16string_view prefix) {
    if (name.size() < prefix.size() || !platform::String(name.substr(0, prefix.size())).EqualsNoCase(prefix))
        return std::nullopt;
    // The number as a decimal text reads it (blanks and a sign first), stopped past the bound.
    std::u16string_view digits = name.substr(prefix.size());
    while (!digits.empty() && (digits.front() == u' ' || digits.front() == u'\t')) digits.remove_prefix(1);
    if (!digits.empty() && (digits.front() == u'-' || digits.front() == u'+')) {
        if (digits.front() == u'-') return 1;
        digits.remove_prefix(1);
    }
    size_t n = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') break;
        n = n * 10 + static_cast<size_t>(c - u'0');
        if (n > kMaxNumberedProperty) return kMaxNumberedProperty + 1;
    }
    return n < 1 ? 1 : n;
}

namespace {

// A field's own names; the numbered ReportHeaderN names are matched apart.
enum class FieldName { Name, Width, Total, Average, Max, Min, LoadFactor, ReportHeaderCount, kCount };
constexpr auto kFieldNames = objects::MakeNameIndex<FieldName>({
    {FieldName::Name, u"Name"},
    {FieldName::Width, u"Width"},
    {FieldName::Total, u"Total"},
    {FieldName::Average, u"Average"},
    {FieldName::Max, u"Max"},
    {FieldName::Min, u"Min"},
    {FieldName::LoadFactor, u"LoadFactor"},
    {FieldName::ReportHeaderCount, u"ReportHeaderCount"},
});

// The flag a field name stands for; null for a name that is no flag.
template <typename Field>
auto* FieldFlag(Field& field, FieldName id) {
    switch (id) {
        case FieldName::Total:
            return &field.Total;
        case FieldName::Average:
            return &field.Average;
        case FieldName::Max:
            return &field.Max;
        case FieldName::Min:
            return &field.Min;
        case FieldName::LoadFactor:
            return &field.LoadFactor;
        default:
            return static_cast<decltype(&field.Total)>(nullptr);
    }
}

}  // namespace

bool CField::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    const FieldName id = kFieldNames.Lookup(name).value_or(FieldName::kCount);
    switch (id) {
        case FieldName::Name:
            Name = value.GetText(0);
            return true;
        case FieldName::Width:
            Width = CQGlobal::DoubleToLong(value.GetNumber(0));
            return true;
        case FieldName::Total:
        case FieldName::Average:
        case FieldName::Max:
        case FieldName::Min:
        case FieldName::LoadFactor:
            *FieldFlag(*this, id) = BoolOf(value);
            return true;
        case FieldName::ReportHeaderCount:  // read only: set, the name counts as a numbered header
        case FieldName::kCount:
            break;
    }
    if (const auto n = NumberedPropertyIndex(name, u"ReportHeader")) {
        if (*n > kMaxNumberedProperty) return false;
        if (ReportHeaders.size() < *n) ReportHeaders.resize(*n);
        ReportHeaders[*n - 1] = TextOf(value);
        return true;
    }
    return false;
}

bool CField::GetPropertyByName(std::u16string_view name, CNValue& value) const {
    const FieldName id = kFieldNames.Lookup(name).value_or(FieldName::kCount);
    switch (id) {
        case FieldName::Name:
            value.SetString(Name);
            return true;
        case FieldName::Width:
            value.SetNumber(Width);
            return true;
        case FieldName::Total:
        case FieldName::Average:
        case FieldName::Max:
        case FieldName::Min:
        case FieldName::LoadFactor:
            value.SetBool(static_cast<int32_t>(*FieldFlag(*this, id)));
            return true;
        case FieldName::ReportHeaderCount:
            value.SetNumber(static_cast<double>(ReportHeaders.size()));
            return true;
        case FieldName::kCount:
            break;
    }
    if (name.size() >= 12 && platform::String(name.substr(0, 12)).EqualsNoCase(u"ReportHeader")) {
        const int32_t n = platform::Atol(name.substr(12));
        value.SetString(n >= 1 && static_cast<size_t>(n) <= ReportHeaders.size() ? ReportHeaders[n - 1].view()
                                                                                 : std::u16string_view());
        return true;
    }
    return false;
}

CPage& CPage::operator=(const CPage& other) {
    if (&other == this) return *this;
    CopyFrom(other);
    Name = other.Name;
    PageTitle = other.PageTitle;
    PageLayoutMasterSheet = other.PageLayoutMasterSheet;
    PageTargets = other.PageTargets;
    PageTotal = other.PageTotal;
    PageAverage = other.PageAverage;
    PageMax = other.PageMax;
    PageMin = other.PageMin;
    PageLoadFactor = other.PageLoadFactor;
    return *this;
}

namespace {

struct PageFlag {
    std::u16string_view name;
    uint32_t CPage::*member;
};
constexpr PageFlag kPageFlags[] = {{u"PageTotal", &CPage::PageTotal},
                                   {u"PageAverage", &CPage::PageAverage},
                                   {u"PageMax", &CPage::PageMax},
                                   {u"PageMin", &CPage::PageMin},
                                   {u"PageLoadFactor", &CPage::PageLoadFactor}};

struct PageText {
    std::u16string_view name;
    platform::String CPage::*member;
};
constexpr PageText kPageTexts[] = {{u"Name", &CPage::Name},
                                   {u"PageTitle", &CPage::PageTitle},
                                   {u"PageLayoutMasterSheet", &CPage::PageLayoutMasterSheet}};

}  // namespace

bool CPage::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    for (const PageText& text : kPageTexts) {
        if (name == text.name) {
            this->*text.member = value.GetText(0);
            return true;
        }
    }
    for (const PageFlag& flag : kPageFlags) {
        if (name == flag.name) {
            this->*flag.member = BoolOf(value);
            return true;
        }
    }
    if (const auto n = NumberedPropertyIndex(name, u"PageTarget")) {
        if (*n > kMaxNumberedProperty) return false;
        if (PageTargets.size() < *n) PageTargets.resize(*n, 1);
        PageTargets[*n - 1] = BoolOf(value);
        return true;
    }
    return false;
}

bool CPage::GetPropertyByName(std::u16string_view name, CNValue& value) const {
    for (const PageText& text : kPageTexts) {
        if (name == text.name) {
            value.SetString(this->*text.member);
            return true;
        }
    }
    for (const PageFlag& flag : kPageFlags) {
        if (name == flag.name) {
            value.SetBool(static_cast<int32_t>(this->*flag.member));
            return true;
        }
    }
    if (name.size() >= 10 && platform::String(name.substr(0, 10)).EqualsNoCase(u"PageTarget")) {
        const int32_t n = platform::Atol(name.substr(10));
        const bool inside = n >= 1 && static_cast<size_t>(n) <= PageTargets.size();
        value.SetBool(inside ? static_cast<int32_t>(PageTargets[n - 1]) : 1);
        return true;
    }
    return false;
}

int32_t CPage::GetAggregateRowCount() const {
    int32_t count = 0;
    for (const PageFlag& flag : kPageFlags) count += this->*flag.member ? 1 : 0;
    return count;
}

CGroup& CGroup::operator=(const CGroup& other) {
    if (&other == this) return *this;
    CopyFrom(other);
    Name = other.Name;
    return *this;
}

bool CGroup::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (name != u"Name") return false;
    Name = value.GetText(0);
    return true;
}

bool CGroup::GetPropertyByName(std::u16string_view name, CNValue& value) const {
    if (name != u"Name") return false;
    value.SetString(Name);
    return true;
}

platform::String MakeIndexedName(std::u16string_view name, const std::vector<platform::String>& existing) {
    const size_t hash = name.find(u'#');
    if (hash == std::u16string_view::npos) return platform::String(name);
    const std::u16string_view prefix = name.substr(0, hash);
    int32_t digits = platform::Atol(name.substr(hash + 1));
    if (digits < 0) digits = 0;
    if (digits > 32) digits = 32;  // a width is no reason for a huge name
    int64_t largest = 0;
    for (const platform::String& other : existing) {
        if (other.view().size() <= prefix.size() || !other.StartsWith(prefix)) continue;
        const int64_t number = platform::Atoi64(other.view().substr(prefix.size()));
        if (number > largest) largest = number;
    }
    platform::String number = platform::String::FromUtf8(std::to_string(largest + 1));
    while (number.GetLength() < digits) number.Insert(0, u'0');
    return platform::String(prefix) + number;
}

bool CBusyModifys::IsBusy(std::u16string_view summaryName, uint64_t time) const {
    for (const CBusyModify* entry : *this) {
        if (entry->SummaryName.view() == summaryName && entry->StartTime <= time && time < entry->EndTime) return true;
    }
    return false;
}

bool CBusyModifys::Remove(std::u16string_view summaryName, uint64_t start, uint64_t end) {
    for (int i = 0; i < Count(); ++i) {
        const CBusyModify* entry = GetAt(i);
        if (entry->SummaryName.view() == summaryName && entry->StartTime == start && entry->EndTime == end) {
            DeleteAt(i);
            return true;
        }
    }
    return false;
}

void CReportData::Reset() {
    Dirty = 0;
    Loaded = 0;
    for (CNValue* value : {&FieldKinds, &FieldDecimals, &TimeAxis, &HeaderTexts, &Values, &ModifiedFlags})
        value->Clear();
    FieldNames.clear();
    PowerFactorMode = 0;
}

uint32_t CReportData::GetSlotCount() const { return ColumnCountOf(Values); }

uint32_t ColumnCountOf(const CNValue& value) {
    if (value.IsEmpty()) return 0;
    if (value.GetDimensionCount() <= 1) return 1;
    if (value.GetDimensionCount() == 2) return value.GetDimensionSize(1);
    const uint32_t first = value.GetDimensionSize(0);
    return first == 0 ? 0 : value.GetElementCount() / first;
}

bool IsCalculatedFieldName(std::u16string_view name) {
    return name.size() >= 5 && platform::String(name.substr(0, 4)).EqualsNoCase(u"[cal") &&
           (name[4] == u':' || name[4] == u']');
}

}  // namespace summaryreport
