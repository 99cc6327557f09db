// CNPSummaryReportGrid's script methods: editing the report master, loading and saving master and
// report, selecting the shown page, searching fields, print and sub-report requests, and the
// state of the shown report. The connection methods go to the embedded client.
#include <algorithm>
#include <iterator>

#include "objects/property_name_index.h"
#include "platform/string_format.h"
#include "reports/day_report_args.h"
#include "reports/summary_report_client.h"
#include "reports/summary_report_grid.h"
#include "util/global.h"

namespace summaryreport {

namespace {

using builtins::PopArg;
using builtins::PopArgAsBool;
using builtins::PopArgAsInt;
using builtins::PopArgAsIntOr;
using builtins::PopArgText;
using platform::String;
using reports::PopArgAsTime;

enum Method {
    kClearAllGroups,
    kGetGroupCount,
    kAddGroup,
    kInsertGroup,
    kDelGroup,
    kSetGroupProperty,
    kGetGroupProperty,
    kGetSelectedGroup,
    kGetPageCount,
    kAddPage,
    kInsertPage,
    kDelPage,
    kSetPageProperty,
    kGetPageProperty,
    kGetSelectedPage,
    kSelectPage,
    kIncPage,
    kGetFieldCount,
    kAddField,
    kInsertField,
    kDelField,
    kSetFieldProperty,
    kGetFieldProperty,
    kSearchField,
    kLoadReportMaster,
    kSaveReportMaster,
    kGetReportHeaderCount,
    kFirstReportMethod,
    kGridLoadReport = kFirstReportMethod,
    kGridSaveReport,
    kRedrawReport,
    kSetReportData,
    kGetReportTitle,
    kIsReportLoaded,
    kIsReportDirty,
    kIsBusyModify,
    kGetCurrentSummaryName,
    kGetCurrentStartTime,
    kGetCurrentEndTime,
    kGetFieldMasterInfo,
    kCreateSubReport,
    kPrintReport,
    kDisConnect,
};
constexpr auto kMethods = objects::MakeNameIndex<Method>({
    {kClearAllGroups, u"ClearAllGroups"},
    {kGetGroupCount, u"GetGroupCount"},
    {kAddGroup, u"AddGroup"},
    {kInsertGroup, u"InsertGroup"},
    {kDelGroup, u"DelGroup"},
    {kSetGroupProperty, u"SetGroupProperty"},
    {kGetGroupProperty, u"GetGroupProperty"},
    {kGetSelectedGroup, u"GetSelectedGroup"},
    {kGetPageCount, u"GetPageCount"},
    {kAddPage, u"AddPage"},
    {kInsertPage, u"InsertPage"},
    {kDelPage, u"DelPage"},
    {kSetPageProperty, u"SetPageProperty"},
    {kGetPageProperty, u"GetPageProperty"},
    {kGetSelectedPage, u"GetSelectedPage"},
    {kSelectPage, u"SelectPage"},
    {kIncPage, u"IncPage"},
    {kGetFieldCount, u"GetFieldCount"},
    {kAddField, u"AddField"},
    {kInsertField, u"InsertField"},
    {kDelField, u"DelField"},
    {kSetFieldProperty, u"SetFieldProperty"},
    {kGetFieldProperty, u"GetFieldProperty"},
    {kSearchField, u"SearchField"},
    {kLoadReportMaster, u"LoadReportMaster"},
    {kSaveReportMaster, u"SaveReportMaster"},
    {kGetReportHeaderCount, u"GetReportHeaderCount"},
    {kGridLoadReport, u"GridLoadReport"},
    {kGridSaveReport, u"GridSaveReport"},
    {kRedrawReport, u"RedrawReport"},
    {kSetReportData, u"SetReportData"},
    {kGetReportTitle, u"GetReportTitle"},
    {kIsReportLoaded, u"IsReportLoaded"},
    {kIsReportDirty, u"IsReportDirty"},
    {kIsBusyModify, u"IsBusyModify"},
    {kGetCurrentSummaryName, u"GetCurrentSummaryName"},
    {kGetCurrentStartTime, u"GetCurrentStartTime"},
    {kGetCurrentEndTime, u"GetCurrentEndTime"},
    {kGetFieldMasterInfo, u"GetFieldMasterInfo"},
    {kCreateSubReport, u"CreateSubReport"},
    {kPrintReport, u"PrintReport"},
    {kDisConnect, u"DisConnect"},
});

// The older misspelt names of three methods, each with the method it stands for.
constexpr auto kMisspeltNames =
    objects::MakeNameSet({u"GetCurretSummaryName", u"GetCurretStartTime", u"GetCurretEndTime"});
constexpr Method kMisspeltMethods[] = {kGetCurrentSummaryName, kGetCurrentStartTime, kGetCurrentEndTime};
static_assert(std::size(kMisspeltMethods) == kMisspeltNames.size());

// The method a name stands for, under its own or its misspelt name; -1 for none.
int FindMethod(std::u16string_view name) {
    const int id = kMethods.Find(name);
    if (id >= 0) return id;
    const int misspelt = kMisspeltNames.Find(name);
    return misspelt < 0 ? -1 : kMisspeltMethods[misspelt];
}

// The connection methods handed to the client as they are.
constexpr auto kClientMethods = objects::MakeNameSet({u"Connect", u"CreateReport", u"GetLastError", u"SetLastError"});

// The argument count range of each method; max -1 for no upper limit.
struct Range {
    int min;
    int max;
};
Range ArgumentRange(Method id) {
    switch (id) {
        case kAddGroup:
            return {0, 1};
        case kInsertGroup:
            return {1, 2};
        case kDelGroup:
            return {1, 1};
        case kSetGroupProperty:
        case kGetGroupProperty:
            return {3, 3};
        case kGetPageCount:
            return {1, -1};
        case kAddPage:
            return {1, 2};
        case kInsertPage:
            return {2, 3};
        case kDelPage:
            return {2, 2};
        case kSetPageProperty:
        case kGetPageProperty:
            return {4, 4};
        case kSelectPage:
            return {2, 2};
        case kIncPage:
            return {1, 1};
        case kGetFieldCount:
            return {2, 2};
        case kAddField:
            return {2, 3};
        case kInsertField:
            return {3, 4};
        case kDelField:
            return {3, 3};
        case kSetFieldProperty:
        case kGetFieldProperty:
            return {5, 5};
        case kSearchField:
            return {2, 3};
        case kLoadReportMaster:
            return {1, -1};
        case kSaveReportMaster:
            return {1, 2};
        case kGridLoadReport:
            return {3, -1};
        case kSetReportData:
            return {3, 3};
        case kGetCurrentStartTime:
        case kGetCurrentEndTime:
            return {0, 1};
        case kGetFieldMasterInfo:
            return {5, -1};
        case kCreateSubReport:
            return {8, -1};
        case kPrintReport:
            return {5, -1};
        default:
            return {0, -1};
    }
}

// "wait_false" 0, "wait_true" 1, "wait_false_event" 2, "wait_true_event" 3; else 1 when true.
int32_t WaitModeOf(const String& text) {
    const char16_t* names[] = {u"wait_false", u"wait_true", u"wait_false_event", u"wait_true_event"};
    for (int32_t i = 0; i < 4; ++i)
        if (text.EqualsNoCase(names[i])) return i;
    return CQGlobal::StringToBool(text.view()) ? 1 : 0;
}

// Property access on a record through a script variable; false for an unknown name or none.
template <typename Record>
bool SetRecordProperty(Record* record, CNValue::ArgumentList& args) {
    const String name = PopArgText(args);
    const CNValue* value = PopArg(args);
    return record && value && record->SetPropertyByName(name.view(), *value);
}
template <typename Record>
bool GetRecordProperty(const Record* record, CNValue::ArgumentList& args) {
    const String name = PopArgText(args);
    CNValue* variable = PopArg(args);
    return record && variable && record->GetPropertyByName(name.view(), *variable);
}

// A new element made by make inserted at index (appended with index -1); false, the element
// discarded, for an index outside 0..count.
template <typename T>
bool Place(CVector<T>& into, int32_t index, T* made) {
    if (index < 0) {
        into.Add(made);
        return true;
    }
    if (into.InsertAt(index, made)) return true;
    delete made;
    return false;
}

}  // namespace

void CNPSummaryReportGrid::ListScriptMethods(core::ScriptMethodList& methods) {
    constexpr uint8_t any = core::kAnyArgumentCount;
    constexpr core::ScriptMethodRun server = core::ScriptMethodRun::Connecting;
    CNPGridControl::ListScriptMethods(methods);
    // The report's exchanges with the server.
    constexpr Method kServerMethods[] = {kLoadReportMaster,   kSaveReportMaster, kGridLoadReport, kGridSaveReport,
                                         kGetFieldMasterInfo, kCreateSubReport,  kPrintReport};
    auto row = [&](std::u16string_view name, Method id) {
        const Range range = ArgumentRange(id);
        core::ScriptMethodInfo info{name, static_cast<uint8_t>(range.min),
                                    range.max < 0 ? any : static_cast<uint8_t>(range.max)};
        if (std::find(std::begin(kServerMethods), std::end(kServerMethods), id) != std::end(kServerMethods))
            info.run = server;
        core::AddScriptMethods(methods, {info});
    };
    for (size_t i = 0; i < kMethods.size(); ++i) row(kMethods.Name(i), static_cast<Method>(i));
    for (size_t i = 0; i < kMisspeltNames.size(); ++i) row(kMisspeltNames.Name(i), kMisspeltMethods[i]);
    core::AddScriptMethods(methods, {{u"Connect", 1, 1, server},
                                     {u"CreateReport", 2, any, server},
                                     {u"GetLastError", 0, any},
                                     {u"SetLastError", 0, any}});
}

bool CNPSummaryReportGrid::TakesMethodFirst(std::u16string_view method) const {
    return kClientMethods.Contains(method) || FindMethod(method) >= 0 || CNPGridControl::TakesMethodFirst(method);
}

bool CNPSummaryReportGrid::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    if (kClientMethods.Contains(method)) return m_client->CallMethod(method, arguments, result);
    const int id = FindMethod(method);
    if (id < 0) return CNPGridControl::CallMethod(method, arguments, result);
    CNValue::ArgumentList args = arguments;  // read in call order from a copy
    const size_t count = args.size();
    const Range range = ArgumentRange(static_cast<Method>(id));
    if (static_cast<int>(count) < range.min || (range.max >= 0 && static_cast<int>(count) > range.max)) return false;
    if (id == kDisConnect) {
        m_master.DeleteAll();  // the selection stays as it was
        return m_client->CallMethod(method, arguments, result);
    }
    if (id >= kFirstReportMethod) return CallReportMethod(id, args, count, result);
    return CallMasterMethod(id, args, count, result);
}

