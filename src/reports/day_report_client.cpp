// CNPDayReportClient: its table, properties and script methods. Each method reads its
// arguments in call order, hands them to the stub and turns a failure into a false (or empty)
// result; the reason stays in the last-error text.
#include "reports/day_report_client.h"

#include "objects/draw_helpers.h"
#include "objects/object_folders.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "platform/path_mapper.h"
#include "platform/process.h"
#include "reports/day_report_args.h"

namespace {

using namespace objects::PropType;
using builtins::PopArgAsBool;
using builtins::PopArgAsIntOr;
using builtins::PopArgText;
using reports::PopArgAsTime;

constexpr std::array<CNObject::PROPERTYINFO, 2> kClientRows{{
    {u"Text", u"Text", kString, nullptr, 1, 1, 0},
    {u"Server", u"PSTimeOut", kInteger, nullptr, 1, 1, 0},
}};

enum Method {
    kConnect,
    kDisConnect,
    kOpenReport,
    kSendReport,
    kReceiveReport,
    kCreateReport,
    kCreateSubReport,
    kPrintReport,
    kMaintenanceReport,
    kGetLastError,
    kSetLastError,
};
constexpr auto kMethods = objects::MakeNameIndex<Method>({{kConnect, u"Connect"},
                                                          {kDisConnect, u"DisConnect"},
                                                          {kOpenReport, u"OpenReport"},
                                                          {kSendReport, u"SendReport"},
                                                          {kReceiveReport, u"ReceiveReport"},
                                                          {kCreateReport, u"CreateReport"},
                                                          {kCreateSubReport, u"CreateSubReport"},
                                                          {kPrintReport, u"PrintReport"},
                                                          {kMaintenanceReport, u"MaintenanceReport"},
                                                          {kGetLastError, u"GetLastError"},
                                                          {kSetLastError, u"SetLastError"}});

// A downloaded file handed to the desktop's opener (never a shell); false when it cannot start.
bool OpenDownloaded(const platform::String& path) {
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForReading(path);
    if (!mapped.IsOk()) return false;
    return platform::OpenWithDesktop(platform::String::FromUtf8(mapped.path));
}

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPDayReportClient::kPropertyCount> CNPDayReportClient::kPropertyTable =
    objects::MakeClassPropertyTable(kClientRows);

CNPDayReportClient::CNPDayReportClient() = default;

// The stub stops while the object is still whole.
CNPDayReportClient::~CNPDayReportClient() { CNStandardStub::Stop(); }

platform::String CNPDayReportClient::GetClassName() { return platform::String(u"DayReportClient"); }

const std::type_info& CNPDayReportClient::CommonChainClass() const { return typeid(CNPDayReportClient); }

bool CNPDayReportClient::IsVisual() { return false; }

void CNPDayReportClient::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc) DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, m_settings.GetText().view(), true, 0.5);
}

int32_t CNPDayReportClient::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPDayReportClient::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPDayReportClient::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    return m_settings.GetProperty(mode == kPropertyCurrent, name, value);
}

bool CNPDayReportClient::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    return m_settings.SetProperty(name, value);
}

bool CNPDayReportClient::ConnectService(std::u16string_view serviceName) {
    return m_settings.StartService(*this, GetView(), serviceName);
}

void CNPDayReportClient::ListClientMethods(core::ScriptMethodList& methods) {
    using core::ScriptMethodRun;
    constexpr uint8_t any = core::kAnyArgumentCount;
    constexpr ScriptMethodRun server = ScriptMethodRun::Connecting;
    core::AddScriptMethods(methods, {{u"Connect", 1, 1, server},
                                     {u"DisConnect", 0, 0},
                                     {u"OpenReport", 3, 5, server},
                                     {u"SendReport", 4, 4, server},
                                     {u"ReceiveReport", 4, 6, server},
                                     {u"CreateReport", 2, 5, server},
                                     {u"CreateSubReport", 2, 4, server},
                                     {u"PrintReport", 2, 6, server},
                                     {u"MaintenanceReport", 2, 2, server},
                                     {u"GetLastError", 0, any},
                                     {u"SetLastError", 0, any}});
}

void CNPDayReportClient::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    ListClientMethods(methods);
}

bool CNPDayReportClient::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPControl::TakesMethodFirst(method);
}

