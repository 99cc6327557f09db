// The summary report model: the report master (groups of pages of fields) with the property
// names scripts and the master file use, the loaded report record, the modifications the server
// announces and one queued server notification. Not here: how a page is shown (the grid) or how
// the master travels (summary_report_stub.h, report_master_file.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/vector.h"
#include "core/value.h"
#include "platform/string.h"

namespace summaryreport {

// The highest number of a numbered property ("ReportHeaderN", "PageTargetN"): each holds one
// element per number up to the highest, so a larger number is refused rather than let a small
// master fill the memory.
constexpr size_t kMaxNumberedProperty = 1024;

// n of a name "<prefix>n" (prefix case ignored; a missing or non-positive number is 1); a
// number above kMaxNumberedProperty gives kMaxNumberedProperty + 1. Nothing for another name.
std::optional<size_t> NumberedPropertyIndex(std::u16string_view name, std::u16string_view prefix);

// One data item of a page, shown as one column.
class CField {
public:
    // A name beginning "[cal:" or "[cal]" (case ignored) is computed by the server.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const;

    platform::String Name;
    int32_t Width = -1;
    uint32_t Total = 1;
    uint32_t Average = 1;
    uint32_t Max = 1;
    uint32_t Min = 1;
    uint32_t LoadFactor = 0;
    std::vector<platform::String> ReportHeaders;
    // Decided by the master file reader; not a property.
    uint32_t Writable = 1;
};

class CPage : public CVector<CField> {
public:
    CPage() = default;
    // Deep copies: the fields are copied, never shared.
    CPage(const CPage& other) : CVector<CField>() { *this = other; }
    CPage& operator=(const CPage& other);

    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const;
    const char16_t* GetName(int index) const override { return GetAt(index)->Name.c_str(); }
    // How many of the five aggregate rows the page shows.
    int32_t GetAggregateRowCount() const;

    platform::String Name;
    platform::String PageTitle;
    platform::String PageLayoutMasterSheet;
    std::vector<uint32_t> PageTargets;  // a target beyond the list counts as true
    uint32_t PageTotal = 1;
    uint32_t PageAverage = 1;
    uint32_t PageMax = 1;
    uint32_t PageMin = 1;
    uint32_t PageLoadFactor = 0;
};

class CGroup : public CVector<CPage> {
public:
    CGroup() = default;
    CGroup(const CGroup& other) : CVector<CPage>() { *this = other; }
    CGroup& operator=(const CGroup& other);

    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const;
    const char16_t* GetName(int index) const override { return GetAt(index)->Name.c_str(); }

    platform::String Name;
};

// The report master.
class CGroups : public CVector<CGroup> {
public:
    CGroups() = default;
    CGroups(const CGroups&) = delete;
    CGroups& operator=(const CGroups&) = delete;
    const char16_t* GetName(int index) const override { return GetAt(index)->Name.c_str(); }
};

// A name for a new group or page: "prefix#d" becomes the prefix and one more than the largest
// number behind that prefix among the existing names, at least d digits; a name without '#' is
// kept. existing lists the collection's names.
platform::String MakeIndexedName(std::u16string_view name, const std::vector<platform::String>& existing);
template <typename T>
platform::String MakeIndexedName(std::u16string_view name, const CVector<T>& collection) {
    std::vector<platform::String> names;
    for (const T* item : collection) names.push_back(item->Name);
    return MakeIndexedName(name, names);
}

// The server is changing the data of a summary for StartTime <= t < EndTime.
struct CBusyModify {
    platform::String SummaryName;
    uint64_t StartTime = 0;
    uint64_t EndTime = 0;
};

class CBusyModifys : public CVector<CBusyModify> {
public:
    bool IsBusy(std::u16string_view summaryName, uint64_t time) const;
    // Removes the first entry equal in all three fields; false when there is none.
    bool Remove(std::u16string_view summaryName, uint64_t start, uint64_t end);
};

// One pushed notification waiting for the heartbeat.
struct CNotification {
    platform::String Name;
    CNValue Value;
};

// One summary report's request and reply.
struct CReportData {
    // Forgets the loaded reply; the request's texts and times stay.
    void Reset();
    // The slots per field: the column count of Values.
    uint32_t GetSlotCount() const;

    uint32_t Dirty = 0;
    uint32_t Loaded = 0;
    platform::String SummaryName;
    std::vector<platform::String> FieldNames;
    uint64_t StartTime = 0;
    uint64_t EndTime = 0;
    platform::String OptionText1;
    platform::String OptionText2;
    platform::String MasterName;
    platform::String GroupName;
    platform::String PageName;
    uint32_t IsPrint = 0;
    platform::String OptionText3;
    platform::String OptionText4;
    platform::String OptionText5;
    platform::String LocalFile;
    platform::String DoneName;
    uint32_t OptionFlag = 0;
    uint32_t OptionNumber1 = 0;
    int32_t OptionNumber2 = 0;
    int32_t OptionNumber3 = 0;
    int32_t WaitMode = 0;
    platform::String TitlePrefix;
    platform::String TitleSuffix;
    platform::String DateFormat;
    CNValue FieldKinds;
    CNValue FieldDecimals;
    CNValue TimeAxis;
    CNValue HeaderTexts;
    CNValue Values;
    CNValue ModifiedFlags;
    uint32_t ReplyValue = 0;
    uint32_t PowerFactorMode = 0;
};

// Elements per row of a value seen as a table: 0 empty, 1 for one dimension, else the element
// count over the first size.
uint32_t ColumnCountOf(const CNValue& value);

// "[cal" then ':' or ']', case ignored.
bool IsCalculatedFieldName(std::u16string_view name);

}  // namespace summaryreport
