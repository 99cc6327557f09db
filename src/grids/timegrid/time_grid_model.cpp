// The time grid's model: bar layouts, bars, rows and bar texts with their property names,
// the addressed forms the script methods use, the lookups, the time conversions by time mode,
// and the model operations that build rows, bars and layouts and size the time columns.
// Not here: drawing, mouse editing or the script method table.
#include <cmath>

#include "grids/timegrid/time_grid.h"
#include "objects/property_name_index.h"
#include "util/color_ops.h"
#include "util/text_ops.h"

using platform::OleDate;
using platform::String;

namespace {

// Position of text among the comma-separated items (ASCII case ignored); 0 when not there.
int32_t ChoiceIndex(std::u16string_view list, std::u16string_view text) {
    int32_t index = 0;
    size_t at = 0;
    while (at <= list.size()) {
        size_t end = list.find(u',', at);
        if (end == std::u16string_view::npos) end = list.size();
        if (!text.empty() && platform::EqualsNoCase(list.substr(at, end - at), text)) return index;
        ++index;
        at = end + 1;
    }
    return 0;
}

// The item at index; empty when there is none.
String ChoiceText(std::u16string_view list, int32_t index) {
    size_t at = 0;
    for (int32_t i = 0; at <= list.size(); ++i) {
        size_t end = list.find(u',', at);
        if (end == std::u16string_view::npos) end = list.size();
        if (i == index) return String(list.substr(at, end - at));
        at = end + 1;
    }
    return String();
}

int32_t ToInt(const CNValue& value) { return util::TextOps::DoubleToLong(value.GetNumber()); }

// A bar layout's names (behind "StdBar" for the standard layout).
enum class LayoutName {
    kFill,
    kFillColor,
    kFillStyle,
    kBorder,
    kBorderColor,
    kBorderLine,
    kBorderWidth,
    kBorderStyle,
    kLayer,
    kTimeType,
    kTimePos,
    kTimeFormat,
    kTimeColor,
    kTimeFont,
    kHeight,
    kOffsetY,
    kSelectable,
    kMinSize,
    kCount
};
constexpr auto kLayoutNames = objects::MakeNameIndex<LayoutName>({
    {LayoutName::kFill, u"Fill"},
    {LayoutName::kFillColor, u"FillColor"},
    {LayoutName::kFillStyle, u"FillStyle"},
    {LayoutName::kBorder, u"Border"},
    {LayoutName::kBorderColor, u"BorderColor"},
    {LayoutName::kBorderLine, u"BorderLine"},
    {LayoutName::kBorderWidth, u"BorderWidth"},
    {LayoutName::kBorderStyle, u"BorderStyle"},
    {LayoutName::kLayer, u"Layer"},
    {LayoutName::kTimeType, u"TimeType"},
    {LayoutName::kTimePos, u"TimePos"},
    {LayoutName::kTimeFormat, u"TimeFormat"},
    {LayoutName::kTimeColor, u"TimeColor"},
    {LayoutName::kTimeFont, u"TimeFont"},
    {LayoutName::kHeight, u"Height"},
    {LayoutName::kOffsetY, u"OffsetY"},
    {LayoutName::kSelectable, u"Selectable"},
    {LayoutName::kMinSize, u"MinSize"},
});

enum class BarName { kName, kBarLayout, kStart, kEnd, kUserParam1, kUserParam2, kCount };
constexpr auto kBarNames = objects::MakeNameIndex<BarName>({
    {BarName::kName, u"Name"},
    {BarName::kBarLayout, u"BarLayout"},
    {BarName::kStart, u"Start"},
    {BarName::kEnd, u"End"},
    {BarName::kUserParam1, u"UserParam1"},
    {BarName::kUserParam2, u"UserParam2"},
});

}  // namespace

// ---- Records

CNPTimeGrid::BarLayout::BarLayout() : TimeFormat(u"%#H:%M"), TimeColor(0x00FF00u), FillColor(0x0000FFu) {
    Border.borderColor = CNThemeColor(0x0000FFu);
    Border.borderStyle.SetValue(2);  // 3D_RAISE1
}

