// The script method ids of the graphs, shared by the plotter's dispatchers. Only this folder's
// sources include it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace graphs {

// The order of the line methods matters: the pen forms follow the group forms.
enum class PlotterMethod : int32_t {
    GetGroupCount,
    AddGroup,
    InsertGroup,
    DelGroup,
    ClearAll,
    SelectGroup,
    GetSelectedGroup,
    SetGroupProperty,
    GetGroupProperty,
    SetGroupInfo,
    GetGroupInfo,
    GetPenCount,
    GetPenTotalCount,
    AddPen,
    InsertPen,
    DelPen,
    ClearPen,
    Clear,
    SelectPen,
    GetSelectedPen,
    SetPenProperty,
    GetPenProperty,
    SetPenDefaultColor,
    GetPenPlotSize,
    SetPenPlotSize,
    SetPenInfo,
    GetPenInfo,
    GetPenVisible,
    SetPenVisible,
    SetPenColor,
    GetPenMaxPoints,
    SetPenMaxPoints,
    GetGroupLineCount,
    ClearGroupLine,
    AddGroupLine,
    InsertGroupLine,
    DelGroupLine,
    SetGroupLineProperty,
    GetGroupLineProperty,
    GetPenLineCount,
    ClearPenLine,
    AddPenLine,
    InsertPenLine,
    DelPenLine,
    SetPenLineProperty,
    GetPenLineProperty,
    AddData,
    AddPenData,
    SetPenData,
    ClearData,
    GetDataCount,
    SetTimeRangeX,
    SetPlotRangeX,
    GetPlotRangeX,
    SetProbePos,
    GetProbePos,
    FireProbeChanged,
    FirePlotValueChanged,
    GetProbeValueX,
    ResetMouseZoom,
    kCount
};

// The id of a plotter method name (exact); nothing for any other name.
std::optional<PlotterMethod> FindPlotterMethod(std::u16string_view name);

}  // namespace graphs