bool CNPSummaryReportGrid::CallMasterMethod(int id, CNValue::ArgumentList& args, size_t count, CNValue& result) {
    auto answer = [&result](bool ok) {
        if (!ok) result.AssignBool(0);
        return true;
    };
    switch (static_cast<Method>(id)) {
        case kClearAllGroups:
            m_master.DeleteAll();
            m_selectedGroup = m_selectedPage = -1;
            return true;
        case kGetGroupCount:
            result.AssignNumber(static_cast<double>(m_master.size()));
            return true;
        case kAddGroup:
        case kInsertGroup: {
            const int32_t index = id == kInsertGroup ? PopArgAsInt(args) : -1;
            auto* group = new CGroup;
            group->Name = summaryreport::MakeIndexedName(PopArgText(args).view(), m_master);
            return answer(Place(m_master, index, group));
        }
        case kDelGroup: {
            const bool ok = m_master.DeleteAt(PopArgAsInt(args)) != 0;
            const int32_t groups = static_cast<int32_t>(m_master.size());
            if (m_selectedGroup == -1 || m_selectedGroup >= groups) m_selectedGroup = groups - 1;
            return answer(ok);
        }
        case kSetGroupProperty:
            return answer(SetRecordProperty(m_master.GetAt(PopArgAsInt(args)), args));
        case kGetGroupProperty:
            return answer(GetRecordProperty(m_master.GetAt(PopArgAsInt(args)), args));
        case kGetSelectedGroup:
            result.AssignNumber(m_selectedGroup);
            return true;
        case kGetPageCount: {
            const CGroup* group = m_master.GetAt(PopArgAsInt(args));
            if (!group) return answer(false);
            result.AssignNumber(static_cast<double>(group->size()));
            return true;
        }
        case kAddPage:
        case kInsertPage: {
            CGroup* group = m_master.GetAt(PopArgAsInt(args));
            const int32_t index = id == kInsertPage ? PopArgAsInt(args) : -1;
            if (!group) return answer(false);
            auto* page = new CPage;
            page->Name = summaryreport::MakeIndexedName(PopArgText(args).view(), *group);
            return answer(Place(*group, index, page));
        }
        case kDelPage: {
            const int32_t g = PopArgAsInt(args);
            CGroup* group = m_master.GetAt(g);
            const bool ok = group && group->DeleteAt(PopArgAsInt(args)) != 0;
            const int32_t pages = group ? static_cast<int32_t>(group->size()) : 0;
            if (m_selectedPage == -1 || m_selectedPage >= pages) m_selectedPage = pages - 1;
            return answer(ok);
        }
        case kSetPageProperty:
        case kGetPageProperty: {
            const int32_t g = PopArgAsInt(args);
            CPage* page = GetPage(g, PopArgAsInt(args));
            return answer(id == kSetPageProperty ? SetRecordProperty(page, args) : GetRecordProperty(page, args));
        }
        case kGetSelectedPage:
            result.AssignNumber(m_selectedPage);
            return true;
        case kSelectPage: {
            const int32_t g = PopArgAsInt(args);
            return answer(SelectPage(g, PopArgAsInt(args)));
        }
        case kIncPage: {
            const int64_t wanted = int64_t{m_selectedPage} + PopArgAsInt(args);
            return answer(SelectPage(m_selectedGroup, static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, INT32_MAX))));
        }
        case kGetFieldCount: {
            const int32_t g = PopArgAsInt(args);
            const CPage* page = GetPage(g, PopArgAsInt(args));
            if (!page) return answer(false);
            result.AssignNumber(static_cast<double>(page->size()));
            return true;
        }
        case kAddField:
        case kInsertField: {
            const int32_t g = PopArgAsInt(args);
            CPage* page = GetPage(g, PopArgAsInt(args));
            const int32_t index = id == kInsertField ? PopArgAsInt(args) : -1;
            if (!page) return answer(false);
            auto* field = new CField;
            field->Name = PopArgText(args);
            return answer(Place(*page, index, field));
        }
        case kDelField: {
            const int32_t g = PopArgAsInt(args);
            CPage* page = GetPage(g, PopArgAsInt(args));
            return answer(page && page->DeleteAt(PopArgAsInt(args)) != 0);
        }
        case kSetFieldProperty:
        case kGetFieldProperty: {
            const int32_t g = PopArgAsInt(args);
            const int32_t p = PopArgAsInt(args);
            const CPage* page = GetPage(g, p);
            CField* field = page ? page->GetAt(PopArgAsInt(args)) : nullptr;
            return answer(id == kSetFieldProperty ? SetRecordProperty(field, args) : GetRecordProperty(field, args));
        }
        case kSearchField: {
            const String property = PopArgText(args);
            const String pattern = PopArgText(args);
            const bool all = count > 2 && PopArgAsBool(args, false);
            result.Clear();
            std::vector<std::array<int32_t, 3>> found;
            for (int32_t g = 0; g < static_cast<int32_t>(m_master.size()); ++g) {
                const CGroup* group = m_master.GetAt(g);
                for (int32_t p = 0; p < static_cast<int32_t>(group->size()); ++p) {
                    const CPage* page = group->GetAt(p);
                    for (int32_t f = 0; f < static_cast<int32_t>(page->size()); ++f) {
                        CNValue value;
                        if (!page->GetAt(f)->GetPropertyByName(property.view(), value)) return true;
                        if (!CQGlobal::MatchPercentPattern(value.GetText(0).view(), pattern.view())) continue;
                        found.push_back({g, p, f});
                        if (!all) break;
                    }
                    if (!all && !found.empty()) break;
                }
                if (!all && !found.empty()) break;
            }
            if (found.empty()) return true;
            const uint32_t sizes[2] = {3, static_cast<uint32_t>(found.size())};
            result.SetDimensions(2, sizes);
            for (uint32_t m = 0; m < found.size(); ++m)
                for (uint32_t r = 0; r < 3; ++r) result.SetNumberAt(found[m][r], r * sizes[1] + m);
            return true;
        }
        case kLoadReportMaster: {
            const String name = PopArgText(args);
            if (!m_client->LoadReportMaster(name.view(), m_headerCount, m_master)) return answer(false);
            const CGroup* first = m_master.GetAt(0);
            const bool any = first && !first->empty();
            m_selectedGroup = any ? 0 : -1;
            m_selectedPage = any ? 0 : -1;
            m_report.MasterName = name;
            return true;
        }
        case kSaveReportMaster: {
            String name = PopArgText(args);
            if (name.IsEmpty()) name = m_report.MasterName;
            if (name.IsEmpty()) return answer(false);
            const CGroups* master = &m_master;
            if (count > 1) {
                // Another grid's master, when the argument is a summary report grid.
                const CNValue* other = PopArg(args);
                auto* object = other ? dynamic_cast<CNPSummaryReportGrid*>(other->GetObject(0)) : nullptr;
                if (!object) return answer(false);
                master = &object->m_master;
            }
            return answer(m_client->SaveReportMaster(name.view(), *master));
        }
        case kGetReportHeaderCount:
            result.AssignNumber(m_headerCount);
            return true;
        default:
            return false;
    }
}