CNPTimeGrid::Bar::Bar(const Bar& other) { *this = other; }

CNPTimeGrid::Bar& CNPTimeGrid::Bar::operator=(const Bar& other) {
    if (this == &other) return *this;
    Name = other.Name;
    Start = other.Start;
    End = other.End;
    BodyRect = other.BodyRect;
    WrapRect = other.WrapRect;
    Texts.CopyFrom(other.Texts);
    BarLayout = other.BarLayout;
    UserParam1 = other.UserParam1;
    UserParam2 = other.UserParam2;
    ResolvedLayout = other.ResolvedLayout;
    return *this;
}

void CNPTimeGrid::CopyBarLayout(BarLayout& to, const BarLayout& from) {
    to = from;
    to.TimeFont.averageWidth = CNFont::kWidthNotMeasured;
}

// ---- Layout properties

int32_t CNPTimeGrid::GetBarLayoutProperty(const BarLayout& layout, std::u16string_view name, CNValue& value) const {
    switch (kLayoutNames.Lookup(name).value_or(LayoutName::kCount)) {
        case LayoutName::kFill:
            value.AssignBool(layout.Fill);
            break;
        case LayoutName::kFillColor:
            value.AssignString(layout.FillColor.GetText());
            break;
        case LayoutName::kFillStyle:
            value.AssignString(layout.FillKind == 0 ? String(u"SOLID")
                                                    : ChoiceText(kFillStyleChoices, layout.HatchStyle + 1));
            break;
        case LayoutName::kBorder:
            value.AssignBool(layout.Border.border);
            break;
        case LayoutName::kBorderColor:
            value.AssignString(layout.Border.borderColor.GetText());
            break;
        case LayoutName::kBorderLine:
            value.AssignString(ChoiceText(kLineChoices, layout.Border.borderLine));
            break;
        case LayoutName::kBorderWidth:
            value.AssignNumber(layout.Border.borderWidth);
            break;
        case LayoutName::kBorderStyle:
            value.AssignString(layout.Border.borderStyle.ToString());
            break;
        case LayoutName::kLayer:
            value.AssignNumber(layout.Layer);
            break;
        case LayoutName::kTimeType:
            value.AssignString(ChoiceText(kTimeTypeChoices, layout.TimeType));
            break;
        case LayoutName::kTimePos:
            value.AssignString(ChoiceText(kTimePosChoices, layout.TimePos));
            break;
        case LayoutName::kTimeFormat:
            value.AssignString(layout.TimeFormat);
            break;
        case LayoutName::kTimeColor:
            value.AssignString(layout.TimeColor.GetText());
            break;
        case LayoutName::kTimeFont:
            value.AssignString(util::ColorOps::FormatFontSpec(layout.TimeFont.logFont));
            break;
        case LayoutName::kHeight:
            value.AssignNumber(layout.Height);
            break;
        case LayoutName::kOffsetY:
            value.AssignNumber(layout.OffsetY);
            break;
        case LayoutName::kSelectable:
            value.AssignBool(layout.Selectable);
            break;
        case LayoutName::kMinSize:
            value.AssignNumber(layout.MinSize);
            break;
        case LayoutName::kCount:
            return 0;
    }
    return 1;
}

