// CNPSummaryReportClient: its table, properties and connection methods.
#include "reports/summary_report_client.h"

#include "objects/draw_helpers.h"
#include "objects/property_types.h"
#include "objects/script_method_table.h"
#include "reports/day_report_args.h"

namespace summaryreport {

namespace {

using namespace objects::method_shape;

using namespace objects::PropType;
using builtins::PopArgText;
using reports::PopArgAsTime;

constexpr std::array<CNObject::PROPERTYINFO, 2> kClientRows{{
    {u"Text", u"Text", kString, nullptr, 1, 1, 0},
    {u"Server", u"PSTimeOut", kInteger, nullptr, 1, 1, 0},
}};

enum Method { kConnect, kSetTimeout, kCreateReport, kDisConnect, kGetLastError, kSetLastError };
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kConnect, u"Connect", 1, 1, kConnecting},
    {kSetTimeout, u"SetTimeout", 1, kAny},
    {kCreateReport, u"CreateReport", 2, kAny, kConnecting},
    {kDisConnect, u"DisConnect", 0, kAny},
    {kGetLastError, u"GetLastError", 0, kAny},
    {kSetLastError, u"SetLastError", 1, kAny},
});

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPSummaryReportClient::kPropertyCount>
    CNPSummaryReportClient::kPropertyTable = objects::MakeClassPropertyTable(kClientRows);

CNPSummaryReportClient::CNPSummaryReportClient() = default;

CNPSummaryReportClient::~CNPSummaryReportClient() { CNSummaryReportStub::Stop(); }

platform::String CNPSummaryReportClient::GetClassName() { return platform::String(u"SummaryReportClient"); }

const std::type_info& CNPSummaryReportClient::CommonChainClass() const { return typeid(CNPSummaryReportClient); }

void CNPSummaryReportClient::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX,
                                  double zoomY) {
    if (dc) DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, m_settings.GetText().view(), true, 0.5);
}

int32_t CNPSummaryReportClient::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPSummaryReportClient::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPSummaryReportClient::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    return m_settings.GetProperty(mode == kPropertyCurrent, name, value);
}

bool CNPSummaryReportClient::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    return m_settings.SetProperty(name, value);
}

bool CNPSummaryReportClient::ConnectService(std::u16string_view serviceName) {
    return m_settings.StartService(*this, GetView(), serviceName);
}

void CNPSummaryReportClient::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPSummaryReportClient::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPControl::TakesMethodFirst(method);
}

bool CNPSummaryReportClient::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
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
        case kSetTimeout: {
            if (count < 1) return false;
            const int32_t milliseconds = builtins::PopArgAsInt(args);
            SetClientOption(milliseconds);
            m_settings.GetServerSettings().SetPropertyByName(u"PSTimeOut", CNValue(static_cast<double>(milliseconds)));
            return true;
        }
        case kCreateReport: {
            if (count < 2) return false;
            const platform::String name = PopArgText(args);
            const uint64_t first = PopArgAsTime(args);
            const uint64_t last = count > 2 ? PopArgAsTime(args) : first;
            return answer(CNSummaryReportStub::CreateReport(name.view(), first, last));
        }
        case kDisConnect:
            Stop();
            return true;
        case kGetLastError:
            result.AssignString(GetLastErrorText().view());
            return true;
        case kSetLastError:
            SetLastError(PopArgText(args).view());
            return true;
    }
    return false;
}

}  // namespace summaryreport
