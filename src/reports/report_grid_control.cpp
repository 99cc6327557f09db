// ReportGridControl: the default of "ResizeRow" and the client's attachment.
#include "reports/report_grid_control.h"

namespace reports {

bool ReportGridControl::GetDefaultProperty(std::u16string_view name, CNValue& value) {
    if (name == u"ResizeRow") {
        value.AssignBool(0);
        return true;
    }
    return GetPropertyByName(kPropertyDefault, name, value);
}

void ReportGridControl::OnAttach(platform::Window* window) {
    ReportClient().AttachToView(window, GetView(), false);
    CNPGridControl::OnAttach(window);
}

}  // namespace reports
