// CNPSummaryReportClient: the panel-object face of a connection to the summary report server.
// No class of its own in the registry: every summary report grid embeds one, attaches it to its
// view and hands it the connection properties and methods. It is its own summary report stub.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "net/connect_settings.h"
#include "objects/control.h"
#include "platform/string.h"
#include "reports/service_object_settings.h"
#include "reports/summary_report_stub.h"

namespace summaryreport {

class CNPSummaryReportClient : public CNPControl, public CNSummaryReportStub {
public:
    static constexpr size_t kPropertyCount = 42;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPSummaryReportClient();

    void Destroy() override { delete this; }
    void Delete() override { Destroy(); }
    // "SummaryReportClient".
    platform::String GetClassName() override;
    bool IsVisual() override { return false; }
    // The name box with the Text, filled at half opacity.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The common names first; then "Text" and the "PS..." connection names (mode 1: defaults).
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // "Connect", "SetTimeout", "CreateReport", "DisConnect", "GetLastError", "SetLastError"; a
    // count outside a method's range is not handled. Other names go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The client's method names; none of the control's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The control's chain: the settings come after it.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // Starts the stub on the service with the settings resolved against the root's.
    bool ConnectService(std::u16string_view serviceName);

protected:
    ~CNPSummaryReportClient() override;

private:
    reports::ServiceObjectSettings m_settings{u"SummaryReportClient"};
};

}  // namespace summaryreport
