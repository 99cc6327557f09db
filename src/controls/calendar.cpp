// CNPCalendar: tables, defaults, properties by name, the day-state store, the page layout and
// hit test, and the selection by mouse; and the binding of the class ids.
// Not here: painting (calendar_draw.cpp) or the script methods (calendar_methods.cpp).
#include "controls/calendar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/object_class_registrations.h"
#include "core/value.h"
#include "objects/event_table.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "platform/clock.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using platform::OleDate;
using platform::Rect;

constexpr const char16_t* kDrawModeChoices = u"NORMAL,EVENT";
constexpr const char16_t* kSelectAreaChoices = u"NONE,DAY,DAYS";

constexpr std::array<CNObject::PROPERTYINFO, 30> kCalendarRows{{
    {u"Text", u"Text", kMultiLineString, nullptr, 1, 1, 0},
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, objects::StyleChoices::kLineStyle, 1, 1, 0},
    {u"Border", u"BorderStyle", kBorderStyle, u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2", 1, 1, 0},
    {u"Border", u"Border3DLight", kColor, nullptr, 1, 1, 0},
    {u"Border", u"Border3DShadow", kColor, nullptr, 1, 1, 0},
    {u"Fill", u"Fill", kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, objects::StyleChoices::kMeterFillStyle, 1, 1, 0},
    {u"Calendar", u"DrawMode", kEnum, kDrawModeChoices, 1, 1, 0},
    {u"Calendar", u"Title", kBool, nullptr, 1, 1, 0},
    {u"Calendar", u"TitleFormat", kString, nullptr, 1, 1, 0},
    {u"Calendar", u"Horizontal", kBool, nullptr, 1, 1, 0},
    {u"Calendar", u"Cols", kInteger, nullptr, 1, 1, 0},
    {u"Calendar", u"Rows", kInteger, nullptr, 1, 1, 0},
    {u"Calendar", u"WeekTitle", kMultiLineString, nullptr, 1, 1, 0},
    {u"Mark", u"CircleBorder", kBool, nullptr, 1, 1, 0},
    {u"Mark", u"CircleBorderColor", kColor, nullptr, 1, 1, 0},
    {u"Mark", u"CircleFill", kBool, nullptr, 1, 1, 0},
    {u"Mark", u"CircleFillColor", kColor, nullptr, 1, 1, 0},
    {u"Mark", u"CheckColor", kColor, nullptr, 1, 1, 0},
    {u"Mark", u"BoldText", kBool, nullptr, 1, 1, 0},
    {u"Mark", u"BoldTextColor", kColor, nullptr, 1, 1, 0},
    {u"Select", u"SelectArea", kEnum, kSelectAreaChoices, 1, 1, 0},
    {u"Select", u"SelectFillColor", kColor, nullptr, 1, 1, 0},
    {u"Select", u"SelectHold", kBool, nullptr, 1, 1, 0},
}};

enum CalendarName {
    kTextName,
    kTextFontName,
    kTextColorName,
    kBorderName,
    kBorderColorName,
    kBorderWidthName,
    kBorderLineName,
    kBorderStyleName,
    kBorder3DLightName,
    kBorder3DShadowName,
    kFillName,
    kFillColorName,
    kFillStyleName,
    kDrawModeName,
    kTitleName,
    kTitleFormatName,
    kHorizontalName,
    kColsName,
    kRowsName,
    kWeekTitleName,
    kCircleBorderName,
    kCircleBorderColorName,
    kCircleFillName,
    kCircleFillColorName,
    kCheckColorName,
    kBoldTextName,
    kBoldTextColorName,
    kSelectAreaName,
    kSelectFillColorName,
    kSelectHoldName,
    kCalendarNameCount
};
constexpr auto kCalendarNames = objects::MakeNameIndex<CalendarName>({{kTextName, u"Text"},
                                                                      {kTextFontName, u"TextFont"},
                                                                      {kTextColorName, u"TextColor"},
                                                                      {kBorderName, u"Border"},
                                                                      {kBorderColorName, u"BorderColor"},
                                                                      {kBorderWidthName, u"BorderWidth"},
                                                                      {kBorderLineName, u"BorderLine"},
                                                                      {kBorderStyleName, u"BorderStyle"},
                                                                      {kBorder3DLightName, u"Border3DLight"},
                                                                      {kBorder3DShadowName, u"Border3DShadow"},
                                                                      {kFillName, u"Fill"},
                                                                      {kFillColorName, u"FillColor"},
                                                                      {kFillStyleName, u"FillStyle"},
                                                                      {kDrawModeName, u"DrawMode"},
                                                                      {kTitleName, u"Title"},
                                                                      {kTitleFormatName, u"TitleFormat"},
                                                                      {kHorizontalName, u"Horizontal"},
                                                                      {kColsName, u"Cols"},
                                                                      {kRowsName, u"Rows"},
                                                                      {kWeekTitleName, u"WeekTitle"},
                                                                      {kCircleBorderName, u"CircleBorder"},
                                                                      {kCircleBorderColorName, u"CircleBorderColor"},
                                                                      {kCircleFillName, u"CircleFill"},
                                                                      {kCircleFillColorName, u"CircleFillColor"},
                                                                      {kCheckColorName, u"CheckColor"},
                                                                      {kBoldTextName, u"BoldText"},
                                                                      {kBoldTextColorName, u"BoldTextColor"},
                                                                      {kSelectAreaName, u"SelectArea"},
                                                                      {kSelectFillColorName, u"SelectFillColor"},
                                                                      {kSelectHoldName, u"SelectHold"}});