int32_t CNPTimeGrid::SetBarLayoutProperty(BarLayout& layout, std::u16string_view name, const CNValue& value) {
    switch (kLayoutNames.Lookup(name).value_or(LayoutName::kCount)) {
        case LayoutName::kFill:
            layout.Fill = value.GetBool();
            break;
        case LayoutName::kFillColor:
            layout.FillColor.ParseText(value.GetText());
            break;
        case LayoutName::kFillStyle: {
            const int32_t p = ChoiceIndex(kFillStyleChoices, value.GetText());
            layout.FillKind = p == 0 ? 0 : 2;
            layout.HatchStyle = p == 0 ? 0 : p - 1;
            break;
        }
        case LayoutName::kBorder:
            layout.Border.border = value.GetBool();
            break;
        case LayoutName::kBorderColor:
            layout.Border.borderColor.ParseText(value.GetText());
            break;
        case LayoutName::kBorderLine:
            layout.Border.borderLine = ChoiceIndex(kLineChoices, value.GetText());
            break;
        case LayoutName::kBorderWidth:
            layout.Border.borderWidth = ToInt(value);
            break;
        case LayoutName::kBorderStyle:
            layout.Border.borderStyle.SetText(value.GetText());
            break;
        case LayoutName::kLayer:
            layout.Layer = ToInt(value);
            break;
        case LayoutName::kTimeType:
            layout.TimeType = ChoiceIndex(kTimeTypeChoices, value.GetText());
            break;
        case LayoutName::kTimePos:
            layout.TimePos = ChoiceIndex(kTimePosChoices, value.GetText());
            break;
        case LayoutName::kTimeFormat:
            layout.TimeFormat = value.GetText();
            break;
        case LayoutName::kTimeColor:
            layout.TimeColor.ParseText(value.GetText());
            break;
        case LayoutName::kTimeFont: {
            platform::FontRecord font = layout.TimeFont.logFont;
            util::ColorOps::ParseFontSpec(font, value.GetText());
            layout.TimeFont.SetLogFont(font);
            break;
        }
        case LayoutName::kHeight:
            layout.Height = value.GetNumber();
            break;
        case LayoutName::kOffsetY:
            layout.OffsetY = value.GetNumber();
            break;
        case LayoutName::kSelectable:
            layout.Selectable = value.GetBool();
            break;
        case LayoutName::kMinSize:
            layout.MinSize = value.GetNumber();
            break;
        case LayoutName::kCount:
            return 0;
    }
    return 1;
}

// ---- Bar, row and text properties

int32_t CNPTimeGrid::GetBarProperty(const Bar& bar, std::u16string_view name, CNValue& value) const {
    switch (kBarNames.Lookup(name).value_or(BarName::kCount)) {
        case BarName::kName:
            value.AssignString(bar.Name);
            break;
        case BarName::kBarLayout:
            value.AssignString(bar.BarLayout);
            break;
        case BarName::kStart:
            TimeToValue(bar.Start, value);
            break;
        case BarName::kEnd:
            TimeToValue(bar.End, value);
            break;
        case BarName::kUserParam1:
            value.AssignString(bar.UserParam1);
            break;
        case BarName::kUserParam2:
            value.AssignString(bar.UserParam2);
            break;
        case BarName::kCount:
            return 0;
    }
    return 1;
}

int32_t CNPTimeGrid::SetBarProperty(Bar& bar, std::u16string_view name, const CNValue& value) {
    switch (kBarNames.Lookup(name).value_or(BarName::kCount)) {
        case BarName::kName:
            bar.Name = value.GetText();
            break;
        case BarName::kBarLayout: {
            String text = value.GetText();
            if (text != bar.BarLayout) bar.ResolvedLayout = nullptr;
            bar.BarLayout = std::move(text);
            break;
        }
        case BarName::kStart:
            bar.Start = TimeFromValue(value);
            break;
        case BarName::kEnd:
            bar.End = TimeFromValue(value);
            break;
        case BarName::kUserParam1:
            bar.UserParam1 = value.GetText();
            break;
        case BarName::kUserParam2:
            bar.UserParam2 = value.GetText();
            break;
        case BarName::kCount:
            return 0;
    }
    return 1;
}

int32_t CNPTimeGrid::GetRowValue(const Row& row, std::u16string_view name, CNValue& value) {
    if (name != u"Name") return 0;
    value.AssignString(row.Name);
    return 1;
}

int32_t CNPTimeGrid::SetRowValue(Row& row, std::u16string_view name, const CNValue& value) {
    if (name != u"Name") return 0;
    row.Name = value.GetText();
    return 1;
}

int32_t CNPTimeGrid::GetBarTextValue(const CText& text, std::u16string_view name, CNValue& value) {
    if (name != u"Text") return 0;
    value.AssignString(text.Text);
    return 1;
}

int32_t CNPTimeGrid::SetBarTextValue(CText& text, std::u16string_view name, const CNValue& value) {
    if (name != u"Text") return 0;
    text.Text = value.GetText();
    return 1;
}

// ---- Addressed forms