bool CNPSummaryReportGrid::CallReportMethod(int id, CNValue::ArgumentList& args, size_t count, CNValue& result) {
    auto answer = [&result](bool ok) {
        if (!ok) result.AssignBool(0);
        return true;
    };
    switch (static_cast<Method>(id)) {
        case kGridLoadReport: {
            const String name = PopArgText(args);
            const uint64_t start = PopArgAsTime(args);
            const uint64_t end = PopArgAsTime(args);
            const CPage* page = GetPage(m_selectedGroup, m_selectedPage);
            if (!page || start == 0 || end == 0) return answer(false);
            m_report.SummaryName = name;
            m_report.StartTime = start;
            m_report.EndTime = end;
            m_report.FieldNames.clear();
            for (const CField* field : *page) m_report.FieldNames.push_back(field->Name);
            if (m_client->LoadReport(m_report) && BuildReportGrid()) return true;
            ClearReport();
            Invalidate(0);
            return answer(false);
        }
        case kGridSaveReport: {
            StopEdit();
            if (!m_report.Dirty) return true;
            if (!m_client->SaveReport(m_report)) return answer(false);
            const bool calculated = std::any_of(m_report.FieldNames.begin(), m_report.FieldNames.end(),
                                                [](const String& n) { return IsCalculatedFieldName(n.view()); });
            if (!calculated) return true;
            // The server computes those fields anew: show what it has now.
            if (m_client->LoadReport(m_report) && BuildReportGrid()) return true;
            ClearReport();
            return answer(false);
        }
        case kRedrawReport:
            BuildReportGrid();
            Invalidate(0);
            return true;
        case kSetReportData: {
            const CNValue* cols = PopArg(args);
            const CNValue* rows = PopArg(args);
            const String text = PopArgText(args);
            for (uint32_t c = 0; cols && c < cols->GetElementCount(); ++c) {
                const int32_t col = CQGlobal::DoubleToLong(cols->GetNumber(c));
                for (uint32_t r = 0; rows && r < rows->GetElementCount(); ++r) {
                    const int32_t row = CQGlobal::DoubleToLong(rows->GetNumber(r));
                    SetCellData(col, row, text.view());
                    OnCellDataEdited(col, row, text.view());
                }
            }
            Invalidate(0);
            return true;
        }
        case kGetReportTitle: {
            const CPage* page = GetPage(m_selectedGroup, m_selectedPage);
            result.AssignString(page ? (m_report.TitlePrefix + page->PageTitle + m_report.TitleSuffix).view()
                                     : std::u16string_view());
            return true;
        }
        case kIsReportLoaded:
            result.AssignBool(static_cast<int32_t>(m_report.Loaded));
            return true;
        case kIsReportDirty:
            result.AssignBool(static_cast<int32_t>(m_report.Dirty));
            return true;
        case kIsBusyModify:
            result.AssignBool(IsBusyModify() ? 1 : 0);
            return true;
        case kGetCurrentSummaryName:
            result.AssignString(m_report.SummaryName.view());
            return true;
        case kGetCurrentStartTime:
        case kGetCurrentEndTime: {
            const bool fromData = count > 0 && PopArgAsBool(args, false);
            if (!fromData) {
                result.AssignTime(id == kGetCurrentStartTime ? m_report.StartTime : m_report.EndTime);
                return true;
            }
            const uint32_t slots = m_report.TimeAxis.GetElementCount();
            if (slots == 0) {
                result.Clear();
                return true;
            }
            result.AssignTime(m_report.TimeAxis.GetTime(id == kGetCurrentStartTime ? 0 : slots - 1));
            return true;
        }
        case kGetFieldMasterInfo: {
            const String text1 = PopArgText(args);
            const String text2 = PopArgText(args);
            const String text3 = PopArgText(args);
            const CNValue* argument = PopArg(args);
            CNValue* variable = PopArg(args);
            CNValue reply;
            if (!m_client->GetFieldMasterInfo(text1.view(), text2.view(), text3.view(),
                                              argument ? *argument : CNValue(), reply))
                return answer(false);
            if (variable) *variable = reply;
            return true;
        }
        case kCreateSubReport:
        case kPrintReport:
            return CallPrintMethod(id == kPrintReport, args, count, result);
        default:
            return false;
    }
}

