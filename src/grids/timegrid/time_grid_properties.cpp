// The time grid's property vocabulary: its tables, setting and reading properties by name,
// the time grid's own defaults, and the row-header layout text (HeaderYLayout) with the header
// columns it lays out. Not here: the model's bar, layout and row properties (time_grid_model.cpp).
#include <array>

#include "grids/cell_store.h"
#include "grids/celltypes/cell_type.h"
#include "grids/timegrid/time_grid.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "platform/number_text.h"
#include "util/color_ops.h"
#include "util/file_ops.h"
#include "util/text_ops.h"

using platform::String;

namespace {

namespace PropType = objects::PropType;

constexpr std::array<CNObject::PROPERTYINFO, 63> kTimeGridRows{{
    {u"Time", u"Unit", PropType::kEnum, u"MONTH,DAY,HOUR,MINUTE", 1, 1, 0},
    {u"Time", u"Interval", PropType::kInteger, nullptr, 1, 1, 0},
    {u"Draw", u"DrawMode", PropType::kEnum, u"NORMAL,EVENT", 1, 1, 0},
    {u"Back", u"BackColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"Back", u"HeaderXColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"Back", u"HeaderXTextFont", PropType::kFont, nullptr, 1, 1, 0},
    {u"Back", u"HeaderXTextColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"Back", u"HeaderYTextFont", PropType::kFont, nullptr, 1, 1, 0},
    {u"Back", u"HeaderYSelectColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"Back", u"HeaderYLayout", PropType::kMultiLineString, nullptr, 1, 1, 0},
    {u"Scale", u"ScaleColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"Scale", u"ScaleDivisions", PropType::kInteger, nullptr, 1, 1, 0},
    {u"Scale", u"ShowUpperTime", PropType::kBool, nullptr, 1, 1, 0},
    {u"Scale", u"ScaleFormatUpper", PropType::kString, nullptr, 1, 1, 0},
    {u"Scale", u"ScaleFormatLower", PropType::kString, nullptr, 1, 1, 0},
    {u"StandardBar", u"StdBarFillColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"StandardBar", u"StdBarFillStyle", PropType::kEnum,
     u"SOLID,HORIZONTAL,VERTICAL,FORWARD DIAGONAL,BACKWARD DIAGONAL,CROSS,DIAGONAL CROSS", 1, 1, 0},
    {u"StandardBar", u"StdBarFill", PropType::kBool, nullptr, 1, 1, 0},
    {u"StandardBar", u"StdBarBorder", PropType::kBool, nullptr, 1, 1, 0},
    {u"StandardBar", u"StdBarBorderColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"StandardBar", u"StdBarBorderLine", PropType::kEnum, u"SOLID,DASH,DOT,DASHDOT,DASHDOTDOT", 1, 1, 0},
    {u"StandardBar", u"StdBarBorderWidth", PropType::kInteger, nullptr, 1, 1, 0},
    {u"StandardBar", u"StdBarBorderStyle", PropType::kEnum, u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2", 1,
     1, 0},
    {u"StandardBar", u"StdBarTimeType", PropType::kEnum, u"NONE,START,END,BOTH", 1, 1, 0},
    {u"StandardBar", u"StdBarTimePos", PropType::kEnum, u"UPPER,INNER,LOWER,UPPER_LOWER", 1, 1, 0},
    {u"StandardBar", u"StdBarTimeFormat", PropType::kString, nullptr, 1, 1, 0},
    {u"StandardBar", u"StdBarTimeColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"StandardBar", u"StdBarTimeFont", PropType::kFont, nullptr, 1, 1, 0},
    {u"StandardBar", u"StdBarHeight", PropType::kNumber, nullptr, 1, 1, 0},
    {u"StandardBar", u"StdBarOffsetY", PropType::kNumber, nullptr, 1, 1, 0},
    {u"StandardBar", u"StdBarSelectable", PropType::kBool, nullptr, 1, 1, 0},
    {u"StandardBar", u"StdBarMinSize", PropType::kNumber, nullptr, 1, 1, 0},
    {u"Edit", u"DefaultAddBarLayout", PropType::kString, nullptr, 1, 1, 0},
    {u"Edit", u"ShowTracker", PropType::kBool, nullptr, 1, 1, 0},
    {u"Edit", u"AllowAdd", PropType::kBool, nullptr, 1, 1, 0},
    {u"Edit", u"AllowAddBarType", PropType::kEnum, u"BAR,POINT", 1, 1, 0},
    {u"Edit", u"AllowDel", PropType::kBool, nullptr, 1, 1, 0},
    {u"Edit", u"AllowResize", PropType::kBool, nullptr, 1, 1, 0},
    {u"Edit", u"AllowMove", PropType::kBool, nullptr, 1, 1, 0},
    {u"Cursor", u"ShowCursor", PropType::kBool, nullptr, 1, 1, 0},
    {u"Cursor", u"CursorLineColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"Cursor", u"CursorLineStyle", PropType::kEnum, u"SOLID,DASH,DOT,DASHDOT,DASHDOTDOT", 1, 1, 0},
    {u"Select", u"SelectArea", PropType::kEnum, u"NONE,ROW,ROWS", 1, 1, 0},
    {u"Select", u"SelectHold", PropType::kBool, nullptr, 1, 1, 0},
    {u"Scroll", u"HorizontalScroll", PropType::kBool, nullptr, 1, 1, 0},
    {u"Scroll", u"VerticalScroll", PropType::kBool, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollToLast", PropType::kEnum, u"NONE,ALL,HORIZONTAL,VERTICAL", 1, 1, 0},
    {u"Scroll", u"ScrollArrowColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollBarColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollButtonColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollButtonSize", PropType::kEnum,
     u"PAGESIZE,STANDARDSIZE,0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,10,20,30", 1, 1, 0},
    {u"Scroll", u"ScrollBorderStyle", PropType::kBorderStyle, u"3D,FLAT", 1, 1, 0},
    {u"Scroll", u"ScrollMaxWidth", PropType::kInteger, nullptr, 1, 1, 0},
    {u"Scroll", u"ScrollMinWidth", PropType::kInteger, nullptr, 1, 1, 0},
    {u"Resize", u"ResizeCol", PropType::kBool, nullptr, 1, 1, 0},
    {u"Resize", u"ResizeRow", PropType::kBool, nullptr, 1, 1, 0},
    {u"Resize", u"ResizeArea", PropType::kEnum, u"ALL,HEADER", 1, 1, 0},
    {u"Border", u"Border", PropType::kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", PropType::kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderStyle", PropType::kBorderStyle, u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2", 1, 1,
     0},
    {u"Fill", u"Fill", PropType::kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", PropType::kColor, nullptr, 1, 1, 64},
    {u"Fill", u"FillStyle", PropType::kEnum,
     u"SOLID,HORIZONTAL,VERTICAL,FORWARD DIAGONAL,BACKWARD DIAGONAL,CROSS,DIAGONAL CROSS", 1, 1, 0},
}};
static_assert(objects::kCommonPropertyRows.size() + kTimeGridRows.size() == CNPTimeGrid::kTimeGridPropertyCount);

constexpr std::array<CNObject::EVENTINFO, 11> kTimeGridEvents{{
    {u"Control", u"OnEditChanged", u"col,row,data"},
    {u"Control", u"OnSwitchChanged", u"col,row,data"},
    {u"Control", u"OnSelectRowChanged", u"rowindex,rowname"},
    {u"Control", u"OnSelectBarChanged", u"rowindex,rowname,barindex,barname,startime,endtime"},
    {u"Control", u"OnEditorBarAdd", u"way,rowindex,rowname,barindex,barname,startime,endtime"},
    {u"Control", u"OnEditorBarDel", u"&cancel,rowindex,rowname,barindex,barname,startime,endtime"},
    {u"Control", u"OnEditorBarMove",
     u"rowindex,rowname,barindex,barname,oldstartime,oldendtime,newstartime,newendtime"},
    {u"Control", u"OnEditorBarMouseDblClick", u"rowindex,rowname,barindex,barname,startime,endtime"},
    {u"Control", u"OnEditorBarMouseDown", u"rowindex,rowname,barindex,barname,startime,endtime"},
    {u"Control", u"OnEditorBarMouseUp", u"rowindex,rowname,barindex,barname,startime,endtime"},
    {u"Control", u"OnTimeGridDrawBar", u"rowindex,rowname,barindex,barname,&propertyname,&value"},
}};
static_assert(kTimeGridEvents.size() + 20 == CNPTimeGrid::kTimeGridEventCount, "20 common events and eleven");

constexpr auto kTimeGridTable = objects::MakeClassPropertyTable(kTimeGridRows);

constexpr std::u16string_view kStdBarPrefix = u"StdBar";

// The names the time grid answers itself (the StdBar names go to the standard layout).
enum class TimeGridName {
    kSelectArea,
    kBackColor,
    kHeaderXColor,
    kHeaderXTextFont,
    kHeaderXTextColor,
    kHeaderYTextFont,
    kHeaderYSelectColor,
    kHeaderYLayout,
    kUnit,
    kInterval,
    kScaleColor,
    kScaleDivisions,
    kShowUpperTime,
    kScaleFormatUpper,
    kScaleFormatLower,
    kDefaultAddBarLayout,
    kDefaultBarLayout,
    kShowTracker,
    kAllowAdd,
    kAllowResize,
    kAllowMove,
    kAllowDel,
    kAllowAddBarType,
    kShowCursor,
    kCursorLineColor,
    kCursorLineStyle,
    kDrawMode,
    kCount
};
constexpr auto kTimeGridNames = objects::MakeNameIndex<TimeGridName>({
    {TimeGridName::kSelectArea, u"SelectArea"},
    {TimeGridName::kBackColor, u"BackColor"},
    {TimeGridName::kHeaderXColor, u"HeaderXColor"},
    {TimeGridName::kHeaderXTextFont, u"HeaderXTextFont"},
    {TimeGridName::kHeaderXTextColor, u"HeaderXTextColor"},
    {TimeGridName::kHeaderYTextFont, u"HeaderYTextFont"},
    {TimeGridName::kHeaderYSelectColor, u"HeaderYSelectColor"},
    {TimeGridName::kHeaderYLayout, u"HeaderYLayout"},
    {TimeGridName::kUnit, u"Unit"},
    {TimeGridName::kInterval, u"Interval"},
    {TimeGridName::kScaleColor, u"ScaleColor"},
    {TimeGridName::kScaleDivisions, u"ScaleDivisions"},
    {TimeGridName::kShowUpperTime, u"ShowUpperTime"},
    {TimeGridName::kScaleFormatUpper, u"ScaleFormatUpper"},
    {TimeGridName::kScaleFormatLower, u"ScaleFormatLower"},
    {TimeGridName::kDefaultAddBarLayout, u"DefaultAddBarLayout"},
    {TimeGridName::kDefaultBarLayout, u"DefaultBarLayout"},
    {TimeGridName::kShowTracker, u"ShowTracker"},
    {TimeGridName::kAllowAdd, u"AllowAdd"},
    {TimeGridName::kAllowResize, u"AllowResize"},
    {TimeGridName::kAllowMove, u"AllowMove"},
    {TimeGridName::kAllowDel, u"AllowDel"},
    {TimeGridName::kAllowAddBarType, u"AllowAddBarType"},
    {TimeGridName::kShowCursor, u"ShowCursor"},
    {TimeGridName::kCursorLineColor, u"CursorLineColor"},
    {TimeGridName::kCursorLineStyle, u"CursorLineStyle"},
    {TimeGridName::kDrawMode, u"DrawMode"},
});

// The names whose default differs from the time grid's current-value reading.
enum class DefaultName {
    kFillColor,
    kFill,
    kSelectArea,
    kBackColor,
    kHorizontalScroll,
    kHeaderXColor,
    kHeaderYSelectColor,
    kCount
};
constexpr auto kDefaultNames = objects::MakeNameIndex<DefaultName>({
    {DefaultName::kFillColor, u"FillColor"},
    {DefaultName::kFill, u"Fill"},
    {DefaultName::kSelectArea, u"SelectArea"},
    {DefaultName::kBackColor, u"BackColor"},
    {DefaultName::kHorizontalScroll, u"HorizontalScroll"},
    {DefaultName::kHeaderXColor, u"HeaderXColor"},
    {DefaultName::kHeaderYSelectColor, u"HeaderYSelectColor"},
});

void SetFont(CNFont& font, const String& text) {
    platform::FontRecord record = font.logFont;
    util::ColorOps::ParseFontSpec(record, text);
    font.SetLogFont(record);
}

String Trimmed(String text) {
    text.Trim();
    return text;
}

// Splits at every separator; the pieces trimmed.
std::vector<String> SplitTrimmed(std::u16string_view text, char16_t separator) {
    std::vector<String> pieces;
    size_t at = 0;
    while (true) {
        const size_t end = text.find(separator, at);
        pieces.push_back(Trimmed(String(text.substr(at, end == std::u16string_view::npos ? text.npos : end - at))));
        if (end == std::u16string_view::npos) break;
        at = end + 1;
    }
    return pieces;
}

// Leading digits as a number (an optional sign first); 0 when none.
int32_t LeadingNumber(const String& text) { return platform::Atol(text); }

}  // namespace

// ---- Tables

int32_t CNPTimeGrid::GetEventCount() { return kTimeGridEventCount; }

const CNObject::EVENTINFO* CNPTimeGrid::GetEventTable() {
    static const std::array<EVENTINFO, kTimeGridEventCount> table = [this] {
        std::array<EVENTINFO, kTimeGridEventCount> events{};
        const EVENTINFO* common = CNPObject::GetEventTable();
        for (size_t i = 0; i < 20; ++i) events[i] = common[i];
        for (size_t i = 0; i < kTimeGridEvents.size(); ++i) events[20 + i] = kTimeGridEvents[i];
        return events;
    }();
    return table.data();
}

int32_t CNPTimeGrid::GetPropertyTableSize() { return kTimeGridPropertyCount; }

const CNObject::PROPERTYINFO* CNPTimeGrid::GetPropertyTable() { return kTimeGridTable.data(); }

// ---- Setting

bool CNPTimeGrid::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    const TimeGridName id = kTimeGridNames.Lookup(name).value_or(TimeGridName::kCount);
    // The time grid's select area overrides the grid's.
    if (id == TimeGridName::kSelectArea) {
        const String text = value.GetText();
        SetSelectArea(text == u"ROW" ? kSelectRow : text == u"ROWS" ? kSelectRows : kSelectNone);
        return true;
    }
    if (CNPGridControl::SetPropertyByName(name, value)) return true;
    TIMEGRIDPROPERTY& p = m_tprop;
    auto choice = [&](int32_t& field) { field = GetPropertyChoiceIndex(name, value.GetText()); };
    auto number = [&](int32_t& field) { field = util::TextOps::DoubleToLong(value.GetNumber()); };
    switch (id) {
        case TimeGridName::kBackColor: {
            CNThemeColor color = GetBackColor();
            color.ParseText(value.GetText());
            SetBackColor(color);
            break;
        }
        case TimeGridName::kHeaderXColor: {
            CNThemeColor color = p.HeaderXColor;
            color.ParseText(value.GetText());
            SetHeaderXColor(color);
            break;
        }
        case TimeGridName::kHeaderXTextFont:
            SetFont(p.HeaderXTextFont, value.GetText());
            break;
        case TimeGridName::kHeaderXTextColor:
            p.HeaderXTextColor.ParseText(value.GetText());
            break;
        case TimeGridName::kHeaderYTextFont:
            SetFont(GetGridProperty().TextFont, value.GetText());
            break;
        case TimeGridName::kHeaderYSelectColor:
            GetGridProperty().SelectHeaderFillColor.ParseText(value.GetText());
            break;
        case TimeGridName::kHeaderYLayout: {
            String text = value.GetText();
            if (text != p.HeaderYLayout) {
                p.HeaderYLayout = std::move(text);
                ApplyHeaderYLayout(true);
            }
            break;
        }
        case TimeGridName::kUnit:
            choice(p.Unit);
            break;
        case TimeGridName::kInterval:
            number(p.Interval);
            break;
        case TimeGridName::kScaleColor:
            p.ScaleColor.ParseText(value.GetText());
            break;
        case TimeGridName::kScaleDivisions:
            number(p.ScaleDivisions);
            break;
        case TimeGridName::kShowUpperTime:
            p.ShowUpperTime = value.GetBool();
            break;
        case TimeGridName::kScaleFormatUpper:
            p.ScaleFormatUpper = value.GetText();
            break;
        case TimeGridName::kScaleFormatLower:
            p.ScaleFormatLower = value.GetText();
            break;
        case TimeGridName::kDefaultAddBarLayout:
        case TimeGridName::kDefaultBarLayout:
            p.DefaultAddBarLayout = value.GetText();
            break;
        case TimeGridName::kShowTracker:
            p.ShowTracker = value.GetBool();
            break;
        case TimeGridName::kAllowAdd:
            p.AllowAdd = value.GetBool();
            break;
        case TimeGridName::kAllowResize:
            p.AllowResize = value.GetBool();
            break;
        case TimeGridName::kAllowMove:
            p.AllowMove = value.GetBool();
            break;
        case TimeGridName::kAllowDel:
            p.AllowDel = value.GetBool();
            break;
        case TimeGridName::kAllowAddBarType:
            choice(p.AllowAddBarType);
            break;
        case TimeGridName::kShowCursor:
            p.ShowCursor = value.GetBool();
            break;
        case TimeGridName::kCursorLineColor:
            p.CursorLineColor.ParseText(value.GetText());
            break;
        case TimeGridName::kCursorLineStyle:
            choice(p.CursorLineStyle);
            break;
        case TimeGridName::kDrawMode:
            choice(p.DrawMode);
            break;
        case TimeGridName::kSelectArea:
        case TimeGridName::kCount:
            // The standard bar's layout answers its own names behind the prefix.
            if (!name.starts_with(kStdBarPrefix)) return false;
            return SetBarLayoutProperty(m_standardLayout, name.substr(kStdBarPrefix.size()), value) != 0;
    }
    return true;
}

// ---- Reading

bool CNPTimeGrid::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    const TimeGridName id = kTimeGridNames.Lookup(name).value_or(TimeGridName::kCount);
    if (id == TimeGridName::kSelectArea) {
        const int32_t area = GetSelectArea();
        value.AssignString(area == kSelectRow ? u"ROW" : area == kSelectRows ? u"ROWS" : u"NONE");
        return true;
    }
    if (CNPGridControl::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    const TIMEGRIDPROPERTY& p = current ? m_tprop : DefaultTimeGridProperty();
    const PROPERTY& grid = current ? GetGridProperty() : DefaultGridProperty();
    auto choice = [&](int32_t field) { value.AssignString(GetPropertyChoiceText(name, field)); };
    switch (id) {
        case TimeGridName::kBackColor:
            value.AssignString(GetBackColor().GetText());
            break;
        case TimeGridName::kHeaderXColor:
            value.AssignString(m_tprop.HeaderXColor.GetText());
            break;
        case TimeGridName::kHeaderXTextFont:
            value.AssignString(util::ColorOps::FormatFontSpec(p.HeaderXTextFont.logFont));
            break;
        case TimeGridName::kHeaderXTextColor:
            value.AssignString(p.HeaderXTextColor.GetText());
            break;
        case TimeGridName::kHeaderYTextFont:
            value.AssignString(util::ColorOps::FormatFontSpec(grid.TextFont.logFont));
            break;
        case TimeGridName::kHeaderYSelectColor:
            value.AssignString(grid.SelectHeaderFillColor.GetText());
            break;
        case TimeGridName::kHeaderYLayout:
            value.AssignString(p.HeaderYLayout);
            break;
        case TimeGridName::kUnit:
            choice(p.Unit);
            break;
        case TimeGridName::kInterval:
            value.AssignNumber(p.Interval);
            break;
        case TimeGridName::kScaleColor:
            value.AssignString(p.ScaleColor.GetText());
            break;
        case TimeGridName::kScaleDivisions:
            value.AssignNumber(p.ScaleDivisions);
            break;
        case TimeGridName::kShowUpperTime:
            value.AssignBool(p.ShowUpperTime);
            break;
        case TimeGridName::kScaleFormatUpper:
            value.AssignString(p.ScaleFormatUpper);
            break;
        case TimeGridName::kScaleFormatLower:
            value.AssignString(p.ScaleFormatLower);
            break;
        case TimeGridName::kDefaultAddBarLayout:
        case TimeGridName::kDefaultBarLayout:
            value.AssignString(p.DefaultAddBarLayout);
            break;
        case TimeGridName::kShowTracker:
            value.AssignBool(p.ShowTracker);
            break;
        case TimeGridName::kAllowAdd:
            value.AssignBool(p.AllowAdd);
            break;
        case TimeGridName::kAllowResize:
            value.AssignBool(p.AllowResize);
            break;
        case TimeGridName::kAllowMove:
            value.AssignBool(p.AllowMove);
            break;
        case TimeGridName::kAllowDel:
            value.AssignBool(p.AllowDel);
            break;
        case TimeGridName::kAllowAddBarType:
            choice(p.AllowAddBarType);
            break;
        case TimeGridName::kShowCursor:
            value.AssignBool(p.ShowCursor);
            break;
        case TimeGridName::kCursorLineColor:
            value.AssignString(p.CursorLineColor.GetText());
            break;
        case TimeGridName::kCursorLineStyle:
            choice(p.CursorLineStyle);
            break;
        case TimeGridName::kDrawMode:
            choice(p.DrawMode);
            break;
        case TimeGridName::kSelectArea:
        case TimeGridName::kCount: {
            if (!name.starts_with(kStdBarPrefix)) return false;
            const BarLayout& layout = current ? m_standardLayout : DefaultStandardLayout();
            return GetBarLayoutProperty(layout, name.substr(kStdBarPrefix.size()), value) != 0;
        }
    }
    return true;
}

bool CNPTimeGrid::GetDefaultProperty(std::u16string_view name, CNValue& value) {
    switch (kDefaultNames.Lookup(name).value_or(DefaultName::kCount)) {
        case DefaultName::kFillColor:
            value.AssignString(util::ColorOps::FormatColor(0x282828));
            break;
        case DefaultName::kFill:
            value.AssignBool(1);
            break;
        case DefaultName::kSelectArea:
            value.AssignString(u"ROW");
            break;
        case DefaultName::kBackColor:
            value.AssignString(util::ColorOps::FormatColor(0x000000));
            break;
        case DefaultName::kHorizontalScroll:
            value.AssignBool(0);
            break;
        case DefaultName::kHeaderXColor:
        case DefaultName::kHeaderYSelectColor:
            value.AssignString(util::ColorOps::FormatColor(0x686565));
            break;
        case DefaultName::kCount:
            return GetPropertyByName(kPropertyDefault, name, value);
    }
    return true;
}

// ---- Colours

void CNPTimeGrid::SetHeaderXColor(const CNThemeColor& color) {
    m_tprop.HeaderXColor = color;
    const int32_t cols = GetColCount();
    if (cols > 0 && GetHeaderRowCount() > 0)
        SetCellPropertyByTarget(kTargetRange, u"FillColor", CNValue(color.GetText()), 0, -1, cols - 1, -1);
}

void CNPTimeGrid::SetBackColor(const CNThemeColor& color) {
    CCellTotalInfo* total = GetTotalInfo();
    if (total && total->GetCellType()) total->GetCellType()->m_fillColor = color;
}

CNThemeColor CNPTimeGrid::GetBackColor() const {
    const CCellTotalInfo* total = GetTotalInfo();
    if (total && total->GetCellType()) return total->GetCellType()->m_fillColor;
    return CNThemeColor();
}

// ---- Row-header layout

std::vector<CNPTimeGrid::HEADERCOLUMN> CNPTimeGrid::ParseHeaderYLayout(std::u16string_view text) {
    std::vector<HEADERCOLUMN> records;
    if (text.empty()) return records;
    const std::vector<String> lines = SplitTrimmed(text, u'\n');
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->IsEmpty()) continue;
        const std::vector<String> fields = SplitTrimmed(*line, u',');
        if (fields.size() < 3) continue;
        HEADERCOLUMN record;
        record.title = fields[0];
        record.cellType = fields[1];
        record.width = LeadingNumber(fields[2]);
        for (size_t i = 3; i < fields.size(); ++i) {
            if (fields[i].IsEmpty()) continue;
            String rest = fields[i];
            String propertyName = Trimmed(util::FileOps::TakeToken(rest, u'='));
            if (propertyName.IsEmpty()) continue;
            record.properties.emplace_back(std::move(propertyName), Trimmed(rest));
        }
        records.push_back(std::move(record));
    }
    return records;
}

void CNPTimeGrid::ApplyHeaderYLayout(bool reparse) {
    if (reparse) m_headerColumns = ParseHeaderYLayout(m_tprop.HeaderYLayout);
    const int32_t rows = GetRowCount();
    const int32_t cols = GetColCount();
    const int32_t n = static_cast<int32_t>(m_headerColumns.size());
    const int32_t hr = GetHeaderRowCount();
    SetHeaderColCount(n);
    for (int32_t i = 0; i < n; ++i) {
        const HEADERCOLUMN& record = m_headerColumns[static_cast<size_t>(i)];
        const int32_t c = -1 - i;
        SetCellTypeByTarget(kTargetRange, u"label", c, -1, c, -1);
        if (rows > 0) SetCellTypeByTarget(kTargetRange, record.cellType, c, 0, c, rows - 1);
        SetCellData(c, -1, record.title);
        SetColWidth(c, record.width);
        for (const auto& [propertyName, propertyValue] : record.properties) {
            const CNValue v(propertyValue);
            if (propertyName == u"HeaderFillColor") {
                SetCellPropertyByTarget(kTargetRange, u"FillColor", v, c, -hr, c, -1);
            } else {
                SetCellPropertyByTarget(kTargetRange, propertyName, v, c, -hr, c, rows - 1);
            }
        }
    }
    if (n > 0) {
        for (int32_t r = 0; r < rows; ++r) {
            const Row* row = GetRowAt(r);
            SetCellData(-n, r, row ? std::u16string_view(row->Title) : std::u16string_view());
        }
    }
    if (cols > 0 && hr > 0) {
        SetCellTypeByTarget(kTargetRange, u"label", 0, -hr, cols - 1, -1);
        SetCellPropertyByTarget(kTargetRange, u"FillColor", CNValue(m_tprop.HeaderXColor.GetText()), 0, -hr, cols - 1,
                                -1);
    }
}
