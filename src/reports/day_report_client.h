// CNPDayReportClient, class id "DayReportClient": the non-visual form object through which
// scripts reach the daily report server. It is its own day report stub; the day report grid
// embeds one for its connection. Not here: the requests on the wire (day_report_stub.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "net/connect_settings.h"
#include "objects/control.h"
#include "platform/string.h"
#include "reports/day_report_stub.h"
#include "reports/service_object_settings.h"

class CNPDayReportClient : public CNPControl, public CNDayReportStub {
public:
    static constexpr size_t kPropertyCount = 42;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // Stopped, settings at their inherit values, Text "DayReportClient".
    CNPDayReportClient();

    void Destroy() override { delete this; }
    // The stub's own deletion ends the whole object, as Destroy does.
    void Delete() override { Destroy(); }
    // "DayReportClient".
    platform::String GetClassName() override;
    // False: a service object.
    bool IsVisual() override;
    // The name box with the Text, filled at half opacity; nothing without a device context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The common names first; then "Text" and the "PS..." connection names (mode 1: defaults).
    // False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common names first; then "Text" and the connection names; false for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The report methods by exact name; a count outside a method's range is not handled (false).
    // Other names go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The client's method names; none of the control's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The control's chain: the settings come after it.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // The client's own methods, which the report grid answers too.
    static void ListClientMethods(core::ScriptMethodList& methods);

    // Starts the stub on the service with the settings resolved against the root's; a started
    // stub keeps its settings. Start's answer.
    bool ConnectService(std::u16string_view serviceName);

    const platform::String& GetText() const { return m_settings.GetText(); }
    SERVERSETTINGS& GetServerSettingsBlock() { return m_settings.GetServerSettings(); }

protected:
    ~CNPDayReportClient() override;

private:
    reports::ServiceObjectSettings m_settings{u"DayReportClient"};
};
