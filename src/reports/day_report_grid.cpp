// CNPDayReportGrid: construction, the class binding, the property and event tables, the
// properties by name and the script methods (pages, loading and saving, the client's methods).
// Not here: how a report becomes cells and how edits flow back (day_report_grid_layout.cpp).
#include "reports/day_report_grid.h"

#include "core/object_class_registrations.h"
#include "grids/grid_control_events.h"
#include "objects/property_types.h"
#include "objects/script_method_table.h"
#include "reports/day_report_args.h"
#include "reports/day_report_client.h"
#include "reports/day_report_pages.h"
#include "reports/report_grid_tables.h"
#include "util/global.h"

namespace reports {

bool BindReportClasses() {
    const bool client = core::BindObjectClass(u"DayReportClient", core::MakeStandardFactory<CNPDayReportClient>);
    const bool grid = core::BindObjectClass(u"DayReportGrid", core::MakeStandardFactory<CNPDayReportGrid>);
    return client && grid;
}

}  // namespace reports

namespace {

using namespace objects::method_shape;

using platform::String;
namespace PropType = objects::PropType;
using builtins::PopArg;
using builtins::PopArgAsBool;
using builtins::PopArgAsInt;
using builtins::PopArgText;

using reports::kGridRow;

// The rows between the shared head and tail of the report grids' tables.
constexpr std::array<reports::REPORTROW, 12> kOwnRows{{
    {u"Report", u"FillColorRow1", PropType::kColor, 1},
    {u"Report", u"FillColorRow2", PropType::kColor, 1},
    {u"Report", u"FillColorAggregate", PropType::kColor, 1},
    {u"Title", u"TitleTotal", PropType::kString, 1},
    {u"Title", u"TitleTotalDay", PropType::kString, 1},
    {u"Title", u"TitleTotalNight", PropType::kString, 1},
    {u"Title", u"TitleAverage", PropType::kString, 1},
    {u"Title", u"TitleMax", PropType::kString, 1},
    {u"Title", u"TitleMin", PropType::kString, 1},
    {u"Text", u"TextFont", kGridRow, 1},
    {u"Cell", u"DefaultHeight", kGridRow, 1},
    {u"Cell", u"DefaultWidth", kGridRow, 1},
}};
constexpr auto kRows = reports::JoinReportRows(kOwnRows);
static_assert(kRows.size() == CNPDayReportGrid::kReportPropertyCount);

constexpr std::array<CNObject::EVENTINFO, 2> kReportEvents{{
    {u"Control", u"OnSetDataToCell", u"&data,filter,fieldname"},
    {u"Control", u"OnSetCellToData", u"&data,filter,fieldname"},
}};

enum ReportName {
    kReportWritable,
    kReportTitle,
    kReportDate,
    kReportType,
    kFillColorRow1,
    kFillColorRow2,
    kFillColorAggregate,
    kTitleTotal,
    kTitleTotalDay,
    kTitleTotalNight,
    kTitleAverage,
    kTitleMax,
    kTitleMin,
};
constexpr auto kReportNames = objects::MakeNameIndex<ReportName>({{kReportWritable, u"ReportWritable"},
                                                                  {kReportTitle, u"ReportTitle"},
                                                                  {kReportDate, u"ReportDate"},
                                                                  {kReportType, u"ReportType"},
                                                                  {kFillColorRow1, u"FillColorRow1"},
                                                                  {kFillColorRow2, u"FillColorRow2"},
                                                                  {kFillColorAggregate, u"FillColorAggregate"},
                                                                  {kTitleTotal, u"TitleTotal"},
                                                                  {kTitleTotalDay, u"TitleTotalDay"},
                                                                  {kTitleTotalNight, u"TitleTotalNight"},
                                                                  {kTitleAverage, u"TitleAverage"},
                                                                  {kTitleMax, u"TitleMax"},
                                                                  {kTitleMin, u"TitleMin"}});

using Prop = CNPDayReportGrid::PROPERTY;
constexpr reports::ReportLookMembers<Prop, 3, 6> kLook{
    kReportWritable,
    kFillColorRow1,
    {&Prop::FillColorRow1, &Prop::FillColorRow2, &Prop::FillColorAggregate},
    kTitleTotal,
    {&Prop::TitleTotal, &Prop::TitleTotalDay, &Prop::TitleTotalNight, &Prop::TitleAverage, &Prop::TitleMax,
     &Prop::TitleMin},
};

enum Method {
    kClearAllPages,
    kGetServerFieldCount,
    kGetServerField,
    kGetPageCount,
    kAddPage,
    kInsertPage,
    kDelPage,
    kSetPageProperty,
    kGetPageProperty,
    kGetPageFieldCount,
    kAddPageField,
    kInsertPageField,
    kDelPageField,
    kSetPageFieldProperty,
    kGetPageFieldProperty,
    kSelectPage,
    kGetSelectedPage,
    kIncPage,
    kGridLoadReport,
    kGridSaveReport,
    kSetReportData,
    kDisConnect,
    kMethodCount,
};
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kClearAllPages, u"ClearAllPages", 0, kAny},
    {kGetServerFieldCount, u"GetServerFieldCount", 0, kAny, kConnecting},
    {kGetServerField, u"GetServerField", 1, kAny, kConnecting},
    {kGetPageCount, u"GetPageCount", 0, kAny},
    {kAddPage, u"AddPage", 0, kAny},
    {kInsertPage, u"InsertPage", 1, kAny},
    {kDelPage, u"DelPage", 1, 1},
    {kSetPageProperty, u"SetPageProperty", 3, 3},
    {kGetPageProperty, u"GetPageProperty", 3, 3},
    {kGetPageFieldCount, u"GetPageFieldCount", 1, 1},
    {kAddPageField, u"AddPageField", 2, kAny},
    {kInsertPageField, u"InsertPageField", 3, kAny},
    {kDelPageField, u"DelPageField", 2, 2},
    {kSetPageFieldProperty, u"SetPageFieldProperty", 4, 4},
    {kGetPageFieldProperty, u"GetPageFieldProperty", 4, 4},
    {kSelectPage, u"SelectPage", 1, 1},
    {kGetSelectedPage, u"GetSelectedPage", 0, kAny},
    {kIncPage, u"IncPage", 1, 1},
    {kGridLoadReport, u"GridLoadReport", 2, 4, kConnecting},
    {kGridSaveReport, u"GridSaveReport", 0, kAny, kConnecting},
    {kSetReportData, u"SetReportData", 3, 3},
    {kDisConnect, u"DisConnect", 0, 0},
});
static_assert(kMethods.size() == kMethodCount);