CNPTimeGrid::Row* CNPTimeGrid::GetRowAt(int32_t row) const { return m_rows.GetAt(row); }

CNPTimeGrid::Bar* CNPTimeGrid::GetBarAt(int32_t row, int32_t bar) const {
    const Row* r = GetRowAt(row);
    return r ? r->Bars.GetAt(bar) : nullptr;
}

int32_t CNPTimeGrid::GetRowPropertyAt(int32_t row, std::u16string_view name, CNValue& value) const {
    const Row* r = GetRowAt(row);
    return r ? GetRowValue(*r, name, value) : 0;
}

int32_t CNPTimeGrid::SetRowPropertyAt(int32_t row, std::u16string_view name, const CNValue& value) {
    Row* r = GetRowAt(row);
    return r ? SetRowValue(*r, name, value) : 0;
}

int32_t CNPTimeGrid::GetBarPropertyAt(int32_t row, int32_t bar, std::u16string_view name, CNValue& value) const {
    const Bar* b = GetBarAt(row, bar);
    return b ? GetBarProperty(*b, name, value) : 0;
}

int32_t CNPTimeGrid::SetBarPropertyAt(int32_t row, int32_t bar, std::u16string_view name, const CNValue& value) {
    Bar* b = GetBarAt(row, bar);
    return b ? SetBarProperty(*b, name, value) : 0;
}

int32_t CNPTimeGrid::GetBarTextPropertyAt(int32_t row, int32_t bar, int32_t text, std::u16string_view name,
                                          CNValue& value) const {
    const Bar* b = GetBarAt(row, bar);
    const CText* t = b ? b->Texts.GetAt(text) : nullptr;
    return t ? GetBarTextValue(*t, name, value) : 0;
}

int32_t CNPTimeGrid::SetBarTextPropertyAt(int32_t row, int32_t bar, int32_t text, std::u16string_view name,
                                          const CNValue& value) {
    Bar* b = GetBarAt(row, bar);
    CText* t = b ? b->Texts.GetAt(text) : nullptr;
    return t ? SetBarTextValue(*t, name, value) : 0;
}

int32_t CNPTimeGrid::GetBarCount(int32_t row) const {
    const Row* r = GetRowAt(row);
    return r ? static_cast<int32_t>(r->Bars.size()) : 0;
}

int32_t CNPTimeGrid::GetBarTextCount(int32_t row, int32_t bar) const {
    const Bar* b = GetBarAt(row, bar);
    return b ? static_cast<int32_t>(b->Texts.size()) : 0;
}

int32_t CNPTimeGrid::DelBarText(int32_t row, int32_t bar, int32_t text) {
    Bar* b = GetBarAt(row, bar);
    if (!b) return 0;
    b->Texts.DeleteAt(text);
    return 1;
}

int32_t CNPTimeGrid::ClearBarText(int32_t row, int32_t bar) {
    Bar* b = GetBarAt(row, bar);
    if (!b) return 0;
    b->Texts.DeleteAll();
    return 1;
}

int32_t CNPTimeGrid::AddBarText(int32_t row, int32_t bar, std::u16string_view text, std::u16string_view color,
                                int32_t posX, int32_t posY) {
    Bar* b = GetBarAt(row, bar);
    if (!b) return 0;
    auto* t = new CText;
    t->Text = String(text);
    t->TextColor = CNThemeColor(String(color));
    t->PosX = posX;
    t->PosY = posY;
    const size_t before = b->Texts.size();
    b->Texts.Add(t);
    if (b->Texts.size() == before) delete t;
    return 1;
}

int32_t CNPTimeGrid::SetBarProperties(int32_t row, int32_t bar, const CNValue& names, const CNValue& values) {
    const uint32_t pairs = std::min(names.GetElementCount(), values.GetElementCount());
    auto applyToBar = [&](Bar& b) -> bool {
        for (uint32_t i = 0; i < pairs; ++i) {
            const CNValue one(*values.GetElement(i));
            if (!SetBarProperty(b, names.GetText(i), one)) return false;
        }
        return true;
    };
    auto applyToRow = [&](int32_t r) -> bool {
        Row* rowRecord = GetRowAt(r);
        if (!rowRecord) return true;
        if (bar == -1) {
            for (Bar* b : rowRecord->Bars)
                if (b && !applyToBar(*b)) return false;
            return true;
        }
        Bar* b = rowRecord->Bars.GetAt(bar);
        return b ? applyToBar(*b) : true;
    };
    if (row == -1) {
        const int32_t rows = GetRowCount();
        for (int32_t r = 0; r < rows; ++r)
            if (!applyToRow(r)) return 0;
        return 1;
    }
    return applyToRow(row) ? 1 : 0;
}