bool CNPSummaryReportGrid::CallPrintMethod(bool print, CNValue::ArgumentList& args, size_t count, CNValue& result) {
    (void)count;
    if (m_report.MasterName.IsEmpty()) {
        result.AssignBool(0);
        return true;
    }
    CReportData request;
    request.MasterName = m_report.MasterName;
    request.IsPrint = print ? 1 : 0;
    request.DoneName = print ? u"printreport_done" : u"createsubreport_done";
    if (!print) {
        request.OptionText4 = PopArgText(args);
        request.OptionText5 = PopArgText(args);
        request.LocalFile = PopArgText(args);
    }
    request.SummaryName = PopArgText(args);
    request.StartTime = PopArgAsTime(args);
    request.EndTime = PopArgAsTime(args);
    const int32_t g = PopArgAsInt(args);
    const int32_t p = PopArgAsInt(args);
    if (print) {
        request.OptionText3 = PopArgText(args);
        request.OptionFlag = PopArgAsBool(args, false) ? 1 : 0;
    }
    request.OptionNumber1 = static_cast<uint32_t>(PopArgAsIntOr(args, 0));
    const CNValue* wait = PopArg(args);
    request.WaitMode = wait ? WaitModeOf(wait->GetTextOrEmpty(0)) : 0;
    request.OptionNumber2 = PopArgAsIntOr(args, 0);
    request.OptionNumber3 = PopArgAsIntOr(args, 1);
    request.OptionText1 = PopArgText(args);
    request.OptionText2 = PopArgText(args);
    if (print) request.OptionText4 = PopArgText(args);

    const CGroup* group = m_master.GetAt(g);
    if ((g != -1 && !group) || (p != -1 && (!group || !group->GetAt(p)))) {
        result.AssignBool(0);
        return true;
    }
    request.GroupName = group ? group->Name : String();
    request.PageName = p != -1 ? group->GetAt(p)->Name : String();
    if (request.SummaryName.IsEmpty() || request.StartTime == 0 || request.EndTime == 0 ||
        !m_client->PrintReport(request))
        result.AssignBool(0);
    return true;
}

}  // namespace summaryreport
