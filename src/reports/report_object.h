// CNPReport, class id "Report": the non-visual form object through which scripts collect named
// values, optionally in named pages, and print them through the report printer
// (print_report.h). At run time it shows only a name box with its Text.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "objects/control.h"
#include "platform/string.h"
#include "reports/print_report.h"

class CNPReport : public CNPControl, public CNPrintReport {
public:
    static constexpr size_t kPropertyCount = 41;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPReport() = default;

    void Destroy() override { delete this; }
    // "Report".
    platform::String GetClassName() override;
    bool IsVisual() override { return false; }
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // "AddPage", "AddData", "ClearData", "Print", "GetLastError"; a wrong count for the first,
    // second or fourth is not handled and goes nowhere else.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The report's method names; none of the control's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The control's chain: "Text" comes after it.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

protected:
    ~CNPReport() override = default;

private:
    platform::String m_text{u"Report"};
};

namespace reports {

// Binds "Report" to its class; false when the binding is refused.
bool BindPrintedReportClass();

}  // namespace reports