bool CNPDayReportClient::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const int id = kMethods.Find(method);
    if (id < 0) return CNPControl::CallMethod(method, arguments, result);
    CNValue::ArgumentList args = arguments;  // read in call order from a copy
    const size_t count = args.size();
    auto answer = [&result](bool ok) {
        if (!ok) result.AssignBool(0);
        return true;
    };
    switch (static_cast<Method>(id)) {
        case kConnect:
            if (count != 1) return false;
            return answer(ConnectService(PopArgText(args).view()));
        case kDisConnect:
            if (!core::IsCallWithoutArguments(args)) return false;
            Stop();
            return true;
        case kOpenReport: {
            if (count < 3 || count > 5) return false;
            const platform::String text1 = PopArgText(args);
            const platform::String text2 = PopArgText(args);
            const uint64_t time = PopArgAsTime(args);
            const bool option1 = PopArgAsBool(args, false);
            const bool option2 = PopArgAsBool(args, true);
            platform::String folder = GetAppDataFolder();
            if (!folder.IsEmpty() && !folder.EndsWith(u"\\")) folder += u'\\';
            if (folder.IsEmpty() && CNStandardStub::GetState() != 0) {
                m_lastError = u"Can't write file. : ";
                return answer(false);
            }
            const platform::String path =
                ReceiveFile(text1.view(), text2.view(), time, folder + u"*", option1 ? 1 : 0, option2 ? 1 : 0);
            return answer(!path.IsEmpty() && OpenDownloaded(path));
        }
        case kSendReport: {
            if (count != 4) return false;
            const platform::String path = PopArgText(args);
            const platform::String text1 = PopArgText(args);
            const platform::String text2 = PopArgText(args);
            const uint64_t time = PopArgAsTime(args);
            result.AssignString(SendFile(path, text1.view(), text2.view(), time) ? path.view() : std::u16string_view());
            return true;
        }
        case kReceiveReport: {
            if (count < 4 || count > 6) return false;
            const platform::String path = PopArgText(args);
            const platform::String text1 = PopArgText(args);
            const platform::String text2 = PopArgText(args);
            const uint64_t time = PopArgAsTime(args);
            const bool option1 = PopArgAsBool(args, false);
            const bool option2 = PopArgAsBool(args, true);
            result.AssignString(
                ReceiveFile(text1.view(), text2.view(), time, path, option1 ? 1 : 0, option2 ? 1 : 0).view());
            return true;
        }
        case kCreateReport: {
            if (count < 2 || count > 5) return false;
            const platform::String report = PopArgText(args);
            const uint64_t first = PopArgAsTime(args);
            const uint64_t last = count > 2 ? PopArgAsTime(args) : first;
            const bool option1 = PopArgAsBool(args, true);
            const bool option2 = PopArgAsBool(args, false);
            return answer(CreateReport(report.view(), first, last, option1 ? 1 : 0, option2 ? 1 : 0));
        }
        case kCreateSubReport: {
            if (count < 2 || count > 4) return false;
            const platform::String report = PopArgText(args);
            const uint64_t first = PopArgAsTime(args);
            const uint64_t last = count > 2 ? PopArgAsTime(args) : first;
            const platform::String sub = PopArgText(args);
            return answer(CreateSubReport(report.view(), first, last, sub.view()));
        }
        case kPrintReport: {
            if (count < 2 || count > 6) return false;
            const platform::String report = PopArgText(args);
            const uint64_t first = PopArgAsTime(args);
            const uint64_t last = count > 2 ? PopArgAsTime(args) : first;
            const int32_t option1 = PopArgAsIntOr(args, 0);
            const bool option2 = PopArgAsBool(args, false);
            const bool option3 = PopArgAsBool(args, true);
            return answer(PrintReport(report.view(), first, last, static_cast<uint32_t>(option1), option2 ? 1 : 0,
                                      option3 ? 1 : 0));
        }
        case kMaintenanceReport: {
            if (count != 2) return false;
            const platform::String report = PopArgText(args);
            const int32_t option = PopArgAsIntOr(args, 0);
            return answer(MaintenanceReport(report.view(), static_cast<uint32_t>(option)));
        }
        case kGetLastError:
            result.AssignString(m_lastError.view());
            return true;
        case kSetLastError:
            m_lastError = PopArgText(args);
            return true;
    }
    return false;
}