static_assert(kCalendarNames.size() == kCalendarNameCount);

// The switches, the numbers, the texts, the choice positions and the colours by name, of a
// record or of a read-only record.
template <typename P>
auto* SwitchField(P& p, int id) {
    using Field = decltype(&p.title);
    switch (id) {
        case kBorderName:
            return &p.border.border;
        case kFillName:
            return &p.fill.fill;
        case kTitleName:
            return &p.title;
        case kHorizontalName:
            return &p.horizontal;
        case kSelectHoldName:
            return &p.selectHold;
        case kCircleBorderName:
            return &p.circleBorder;
        case kCircleFillName:
            return &p.circleFill;
        case kBoldTextName:
            return &p.boldText;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* NumberField(P& p, int id) {
    using Field = decltype(&p.cols);
    switch (id) {
        case kBorderWidthName:
            return &p.border.borderWidth;
        case kColsName:
            return &p.cols;
        case kRowsName:
            return &p.rows;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* TextField(P& p, int id) {
    using Field = decltype(&p.text);
    switch (id) {
        case kTextName:
            return &p.text;
        case kTitleFormatName:
            return &p.titleFormat;
        case kWeekTitleName:
            return &p.weekTitle;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* ChoiceField(P& p, int id) {
    using Field = decltype(&p.drawMode);
    switch (id) {
        case kBorderLineName:
            return &p.border.borderLine;
        case kDrawModeName:
            return &p.drawMode;
        case kSelectAreaName:
            return &p.selectArea;
        default:
            return Field{nullptr};
    }
}

template <typename P>
auto* ColorField(P& p, int id) {
    using Field = decltype(&p.textColor);
    switch (id) {
        case kTextColorName:
            return &p.textColor;
        case kBorderColorName:
            return &p.border.borderColor;
        case kBorder3DLightName:
            return &p.border.border3DLight;
        case kBorder3DShadowName:
            return &p.border.border3DShadow;
        case kFillColorName:
            return &p.fill.fillColor;
        case kSelectFillColorName:
            return &p.selectFillColor;
        case kCircleBorderColorName:
            return &p.circleBorderColor;
        case kCircleFillColorName:
            return &p.circleFillColor;
        case kCheckColorName:
            return &p.checkColor;
        case kBoldTextColorName:
            return &p.boldTextColor;
        default:
            return Field{nullptr};
    }
}

constexpr std::u16string_view kSelectChanged = u"OnSelectChanged";
constexpr std::u16string_view kPageChanged = u"OnPageChanged";

int32_t Trunc(double value) { return CQGlobal::DoubleToLong(value); }

// The whole-day time value of a local date.
CNValue TimeValue(const OleDate& date) {
    return CNValue(platform::FileTime{CQGlobal::OleDateTimeToUtcFileTime(date, 0)});
}

}  // namespace

namespace controls {

bool BindCalendarClass() {
    const bool calendar = core::BindObjectClass(u"Calendar", core::MakeStandardFactory<CNPCalendar>);
    const bool alias = core::BindObjectClass(u"Calender", core::MakeStandardFactory<CNPCalendar>);
    return calendar && alias;
}

}  // namespace controls

// ---- Tables and defaults.

const std::array<CNObject::PROPERTYINFO, CNPCalendar::kPropertyCount> CNPCalendar::kPropertyTable =
    objects::MakeClassPropertyTable(kCalendarRows);

CNPCalendar::PROPERTY::PROPERTY()
    : textColor(objects::ThemeLink(u"@TextColor")),
      selectFillColor(objects::ThemeLink(u"@SelectColor")),
      circleBorderColor(objects::ThemeLink(u"@CircleColor")),
      circleFillColor(objects::ThemeLink(u"@CircleColor")),
      checkColor(objects::ThemeLink(u"@CheckColor")),
      boldTextColor(objects::ThemeLink(u"@BoldColor")) {
    border.borderColor = objects::ThemeLink(u"@BorderColor");
    border.borderStyle.SetText(u"@BorderStyle4");
    fill.fillColor = objects::ThemeLink(u"@FillColor");
}

const CNPCalendar::PROPERTY& CNPCalendar::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

CNPCalendar::CNPCalendar() {
    platform::Clock& clock = platform::GetClock();
    const std::optional<platform::FileTime> local = clock.UtcToLocal(clock.NowUtc());
    const OleDate today = local ? OleDate::FromFileTime(*local) : OleDate::Invalid();
    if (today.IsValid()) {
        m_pageYear = today.GetYear();
        m_pageMonth = today.GetMonth();
    }
}

platform::String CNPCalendar::GetClassName() { return platform::String(u"Calendar"); }

int32_t CNPCalendar::GetStyleValue(std::u16string_view name) {
    return kCalendarNames.Lookup(name) == kBorderStyleName ? m_prop.border.borderStyle.GetValue() : 0;
}

int32_t CNPCalendar::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPCalendar::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {
        {u"Control", kPageChanged.data(), u"year,month"},
        {u"Control", kSelectChanged.data(), u"startdate,enddate"},
        {u"Control", u"OnCalendarDrawStart", u"startdate,enddate"},
        {u"Control", u"OnCalendarDrawDay",
         u"date,&textattr,&textcolor,&circlefillcolor,&circlebordercolor,&checkcolor"}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPControl::GetEventTable(), kOwn);
    return table.data();
}

int32_t CNPCalendar::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPCalendar::GetPropertyTable() { return kPropertyTable.data(); }

// ---- Properties.

bool CNPCalendar::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    PROPERTY& p = m_prop;
    const int id = kCalendarNames.Find(name);
    switch (id) {
        case kTextFontName: {
            platform::FontRecord font;
            CQGlobal::ParseFontSpec(font, value.GetText(0));
            p.textFont.SetLogFont(font);  // also forgets the measured width
            break;
        }
        case kBorderStyleName:
            p.border.borderStyle.SetText(value.GetText(0));
            break;
        case kFillStyleName: {
            const int32_t choice = GetPropertyChoiceIndex(name, value.GetText(0).view());
            p.fill.fillStyle = choice > 0 ? objects::FillStyleValue{1, choice - 1} : objects::FillStyleValue{};
            break;
        }
        default:
            if (int32_t* on = SwitchField(p, id)) {
                *on = value.GetBool(0) != 0 ? 1 : 0;
            } else if (int32_t* number = NumberField(p, id)) {
                *number = Trunc(value.GetNumber(0));
            } else if (platform::String* text = TextField(p, id)) {
                *text = value.GetText(0);
                if (id == kWeekTitleName) m_weekTitlesStale = 1;
            } else if (int32_t* choice = ChoiceField(p, id)) {
                *choice = GetPropertyChoiceIndex(name, value.GetText(0).view());
            } else if (CNThemeColor* color = ColorField(p, id)) {
                color->ParseText(value.GetText(0));
            } else {
                return false;
            }
            break;
    }
    Invalidate(0);
    return true;
}

bool CNPCalendar::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNPCalendar::CommonChainClass() const { return typeid(CNPCalendar); }

bool CNPCalendar::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const PROPERTY& p = mode == kPropertyCurrent ? m_prop : DefaultProperty();
    const int id = kCalendarNames.Find(name);
    switch (id) {
        case kTextFontName:
            value.SetString(CQGlobal::FormatFontSpec(p.textFont.logFont).view());
            return true;
        case kBorderStyleName:
            value.SetString(p.border.borderStyle.ToString().view());
            return true;
        case kFillStyleName:
            value.SetString(p.fill.fillStyle.GetText(objects::StyleChoices::kMeterFillStyle).view());
            return true;
        default:
            break;
    }
    if (const int32_t* on = SwitchField(p, id)) {
        value.SetBool(*on != 0);
    } else if (const int32_t* number = NumberField(p, id)) {
        value.SetNumber(*number);
    } else if (const platform::String* text = TextField(p, id)) {
        value.SetString(text->view());
    } else if (const int32_t* choice = ChoiceField(p, id)) {
        value.SetString(GetPropertyChoiceText(name, *choice).view());
    } else if (const CNThemeColor* color = ColorField(p, id)) {
        value.SetString(color->GetText().view());
    } else {
        // Not claimed: scripts look up an object's properties before its children and variables.
        return false;
    }
    return true;
}

// ---- Day states.

void CNPCalendar::DAYSTATE_SET::SetDay(int32_t year, int32_t month, int32_t day, bool on) {
    DAYSTATE_YEAR* record = m_last && m_last->year == year ? m_last : const_cast<DAYSTATE_YEAR*>(FindYear(year));
    if (record == nullptr) {
        m_years.push_back(std::make_unique<DAYSTATE_YEAR>());
        record = m_years.back().get();
        record->year = year;
    }
    m_last = record;
    if (month < 1 || month > 12 || day < 1 || day > 31) return;
    uint32_t& mask = record->months[static_cast<size_t>(month - 1)];
    const uint32_t bit = 1u << (day - 1);
    mask = on ? (mask | bit) : (mask & ~bit);
}

bool CNPCalendar::DAYSTATE_SET::IsDaySet(int32_t year, int32_t month, int32_t day) const {
    const DAYSTATE_YEAR* record = FindYear(year);
    if (record == nullptr || month < 1 || month > 12 || day < 1 || day > 31) return false;
    return (record->months[static_cast<size_t>(month - 1)] >> (day - 1)) & 1u;
}

const CNPCalendar::DAYSTATE_YEAR* CNPCalendar::DAYSTATE_SET::FindYear(int32_t year) const {
    for (const auto& record : m_years) {
        if (record->year == year) return record.get();
    }
    return nullptr;
}

void CNPCalendar::DAYSTATE_SET::Clear() {
    m_years.clear();
    m_last = nullptr;
}

// ---- Layout.

platform::Rect CNPCalendar::PageRect(const Rect& rect, int32_t rows, int32_t cols, int32_t r, int32_t c) {
    if (rows < 1 || cols < 1) return Rect{};
    const double ph = (static_cast<double>(rect.bottom) - rect.top) / rows;
    const double pw = (static_cast<double>(rect.right) - rect.left) / cols;
    return Rect{Trunc(rect.left + c * pw), Trunc(rect.top + r * ph), Trunc(rect.left + (c + 1) * pw - 1),
                Trunc(rect.top + (r + 1) * ph - 1)};
}

platform::Rect CNPCalendar::CellRect(const Rect& page, int32_t t, int32_t j, int32_t i) {
    const double rh = (static_cast<double>(page.bottom) - page.top) / (7 + t);
    const double cw = (static_cast<double>(page.right) - page.left) / 7.0;
    return Rect{Trunc(page.left + i * cw), Trunc(page.top + j * rh), Trunc(page.left + (i + 1) * cw - 1),
                Trunc(page.top + (j + 1) * rh - 1)};
}

void CNPCalendar::AddMonths(int32_t year, int32_t month, int64_t k, int32_t& outYear, int32_t& outMonth) {
    int64_t y = int64_t{year} + k / 12;
    int64_t m = int64_t{month} + k % 12;
    if (m > 12) {
        y += 1;
        m -= 12;
    } else if (m < 1) {
        y -= 1;
        m += 12;
    }
    // The year is not range-checked, but it must not overflow.
    outYear = static_cast<int32_t>(
        std::clamp<int64_t>(y, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    outMonth = static_cast<int32_t>(m);
}

int32_t CNPCalendar::FirstWeekday(int32_t year, int32_t month) {
    const OleDate first = OleDate::FromParts(year, month, 1);
    return first.IsValid() ? first.GetDayOfWeek() : 0;
}

int32_t CNPCalendar::MonthLength(int32_t year, int32_t month) {
    if (!OleDate::FromParts(year, month, 1).IsValid()) return 0;
    return platform::DaysInMonth(year, month);
}

void CNPCalendar::PageMonth(int64_t k, int32_t& year, int32_t& month) const {
    AddMonths(m_pageYear, m_pageMonth, k, year, month);
}

int64_t CNPCalendar::PageIndex(int32_t r, int32_t c) const {
    return m_prop.horizontal ? int64_t{r} * m_prop.cols + c : int64_t{c} * m_prop.rows + r;
}

platform::OleDate CNPCalendar::DateFromPoint(const Rect& rect, const platform::Point& point) const {
    const int32_t rows = m_prop.rows;
    const int32_t cols = m_prop.cols;
    if (rows < 1 || cols < 1) return OleDate::Null();
    const double ph = (static_cast<double>(rect.bottom) - rect.top) / rows;
    const double pw = (static_cast<double>(rect.right) - rect.left) / cols;
    const int32_t c = Trunc((static_cast<double>(point.x) - rect.left) / pw);
    const int32_t r = Trunc((static_cast<double>(point.y) - rect.top) / ph);
    // A captured pointer beyond the grid must not reach a month that no page shows.
    if (r < 0 || r >= rows || c < 0 || c >= cols) return OleDate::Null();
    int32_t year = 0;
    int32_t month = 0;
    PageMonth(PageIndex(r, c), year, month);
    const int32_t day = DayFromPoint(PageRect(rect, rows, cols, r, c), point, year, month);
    if (day == 0) return OleDate::Null();
    return OleDate::FromParts(year, month, day);
}

int32_t CNPCalendar::DayFromPoint(const Rect& page, const platform::Point& point, int32_t year, int32_t month) const {
    if (point.x < page.left || point.x >= page.right || point.y < page.top || point.y >= page.bottom) return 0;
    const int32_t t = m_prop.title ? 1 : 0;
    const double rh = (static_cast<double>(page.bottom) - page.top) / (7 + t);
    const double cw = (static_cast<double>(page.right) - page.left) / 7.0;
    const int32_t i = Trunc((static_cast<double>(point.x) - page.left) / cw);
    const int32_t j = Trunc((static_cast<double>(point.y) - page.top) / rh);
    if (j < t + 1) return 0;
    const int32_t w = FirstWeekday(year, month);
    if (w == 0) return 0;
    const int32_t day = (j - t - 1) * 7 + i - w + 2;
    return day >= 1 && day <= MonthLength(year, month) ? day : 0;
}

// ---- Selection by mouse.

void CNPCalendar::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (m_prop.selectArea != kSelectNone) {
        const OleDate date = DateFromPoint(GetViewRect(), platform::Point{x, y});
        if (date.IsValid()) {
            m_prevStart = m_selStart;
            m_prevEnd = m_selEnd;
            m_mouseSelecting = 1;
            constexpr uint32_t kShiftOrControl = 0x4 | 0x8;
            if (m_selStart.IsValid() && (flags & kShiftOrControl) != 0) {
                m_selEnd = date;
            } else {
                m_selStart = date;
                m_selEnd = date;
                SetMouseCapture();
            }
            Invalidate(0);
        }
    }
    CNPControl::OnLButtonDown(flags, x, y);
}

void CNPCalendar::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    if (m_mouseSelecting && m_prop.selectArea == kSelectDays) {
        const OleDate date = DateFromPoint(GetViewRect(), platform::Point{x, y});
        if (date.IsValid()) {
            m_selEnd = date;
            Invalidate(0);
        }
    }
    CNPControl::OnMouseMove(flags, x, y);
}

void CNPCalendar::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    if (m_mouseSelecting) {
        if (m_selStart.GetDays() > m_selEnd.GetDays()) std::swap(m_selStart, m_selEnd);
        if (!IsSameDate(m_selStart, m_prevStart) || !IsSameDate(m_selEnd, m_prevEnd)) FireSelectChanged();
        m_mouseSelecting = 0;
        ReleaseMouseCapture();
    }
    CNPControl::OnLButtonUp(flags, x, y);
}

void CNPCalendar::FireSelectChanged() {
    CNValue start = TimeValue(m_selStart);
    CNValue end = TimeValue(m_selEnd);
    CallEvent(kSelectChanged, {&start, &end});
}

void CNPCalendar::FirePageChanged() {
    CNValue year(static_cast<double>(m_pageYear));
    CNValue month(static_cast<double>(m_pageMonth));
    CallEvent(kPageChanged, {&year, &month});
}