// The client's methods that the grid passes on unchanged.
enum class ClientMethod {
    Connect,
    OpenReport,
    SendReport,
    ReceiveReport,
    CreateReport,
    CreateSubReport,
    PrintReport,
    MaintenanceReport,
    GetLastError,
    SetLastError,
    kCount
};
constexpr auto kClientMethods = objects::MakeNameIndex<ClientMethod>({
    {ClientMethod::Connect, u"Connect"},
    {ClientMethod::OpenReport, u"OpenReport"},
    {ClientMethod::SendReport, u"SendReport"},
    {ClientMethod::ReceiveReport, u"ReceiveReport"},
    {ClientMethod::CreateReport, u"CreateReport"},
    {ClientMethod::CreateSubReport, u"CreateSubReport"},
    {ClientMethod::PrintReport, u"PrintReport"},
    {ClientMethod::MaintenanceReport, u"MaintenanceReport"},
    {ClientMethod::GetLastError, u"GetLastError"},
    {ClientMethod::SetLastError, u"SetLastError"},
});

using reports::ThemeColorWithFallback;

}  // namespace

void CNPDayReportGrid::InitDefaultProperties(PROPERTY& prop) {
    prop.FillColorRow1 = ThemeColorWithFallback(u"@GridLineColor", 0xFFFFFF);
    prop.FillColorRow2 = ThemeColorWithFallback(u"@FormColor", 0xDBEEEE);
    prop.FillColorAggregate = ThemeColorWithFallback(u"@ReportColorAggregate", 0xFFFFFF);
    prop.ReportWritable = 0;
    prop.TitleTotal = u"Total";
    prop.TitleTotalDay = u"Day Total";
    prop.TitleTotalNight = u"Night Total";
    prop.TitleAverage = u"Average";
    prop.TitleMax = u"Max";
    prop.TitleMin = u"Min";
}

CNPDayReportGrid::CNPDayReportGrid() : m_pages(std::make_unique<CPages>()), m_client(new CNPDayReportClient) {
    InitDefaultProperties(m_reportProp);
    ResetReport();
    ClearAllPages();
}

CNPDayReportGrid::~CNPDayReportGrid() {
    m_pages->DeleteAll();
    // Stops the client's stub and ends it.
    m_client->Release();
}

String CNPDayReportGrid::GetClassName() { return String(u"DayReportGrid"); }

const std::type_info& CNPDayReportGrid::CommonChainClass() const { return typeid(CNPDayReportGrid); }

CNPObject& CNPDayReportGrid::ReportClient() { return *m_client; }

// ---- Tables

int32_t CNPDayReportGrid::GetEventCount() { return kReportEventCount; }

