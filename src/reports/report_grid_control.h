// ReportGridControl: what the day and summary report grids share as grid controls: the embedded
// report client joining the grid's view, "ResizeRow" read as false by default, and the report
// look properties (ReportWritable, the fill colours, the row titles) bound to members of a
// grid's own PROPERTY record by name id.
// Not here: the table rows (report_grid_tables.h) or either grid's own names.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/value.h"
#include "grids/grid_control.h"
#include "objects/theme_color.h"
#include "platform/string.h"

namespace reports {

class ReportGridControl : public CNPGridControl {
public:
    // "ResizeRow" false; any other name as GetPropertyByName in default mode.
    bool GetDefaultProperty(std::u16string_view name, CNValue& value) override;
    // The client joins the grid's view, then the grid's own attachment.
    void OnAttach(platform::Window* window) override;

protected:
    // The embedded client that connects the grid.
    virtual CNPObject& ReportClient() = 0;
};

// The look properties of a grid whose record is Prop: a name id for ReportWritable, and a run of
// name ids from firstColor for the colours and from firstTitle for the titles, in member order.
template <typename Prop, size_t Colors, size_t Titles>
struct ReportLookMembers {
    int reportWritable;
    int firstColor;
    std::array<CNThemeColor Prop::*, Colors> colors;
    int firstTitle;
    std::array<platform::String Prop::*, Titles> titles;

    // True, the member set from value, when id names one of them.
    bool Set(Prop& prop, int id, const CNValue& value) const {
        if (id == reportWritable) {
            prop.ReportWritable = value.GetBool(0) ? 1 : 0;
        } else if (auto color = Color(id)) {
            prop.*color = CNThemeColor(value.GetText(0));
        } else if (auto title = Title(id)) {
            prop.*title = value.GetText(0);
        } else {
            return false;
        }
        return true;
    }
    // True, value assigned from the member, when id names one of them.
    bool Get(const Prop& prop, int id, CNValue& value) const {
        if (id == reportWritable) {
            value.AssignBool(prop.ReportWritable != 0 ? 1 : 0);
        } else if (auto color = Color(id)) {
            value.AssignString((prop.*color).GetText().view());
        } else if (auto title = Title(id)) {
            value.AssignString((prop.*title).view());
        } else {
            return false;
        }
        return true;
    }

private:
    CNThemeColor Prop::*Color(int id) const {
        const auto at = static_cast<size_t>(id - firstColor);
        return id >= firstColor && at < Colors ? colors[at] : nullptr;
    }
    platform::String Prop::*Title(int id) const {
        const auto at = static_cast<size_t>(id - firstTitle);
        return id >= firstTitle && at < Titles ? titles[at] : nullptr;
    }
};

// A grid's record with its defaults, made once.
template <typename Grid>
const typename Grid::PROPERTY& DefaultReportProperty() {
    static const typename Grid::PROPERTY prop = [] {
        typename Grid::PROPERTY p;
        Grid::InitDefaultProperties(p);
        return p;
    }();
    return prop;
}

}  // namespace reports
