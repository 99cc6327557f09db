// What the two report grids share in building their tables: a property table whose rows are
// either the report's own or the grid control's row of that name, and theme colours with a fixed
// fallback. The event tables: grids/grid_control_events.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/object.h"
#include "objects/property_types.h"
#include "objects/theme_color.h"

namespace reports {

// One row of a report grid's table: the report's own with its type, saved flag and choices, or
// (type kGridRow) the grid control's row of that name.
struct REPORTROW {
    const char16_t* category;
    const char16_t* name;
    uint32_t type;
    uint32_t saved;
    const char16_t* choices = nullptr;
};
inline constexpr uint32_t kGridRow = 0;

// The rows every report grid's table begins with (Basic, Server, the report's describing rows)
// and ends with (Header to Library).
inline constexpr std::array<REPORTROW, 16> kReportHeadRows{{
    {u"Basic", u"Name", kGridRow, 1},
    {u"Basic", u"Comment", kGridRow, 1},
    {u"Basic", u"EditLock", kGridRow, 1},
    {u"Basic", u"Visible", kGridRow, 1},
    {u"Basic", u"Enabled", kGridRow, 1},
    {u"Basic", u"EnabledInput", kGridRow, 1},
    {u"Basic", u"Focusable", kGridRow, 1},
    {u"Basic", u"TabStop", kGridRow, 1},
    {u"Basic", u"TabIndex", kGridRow, 1},
    {u"Basic", u"MaskOutputBindTillInput", kGridRow, 1},
    {u"Basic", u"TranslationProp", kGridRow, 1},
    {u"Server", u"PSTimeOut", objects::PropType::kInteger, 1},
    {u"Report", u"ReportWritable", objects::PropType::kBool, 1},
    {u"Report", u"ReportTitle", objects::PropType::kString, 0},
    {u"Report", u"ReportDate", objects::PropType::kString, 0},
    {u"Report", u"ReportType", objects::PropType::kString, 0},
}};
inline constexpr std::array<REPORTROW, 62> kReportTailRows{{
    {u"Header", u"HeaderFillColor", kGridRow, 1},
    {u"Header", u"HeaderTextColor", kGridRow, 1},
    {u"Select", u"SelectType", kGridRow, 1},
    {u"Select", u"SelectBorderColor", kGridRow, 1},
    {u"Select", u"SelectFillColor", kGridRow, 1},
    {u"Select", u"CursorFillColor", kGridRow, 1},
    {u"Select", u"SelectHold", kGridRow, 1},
    {u"Scroll", u"HorizontalScroll", kGridRow, 1},
    {u"Scroll", u"VerticalScroll", kGridRow, 1},
    {u"Scroll", u"ScrollToLast", kGridRow, 1},
    {u"Scroll", u"ScrollArrowColor", objects::PropType::kColor, 1},
    {u"Scroll", u"ScrollBarColor", objects::PropType::kColor, 1},
    {u"Scroll", u"ScrollButtonColor", objects::PropType::kColor, 1},
    {u"Scroll", u"ScrollButtonSize", objects::PropType::kEnum, 1},
    {u"Scroll", u"ScrollBorderStyle", objects::PropType::kBorderStyle, 1},
    {u"Scroll", u"ScrollMaxWidth", objects::PropType::kInteger, 1},
    {u"Scroll", u"ScrollMinWidth", objects::PropType::kInteger, 1},
    {u"Grid", u"Grid", kGridRow, 1},
    {u"Grid", u"GridBorderX", kGridRow, 1},
    {u"Grid", u"GridBorderY", kGridRow, 1},
    {u"Grid", u"GridCellX", kGridRow, 1},
    {u"Grid", u"GridCellY", kGridRow, 1},
    {u"Grid", u"GridHeaderX", kGridRow, 1},
    {u"Grid", u"GridHeaderY", kGridRow, 1},
    {u"Resize", u"ResizeCol", kGridRow, 1},
    {u"Resize", u"ResizeRow", kGridRow, 1},
    {u"Resize", u"ResizeArea", kGridRow, 1},
    {u"Border", u"Border", kGridRow, 1},
    {u"Border", u"BorderColor", kGridRow, 1},
    {u"Border", u"BorderStyle", kGridRow, 1},
    {u"Fill", u"Fill", kGridRow, 1},
    {u"Fill", u"FillColor", kGridRow, 1},
    {u"Fill", u"FillStyle", kGridRow, 1},
    {u"Position", u"Top", kGridRow, 1},
    {u"Position", u"Left", kGridRow, 1},
    {u"Position", u"Height", kGridRow, 1},
    {u"Position", u"Width", kGridRow, 1},
    {u"Position", u"AutoResizeX", kGridRow, 1},
    {u"Position", u"AutoResizeY", kGridRow, 1},
    {u"Position", u"CenterX", kGridRow, 1},
    {u"Position", u"CenterY", kGridRow, 1},
    {u"Position", u"MouseX", kGridRow, 1},
    {u"Position", u"MouseY", kGridRow, 1},
    {u"State", u"StFocusIn", kGridRow, 1},
    {u"State", u"StMouseIn", kGridRow, 1},
    {u"State", u"StMouseL", kGridRow, 1},
    {u"State", u"StMouseR", kGridRow, 1},
    {u"State", u"StMouseM", kGridRow, 1},
    {u"Tooltip", u"ToolTipType", kGridRow, 1},
    {u"Tooltip", u"ToolTipX", kGridRow, 1},
    {u"Tooltip", u"ToolTipY", kGridRow, 1},
    {u"Tooltip", u"ToolTipText", kGridRow, 1},
    {u"Library", u"EnabledLibrary", kGridRow, 1},
    {u"Library", u"LibrarySet", kGridRow, 1},
    {u"Library", u"LibraryClass", kGridRow, 1},
    {u"Library", u"LibraryName", kGridRow, 1},
    {u"Library", u"LibraryGroup", kGridRow, 1},
    {u"Library", u"LibraryComment", kGridRow, 1},
    {u"Library", u"LibrarySample", kGridRow, 1},
    {u"Library", u"LibraryHelp", kGridRow, 1},
    {u"Library", u"LibraryVer", kGridRow, 1},
    {u"Library", u"Customize", kGridRow, 1},
}};

// A grid's table: the shared head, its own rows, the shared tail.
template <size_t N>
constexpr std::array<REPORTROW, kReportHeadRows.size() + N + kReportTailRows.size()> JoinReportRows(
    const std::array<REPORTROW, N>& own) {
    std::array<REPORTROW, kReportHeadRows.size() + N + kReportTailRows.size()> rows{};
    size_t at = 0;
    for (const REPORTROW& row : kReportHeadRows) rows[at++] = row;
    for (const REPORTROW& row : own) rows[at++] = row;
    for (const REPORTROW& row : kReportTailRows) rows[at++] = row;
    return rows;
}

template <size_t N>
std::array<CNObject::PROPERTYINFO, N> MakeReportPropertyTable(const std::array<REPORTROW, N>& rows,
                                                              const CNObject::PROPERTYINFO* grid, int32_t gridSize) {
    std::array<CNObject::PROPERTYINFO, N> table{};
    for (size_t i = 0; i < N; ++i) {
        const REPORTROW& row = rows[i];
        table[i] = CNObject::PROPERTYINFO{row.category, row.name, row.type, row.choices, row.saved, 1, 0};
        if (row.type != kGridRow) continue;
        table[i].type = objects::PropType::kString;  // until the grid's own row is found
        for (int32_t g = 0; g < gridSize; ++g) {
            if (grid[g].name && std::u16string_view(grid[g].name) == row.name) {
                table[i] = grid[g];
                break;
            }
        }
    }
    return table;
}

// A theme link with a fixed colour behind it for a theme without that entry.
inline CNThemeColor ThemeColorWithFallback(const char16_t* name, uint32_t fallback) {
    CNThemeColor color(fallback);
    color.ParseText(platform::String(name));
    return color;
}

}  // namespace reports