const CNObject::EVENTINFO* CNPDayReportGrid::GetEventTable() {
    static const auto table =
        grids::MakeGridControlEventTable<kReportEventCount>(CNPObject::GetEventTable(), kReportEvents);
    return table.data();
}

int32_t CNPDayReportGrid::GetPropertyTableSize() { return kReportPropertyCount; }

const CNObject::PROPERTYINFO* CNPDayReportGrid::GetPropertyTable() {
    static const auto table = reports::MakeReportPropertyTable(kRows, CNPGridControl::GetPropertyTable(),
                                                               CNPGridControl::GetPropertyTableSize());
    return table.data();
}

// ---- Properties

bool CNPDayReportGrid::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPGridControl::SetPropertyByName(name, value)) return true;
    // ReportTitle, ReportDate and ReportType describe the loaded report; the client refuses them too.
    if (kLook.Set(m_reportProp, kReportNames.Find(name), value)) return true;
    return m_client->SetPropertyByName(name, value);
}

bool CNPDayReportGrid::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPGridControl::GetPropertyByName(mode, name, value)) return true;
    const int id = kReportNames.Find(name);
    if (kLook.Get(mode == kPropertyCurrent ? m_reportProp : reports::DefaultReportProperty<CNPDayReportGrid>(), id,
                  value))
        return true;
    switch (id) {
        case kReportTitle:
            value.AssignString(m_report.Title.view());
            return true;
        case kReportDate:
            value.AssignString(m_report.Date.view());
            return true;
        case kReportType:
            value.AssignString(m_report.Type.view());
            return true;
        default:
            break;
    }
    return m_client->GetPropertyByName(mode, name, value);
}

// ---- Login

void CNPDayReportGrid::OnLoginChanged(int32_t loggedIn, int32_t userLevel) {
    Invalidate(0);
    CNPGridControl::OnLoginChanged(loggedIn, userLevel);
}

// ---- Pages and methods

void CNPDayReportGrid::ClearAllPages() {
    m_selectedPage = -1;
    m_pages->DeleteAll();
}

bool CNPDayReportGrid::SelectPage(int32_t index) {
    if (index < -1 || index >= m_pages->GetCount()) return false;
    if (index == m_selectedPage) return true;
    m_selectedPage = index;
    FireSetDataToCell();
    Invalidate(0);
    return true;
}

bool CNPDayReportGrid::LoadReportInfo() {
    if (m_serverFieldsLoaded) return true;
    if (!m_client->GetReportInfo(m_serverFields)) return false;
    m_serverFieldsLoaded = 1;
    return true;
}

bool CNPDayReportGrid::CallPageMethod(int id, CNValue::ArgumentList& args, size_t count, CNValue& result) {
    auto answer = [&result](bool ok) {
        if (!ok) result.AssignBool(0);
        return true;
    };
    // The page named by the next argument; null (after the result is set false) when invalid.
    auto page = [&]() -> CPage* {
        CPage* found = m_pages->GetAt(PopArgAsInt(args));
        if (!found) result.AssignBool(0);
        return found;
    };
    switch (static_cast<Method>(id)) {
        case kAddPage: {
            int32_t n = count > 0 ? PopArgAsInt(args) : 1;
            if (n == 0) n = 1;
            for (int32_t i = 0; i < n; ++i) m_pages->Add(new CPage);
            return true;
        }
        case kInsertPage: {
            if (count < 1) return false;
            const int32_t index = PopArgAsInt(args);
            int32_t n = count > 1 ? PopArgAsInt(args) : 1;
            if (n == 0) n = 1;
            bool ok = true;
            for (int32_t i = 0; i < n; ++i) {
                auto* made = new CPage;
                if (!m_pages->InsertAt(index, made)) {
                    delete made;
                    ok = false;
                }
            }
            return answer(ok);
        }
        case kDelPage: {
            if (count != 1) return false;
            if (!m_pages->DeleteAt(PopArgAsInt(args))) return answer(false);
            if (static_cast<uint32_t>(m_selectedPage) >= static_cast<uint32_t>(m_pages->GetCount()))
                m_selectedPage = m_pages->GetCount() - 1;
            return true;
        }
        case kSetPageProperty:
        case kGetPageProperty: {
            if (count != 3) return false;
            CPage* target = page();
            if (!target) return true;
            const String name = PopArgText(args);
            CNValue* value = PopArg(args);
            if (!value) return answer(false);
            return answer(id == kSetPageProperty ? target->SetProperty(name.view(), *value)
                                                 : target->GetProperty(name.view(), *value));
        }
        case kGetPageFieldCount: {
            if (count != 1) return false;
            CPage* target = page();
            if (target) result.AssignNumber(target->GetCount());
            return true;
        }
        case kAddPageField:
        case kInsertPageField: {
            if (count < (id == kAddPageField ? 2u : 3u)) return false;
            CPage* target = page();
            if (!target) return true;
            const int32_t at = id == kInsertPageField ? PopArgAsInt(args) : 0;
            const CNValue* names = PopArg(args);
            const uint32_t n = names ? names->GetElementCount() : 0;
            bool ok = true;
            for (uint32_t i = 0; i < n; ++i) {
                auto* field = new CPageField;
                field->fieldName = names->GetText(i);
                if (id == kAddPageField) {
                    target->Add(field);
                } else if (!target->InsertAt(at, field)) {
                    delete field;
                    ok = false;
                }
            }
            return answer(ok);
        }
        case kDelPageField: {
            if (count != 2) return false;
            CPage* target = page();
            if (!target) return true;
            return answer(target->DeleteAt(PopArgAsInt(args)) != 0);
        }
        case kSetPageFieldProperty:
        case kGetPageFieldProperty: {
            if (count != 4) return false;
            CPage* target = page();
            if (!target) return true;
            CPageField* field = target->GetAt(PopArgAsInt(args));
            const String name = PopArgText(args);
            CNValue* value = PopArg(args);
            if (!field || !value) return answer(false);
            return answer(id == kSetPageFieldProperty ? field->SetProperty(name.view(), *value)
                                                      : field->GetProperty(name.view(), *value));
        }
        case kSelectPage:
            if (count != 1) return false;
            return answer(SelectPage(PopArgAsInt(args)));
        case kIncPage: {
            if (count != 1) return false;
            const int64_t wanted = int64_t{m_selectedPage} + PopArgAsInt(args);
            return answer(SelectPage(wanted < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(wanted, INT32_MAX))));
        }
        default:
            break;
    }
    return false;
}