// ---- Lookups

CNPTimeGrid::BarLayout* CNPTimeGrid::FindBarLayoutOrNull(std::u16string_view name) const {
    const int32_t index = FindLayoutIndex(name);
    return index < 0 ? nullptr : m_barLayouts.GetAt(index);
}

CNPTimeGrid::BarLayout& CNPTimeGrid::FindBarLayout(std::u16string_view name) {
    BarLayout* layout = FindBarLayoutOrNull(name);
    return layout ? *layout : m_standardLayout;
}

int32_t CNPTimeGrid::FindLayoutIndex(std::u16string_view name) const {
    for (size_t i = 0; i < m_barLayouts.size(); ++i)
        if (m_barLayouts[i] && std::u16string_view(m_barLayouts[i]->Name) == name) return static_cast<int32_t>(i);
    return -1;
}

CNPTimeGrid::BarLayout& CNPTimeGrid::GetBarLayoutOf(Bar& bar) {
    if (!bar.ResolvedLayout) bar.ResolvedLayout = &FindBarLayout(bar.BarLayout);
    return *bar.ResolvedLayout;
}

int32_t CNPTimeGrid::SearchRowId(std::u16string_view name) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i] && std::u16string_view(m_rows[i]->Name) == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t CNPTimeGrid::SearchBarId(int32_t row, std::u16string_view name) const {
    if (row == -1) return 0;
    const Row* r = GetRowAt(row);
    if (!r) return -1;
    for (size_t i = 0; i < r->Bars.size(); ++i)
        if (r->Bars[i] && std::u16string_view(r->Bars[i]->Name) == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t CNPTimeGrid::FindBarRowAndIndex(const Bar* bar, int32_t& barIndex) const {
    if (!bar) return -1;
    const int32_t rows = std::min(GetRowCount(), static_cast<int32_t>(m_rows.size()));
    for (int32_t r = 0; r < rows; ++r) {
        const Row* row = m_rows[static_cast<size_t>(r)];
        if (!row) continue;
        for (size_t i = 0; i < row->Bars.size(); ++i) {
            if (row->Bars[i] == bar) {
                barIndex = static_cast<int32_t>(i);
                return r;
            }
        }
    }
    return -1;
}

int32_t CNPTimeGrid::ParseTextPosX(std::u16string_view keyword) {
    static constexpr const char16_t* kWords[] = {u"OUTER_LEFT", u"INNER_LEFT", u"CENTER", u"INNER_RIGHT",
                                                 u"OUTER_RIGHT"};
    for (int32_t i = 0; i < 5; ++i)
        if (platform::EqualsNoCase(keyword, kWords[i])) return i;
    return kPosCenter;
}

int32_t CNPTimeGrid::ParseTextPosY(std::u16string_view keyword) {
    static constexpr const char16_t* kWords[] = {u"OUTER_TOP", u"INNER_TOP", u"CENTER", u"INNER_BOTTOM",
                                                 u"OUTER_BOTTOM"};
    for (int32_t i = 0; i < 5; ++i)
        if (platform::EqualsNoCase(keyword, kWords[i])) return i;
    return kPosCenter;
}

// ---- Times by mode

OleDate CNPTimeGrid::TimeFromValue(const CNValue& value, uint32_t element) const {
    if (m_tprop.TimeMode == kTimeModeRotary) {
        const int32_t seconds = util::TextOps::DoubleToLong(value.GetNumber(element));
        return grids::AddDays(m_rangeStart, seconds / 86400.0);
    }
    return grids::UtcFileTimeToLocal(value.GetTime(element));
}

void CNPTimeGrid::TimeToValue(const OleDate& time, CNValue& value) const {
    if (m_tprop.TimeMode == kTimeModeRotary) {
        value.AssignNumber(static_cast<double>(grids::DaysToWholeSeconds(grids::DiffDays(m_rangeStart, time))));
        return;
    }
    value.AssignTime(grids::LocalToUtcFileTime(time));
}

// ---- Model operations

int32_t CNPTimeGrid::AddRow(std::u16string_view name, std::u16string_view title) {
    SetRowCount(GetRowCount() + 1);
    auto* row = new Row;
    row->Name = String(name);
    row->Title = String(title);
    const size_t before = m_rows.size();
    m_rows.Add(row);
    if (m_rows.size() == before) delete row;
    return 1;
}

int32_t CNPTimeGrid::AddBar(int32_t row, std::u16string_view name, const OleDate& start, const OleDate& end,
                            std::u16string_view layoutName) {
    Row* r = GetRowAt(row);
    if (!r) return 0;
    auto* bar = new Bar;
    bar->Name = String(name);
    bar->Start = start;
    bar->End = end;
    bar->BarLayout = String(layoutName);
    const size_t before = r->Bars.size();
    r->Bars.Add(bar);
    if (r->Bars.size() == before) {
        delete bar;
        return 0;
    }
    return 1;
}

CNPTimeGrid::BarLayout* CNPTimeGrid::AddBarLayout(std::u16string_view name) {
    if (FindLayoutIndex(name) >= 0) return nullptr;
    auto* layout = new BarLayout;
    layout->Name = String(name);
    const size_t before = m_barLayouts.size();
    m_barLayouts.Add(layout);
    if (m_barLayouts.size() == before) {
        delete layout;
        return nullptr;
    }
    return layout;
}

void CNPTimeGrid::SetCellWidth(int32_t width) {
    const int32_t cols = GetColCount();
    if (cols > 0) SetColWidth(0, width, cols);
    SetDefaultColWidth(width);
    m_cellWidth = width;
}

void CNPTimeGrid::SetCellHeight(int32_t height) {
    const int32_t rows = GetRowCount();
    if (rows > 0) SetRowHeight(0, height, rows);
    SetDefaultRowHeight(height);
    m_cellHeight = height;
}

void CNPTimeGrid::RefreshScreen() {
    const OleDate s = TruncateToUnit(m_rangeStart, m_tprop.Unit);
    const OleDate e = TruncateToUnit(m_rangeEnd, m_tprop.Unit);
    // A range ending before its start would give a negative count: keep at least one column.
    const int64_t columns = int64_t{ColumnsInRange(s, e, m_tprop.Unit, m_tprop.Interval)} + 1;
    SetColCount(static_cast<int32_t>(std::clamp<int64_t>(columns, 1, INT32_MAX)));
    SetCellWidth(static_cast<int32_t>(m_cellWidth));
    ApplyHeaderYLayout(false);
}

double CNPTimeGrid::SpanDays(int32_t days, int32_t hours, int32_t minutes, int32_t seconds) {
    const double span = days + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
    return std::fabs(span) <= grids::kMaxSpanDays ? span : std::nan("");
}

void CNPTimeGrid::SetRangeAnchored(const OleDate& t, int32_t days, int32_t hours, int32_t minutes, int32_t seconds,
                                   int32_t anchor) {
    const double span = SpanDays(days, hours, minutes, seconds);
    switch (anchor) {
        case 0:
            m_rangeStart = t;
            m_rangeEnd = grids::AddDays(t, span);
            break;
        case 1:
            m_rangeStart = grids::AddDays(t, -span * 0.5);
            m_rangeEnd = grids::AddDays(t, span * 0.5);
            break;
        case 2:
            m_rangeStart = grids::AddDays(t, -span);
            m_rangeEnd = t;
            break;
        default:
            break;
    }
}

void CNPTimeGrid::SetRangeLength(int32_t days, int32_t hours, int32_t minutes, int32_t seconds) {
    m_rangeEnd = grids::AddDays(m_rangeStart, SpanDays(days, hours, minutes, seconds));
}
