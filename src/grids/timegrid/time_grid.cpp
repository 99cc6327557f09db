// CNPTimeGrid's lifecycle: the property block's defaults, construction with the time grid's
// grid settings, destruction, and the start-up pass that lays the grid out when it is attached
// to its view. Not here: properties by name, the model, drawing or input.
#include "grids/timegrid/time_grid.h"

#include "grids/cell_store.h"
#include "grids/celltypes/cell_type.h"
#include "util/datetime_literal_ops.h"

using platform::OleDate;

CNPTimeGrid::TIMEGRIDPROPERTY::TIMEGRIDPROPERTY() { InitDefaultProperties(*this); }

void CNPTimeGrid::InitDefaultProperties(TIMEGRIDPROPERTY& prop) {
    prop.DrawMode = 0;
    prop.TimeMode = kTimeModeSeries;
    prop.Unit = kUnitHour;
    prop.Interval = 1;
    prop.HeaderXColor = CNThemeColor(0x686565u);
    prop.HeaderXTextColor = CNThemeColor(0xFFFFFFu);
    prop.HeaderXTextFont = CNFont();
    prop.HeaderYLayout = platform::String(u"Title,label,100,FillColor=#00005E,TextColor=#FFFFE0,TextAlignX=CENTER");
    prop.DefaultAddBarLayout = platform::String();
    prop.ShowUpperTime = 1;
    prop.ScaleFormatUpper = platform::String(u"%Y/%m/%d");
    prop.ScaleFormatLower = platform::String(u"%H");
    prop.ScaleDivisions = 6;
    prop.ScaleColor = CNThemeColor(0xFFFFFFu);
    prop.ShowCursor = 1;
    prop.CursorLineColor = CNThemeColor(0x0000FFu);
    prop.CursorLineStyle = 0;
    prop.ShowTracker = 1;
    prop.AllowAdd = 1;
    prop.AllowMove = 1;
    prop.AllowResize = 1;
    prop.AllowDel = 1;
    prop.AllowAddBarType = 0;
}

const CNPTimeGrid::TIMEGRIDPROPERTY& CNPTimeGrid::DefaultTimeGridProperty() {
    static const TIMEGRIDPROPERTY block;
    return block;
}

const CNPTimeGrid::BarLayout& CNPTimeGrid::DefaultStandardLayout() {
    static const BarLayout layout;
    return layout;
}

CNPTimeGrid::CNPTimeGrid() {
    SetSelectArea(kSelectRow);
    PROPERTY& grid = GetGridProperty();
    grid.Fill = 1;
    grid.FillColor = CNThemeColor(0x282828u);
    grid.SelectType = 0;        // NONE
    grid.SelectHeaderType = 5;  // FILLROWS
    grid.SelectHeaderFillColor = CNThemeColor(0x686565u);
    grid.HorizontalScroll = 0;
    grid.Grid = 0;  // the overlay draws the lines
    SetHeaderCellTypesAllowed(false);
    SetBackColor(CNThemeColor(0x000000u));
}

CNPTimeGrid::~CNPTimeGrid() {
    // Pointers into the rows go first, then the rows with their bars and texts.
    m_selectedBar = nullptr;
    m_edit = EditState();
    m_clipboardBar.ResolvedLayout = nullptr;
    m_rows.DeleteAll();
    m_barLayouts.DeleteAll();
}

void CNPTimeGrid::OnAttach(platform::Window* window) {
    // The grid object's own start-up is replaced, but the panel object's attach still runs.
    CNPScrollableObject::OnAttach(window);
    SetHeaderColCount(1);
    SetHeaderRowCount(1);
    SetCellWidth(60);
    SetCellHeight(60);
    SetRowHeight(-1, 60.0);
    if (m_tprop.TimeMode == kTimeModeSeries) m_rangeStart = grids::CurrentLocalTime();
    m_rangeEnd = grids::AddDays(m_rangeStart, 1.0);

    if (IsDesignMode()) {
        static constexpr const char16_t* kTitles[] = {u"Title1", u"Title2", u"Title3", u"Title4", u"Title5",
                                                      u"Title6", u"Title7", u"Title8", u"Title9"};
        for (const char16_t* title : kTitles) AddRow(u"", title);
        struct Sample {
            int32_t row;
            const char16_t* start;
            const char16_t* end;
            int32_t startHour;
            int32_t endHour;
        };
        static constexpr Sample kSamples[] = {
            {0, u"#NOW+30M#", u"#NOW+1H30M#", 1, 2}, {0, u"#NOW+2H#", u"#NOW+3H#", 3, 5},
            {1, u"#NOW+5H#", u"#NOW+18H#", 2, 4},    {3, u"#NOW-10H#", u"#NOW+1H#", 10, 18},
            {4, u"#NOW+3H#", u"#NOW+19H#", 6, 14},   {6, u"#NOW+1H#", u"#NOW+5H#", 5, 8},
            {6, u"#NOW+6H#", u"#NOW+8H#", 20, 23},   {7, u"#NOW+2H#", u"#NOW+5H#", 10, 12},
            {8, u"#NOW-10H#", u"#NOW+20H#", 15, 18},
        };
        for (const Sample& s : kSamples) {
            OleDate start;
            OleDate end;
            if (m_tprop.TimeMode == kTimeModeSeries) {
                start = grids::UtcFileTimeToLocal(util::DateTimeLiteralOps::ParseDateTimeLiteral(s.start));
                end = grids::UtcFileTimeToLocal(util::DateTimeLiteralOps::ParseDateTimeLiteral(s.end));
            } else {
                start = grids::AddDays(m_rangeStart, s.startHour / 24.0);
                end = grids::AddDays(m_rangeStart, s.endHour / 24.0);
            }
            AddBar(s.row, u"", start, end, u"");
        }
        SetHeaderXColor(CNThemeColor(m_tprop.HeaderXColor));
    }
    ApplyHeaderYLayout(true);
    RefreshScreen();
}