void CNPDayReportGrid::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPGridControl::ListScriptMethods(methods);
    CNPDayReportClient::ListClientMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPDayReportGrid::TakesMethodFirst(std::u16string_view method) const {
    return kClientMethods.Contains(method) || kMethods.Contains(method) || CNPGridControl::TakesMethodFirst(method);
}

bool CNPDayReportGrid::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    if (kClientMethods.Lookup(method)) return m_client->CallMethod(method, arguments, result);
    const int id = kMethods.Find(method);
    if (id < 0) return CNPGridControl::CallMethod(method, arguments, result);
    CNValue::ArgumentList args = arguments;  // read in call order from a copy
    const size_t count = args.size();
    switch (static_cast<Method>(id)) {
        case kClearAllPages:
            ClearAllPages();
            return true;
        case kGetServerFieldCount:
            if (LoadReportInfo()) {
                result.AssignNumber(m_serverFields.GetElementCount());
            } else {
                result.AssignBool(0);
            }
            return true;
        case kGetServerField: {
            if (count < 1) return false;
            CNValue* target = PopArg(args);
            if (!LoadReportInfo()) {
                result.AssignBool(0);
            } else if (target) {
                *target = m_serverFields;
            }
            return true;
        }
        case kGetPageCount:
            result.AssignNumber(m_pages->GetCount());
            return true;
        case kGetSelectedPage:
            result.AssignNumber(m_selectedPage);
            return true;
        case kGridLoadReport: {
            if (count < 2 || count > 4) return false;
            const String type = PopArgText(args);
            const uint64_t date = reports::PopArgAsTime(args);
            const bool option1 = PopArgAsBool(args, false);
            const bool option2 = PopArgAsBool(args, true);
            if (!LoadReport(type, date, option1, option2)) result.AssignBool(0);
            return true;
        }
        case kGridSaveReport:
            if (m_report.Modified && !m_client->SaveReport(m_report)) result.AssignBool(0);
            return true;
        case kSetReportData: {
            if (count != 3) return false;
            const CNValue* cols = PopArg(args);
            const CNValue* rows = PopArg(args);
            const String text = PopArgText(args);
            for (uint32_t c = 0; cols && c < cols->GetElementCount(); ++c) {
                const int32_t col = CQGlobal::DoubleToLong(cols->GetNumber(c));
                for (uint32_t r = 0; rows && r < rows->GetElementCount(); ++r) {
                    const int32_t row = CQGlobal::DoubleToLong(rows->GetNumber(r));
                    if (!SetCellData(col, row, text.view())) continue;
                    OnCellDataEdited(col, row, text.view());
                }
            }
            Invalidate(0);
            return true;
        }
        case kDisConnect:
            m_serverFields.Clear();
            m_serverFieldsLoaded = 0;
            return m_client->CallMethod(method, arguments, result);
        default:
            return CallPageMethod(id, args, count, result);
    }
}
