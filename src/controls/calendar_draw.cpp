// Painting of CNPCalendar: the pages with their frames, title, week titles and days, the circle
// and check marks, and the EVENT mode in which the form script gives each day its look.
// Not here: the layout arithmetic and hit test (calendar.cpp).
#include <algorithm>
#include <cmath>

#include "controls/calendar.h"
#include "controls/control_drawing.h"
#include "controls/in_place_edit.h"
#include "core/value.h"
#include "platform/device_context.h"
#include "platform/string_format.h"
#include "util/c_time_format.h"
#include "util/global.h"

namespace {

using platform::DeviceContext;
using platform::OleDate;
using platform::Rect;

constexpr uint32_t kCentredLine =
    platform::TextFormat::kCenter | platform::TextFormat::kVCenter | platform::TextFormat::kSingleLine;
const platform::Pen kNullPen{platform::PenStyle::Null, 1, platform::kNoColor};
const platform::Brush kNullBrush{platform::kNoColor};

int32_t Trunc(double value) { return CQGlobal::DoubleToLong(value); }

// The cell made square about its centre.
Rect SquareOf(const Rect& cell) {
    Rect r = cell;
    const int32_t w = r.right - r.left;
    const int32_t h = r.bottom - r.top;
    if (w <= h) {
        r.top += (h - w) / 2;
        r.bottom -= (h - w) / 2;
    } else {
        r.left += (w - h) / 2;
        r.right -= (w - h) / 2;
    }
    return r;
}

void DrawDayText(DeviceContext& dc, const Rect& cell, int32_t day) {
    Rect box = cell;
    dc.DrawText(platform::Format(u"%d", day).view(), box, kCentredLine);
}

// A colour an EVENT handler gave: a theme colour's current colour for an "@" name, else parsed.
uint32_t HandedColor(const CNValue& value) {
    const platform::String text = value.GetText(0);
    if (!text.IsEmpty() && text[0] == u'@') return CNThemeColor(text).GetColor();
    return CQGlobal::ColorFromText(text.view());
}

}  // namespace

void CNPCalendar::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    const OleDate start = OleDate::FromParts(m_pageYear, m_pageMonth, 1);
    const bool enabled = IsImageEnabledInTree();
    if (m_weekTitlesStale) {
        CQGlobal::SplitString(m_prop.weekTitle.view(), u"\n", m_weekTitles,
                              util::TextSplitOptions{.trim = true, .skipEmpty = true});
        m_weekTitlesStale = 0;
    }
    dc->Save();
    dc->SelectFont(controls::GetScaledLogFont(m_prop.textFont, zoomX, zoomY));
    dc->SetBkMode(platform::BackgroundMode::Transparent);
    dc->SetTextColor(enabled ? m_prop.textColor.GetColor() : controls::GrayTextColor());
    dc->SelectPen(m_prop.circleBorder ? platform::Pen{platform::PenStyle::Solid, 1, m_prop.circleBorderColor.GetColor()}
                                      : kNullPen);
    dc->SelectBrush(m_prop.circleFill ? platform::Brush{m_prop.circleFillColor.GetColor()} : kNullBrush);

    const int32_t rows = m_prop.rows;
    const int32_t cols = m_prop.cols;
    if (m_prop.drawMode == kDrawEvent) {
        int32_t lastYear = 0;
        int32_t lastMonth = 0;
        AddMonths(m_pageYear, m_pageMonth, int64_t{rows} * cols, lastYear, lastMonth);
        const OleDate after = OleDate::FromParts(lastYear, lastMonth, 1);
        const OleDate end = after.IsValid() ? OleDate(after.GetDays() - 1) : OleDate::Invalid();
        CNValue startValue(platform::FileTime{CQGlobal::OleDateTimeToUtcFileTime(start, 0)});
        CNValue endValue(platform::FileTime{CQGlobal::OleDateTimeToUtcFileTime(end, 0)});
        CallEvent(u"OnCalendarDrawStart", {&startValue, &endValue});
    }
    if (rows >= 1 && cols >= 1) {
        int32_t year = m_pageYear;
        int32_t month = m_pageMonth;
        const int32_t outer = m_prop.horizontal ? rows : cols;
        const int32_t inner = m_prop.horizontal ? cols : rows;
        for (int32_t a = 0; a < outer; ++a) {
            for (int32_t b = 0; b < inner; ++b) {
                const int32_t r = m_prop.horizontal ? a : b;
                const int32_t c = m_prop.horizontal ? b : a;
                const Rect page = PageRect(viewRect, rows, cols, r, c);
                const Rect body = controls::DrawBackgroundAndBorder(
                    *dc, page, zoomX, zoomY, true, m_prop.border,
                    controls::MakeFill(m_prop.fill.fill, m_prop.fill.fillColor, m_prop.fill.fillStyle));
                DrawPage(*dc, body, zoomX, zoomY, year, month, enabled);
                AddMonths(year, month, 1, year, month);
            }
        }
    }
    dc->Restore();
}

void CNPCalendar::DrawPage(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY,
                           int32_t year, int32_t month, bool enabled) {
    CNFont bold = m_prop.textFont;
    bold.logFont.weight = platform::FontRecord::kWeightBold;
    bold.averageWidth = CNFont::kWidthNotMeasured;

    const OleDate first = OleDate::FromParts(year, month, 1);
    // A month outside the OLE date range (a page year before 100 or after 9999) shows its frame only.
    if (!first.IsValid()) return;
    const int32_t t = m_prop.title ? 1 : 0;
    if (t) {
        const double rh = (static_cast<double>(rect.bottom) - rect.top) / (7 + t);
        Rect titleRect{rect.left, rect.top, rect.right, Trunc(rect.top + rh - 1)};
        dc.DrawText(util::FormatOleDateCTime(first, m_prop.titleFormat.view()).view(), titleRect, kCentredLine);
    }
    for (int32_t i = 0; i < 7 && static_cast<size_t>(i) < m_weekTitles.size(); ++i) {
        Rect cell = CellRect(rect, t, t, i);
        dc.DrawText(m_weekTitles[static_cast<size_t>(i)].view(), cell, kCentredLine);
    }

    const bool showSelection = enabled && m_selStart.IsValid() && m_selEnd.IsValid() &&
                               (m_prop.selectHold || (GetState() & kStateFocusIn) != 0);
    const double lo = std::min(m_selStart.GetDays(), m_selEnd.GetDays());
    const double hi = std::max(m_selStart.GetDays(), m_selEnd.GetDays());
    const DAYSTATE_YEAR* circles = m_dayStates[kCircle].FindYear(year);
    const DAYSTATE_YEAR* checks = m_dayStates[kCheck].FindYear(year);
    const DAYSTATE_YEAR* bolds = m_dayStates[kBold].FindYear(year);
    const uint32_t monthBit = static_cast<uint32_t>(month - 1);
    auto has = [monthBit](const DAYSTATE_YEAR* record, int32_t day) {
        return record && ((record->months[monthBit] >> (day - 1)) & 1u) != 0;
    };

    const int32_t w = first.GetDayOfWeek();
    const int32_t days = MonthLength(year, month);
    for (int32_t d = 1; d <= days; ++d) {
        const int32_t n = w + d - 2;
        const Rect cell = CellRect(rect, t, t + 1 + n / 7, n % 7);
        const OleDate date(first.GetDays() + d - 1);
        if (showSelection && date.GetDays() >= lo && date.GetDays() <= hi) {
            dc.FillRect(cell, m_prop.selectFillColor.GetColor());
        }
        if (m_prop.drawMode == kDrawEvent) {
            DrawEventDay(dc, cell, date, d, scaleX, scaleY, enabled);
            continue;
        }
        if (!enabled) {
            DrawDayText(dc, cell, d);
            continue;
        }
        if (has(circles, d)) DrawCircleMark(dc, cell);
        if (has(checks, d)) DrawCheckMark(dc, cell, enabled, m_prop.checkColor.GetColor());
        if (has(bolds, d)) {
            dc.Save();
            dc.SetTextColor(m_prop.boldTextColor.GetColor());
            if (m_prop.boldText) dc.SelectFont(controls::GetScaledLogFont(bold, scaleX, scaleY));
            DrawDayText(dc, cell, d);
            dc.Restore();
        } else {
            DrawDayText(dc, cell, d);
        }
    }
}

void CNPCalendar::DrawCircleMark(platform::DeviceContext& dc, const platform::Rect& cell) {
    dc.Ellipse(SquareOf(cell));
}

void CNPCalendar::DrawCheckMark(platform::DeviceContext& dc, const platform::Rect& cell, bool enabled, uint32_t color) {
    const Rect sq = SquareOf(cell);
    const double w = sq.right - sq.left;
    const double h = sq.bottom - sq.top;
    const platform::Point points[3] = {
        {Trunc(sq.left + 0.2 * w), Trunc(sq.top + 0.6 * h)},
        {Trunc(sq.left + 0.45 * w), Trunc(sq.top + 0.85 * h)},
        {Trunc(sq.left + 0.8 * w), Trunc(sq.top + 0.2 * h)},
    };
    const double penWidth = 0.15 * std::max(w, h);
    dc.Save();
    dc.SelectPen(platform::Pen{platform::PenStyle::Solid, penWidth >= 1.0 ? Trunc(penWidth) : 1,
                               enabled ? color : controls::GrayTextColor()});
    dc.Polyline(points);
    dc.Restore();
}

void CNPCalendar::DrawEventDay(platform::DeviceContext& dc, const platform::Rect& cell, const platform::OleDate& date,
                               int32_t day, double scaleX, double scaleY, bool enabled) {
    CNValue dateValue(platform::FileTime{CQGlobal::OleDateTimeToUtcFileTime(date, 0)});
    CNValue textAttr;
    CNValue textColor;
    CNValue circleFillColor;
    CNValue circleBorderColor;
    CNValue checkColor;
    CallEvent(u"OnCalendarDrawDay",
              {&dateValue, &textAttr, &textColor, &circleFillColor, &circleBorderColor, &checkColor});
    if (!enabled) {
        DrawDayText(dc, cell, day);
        return;
    }
    const bool attrFilled = !textAttr.IsEmpty() && !textAttr.GetText(0).IsEmpty();
    if (!circleFillColor.IsEmpty() || !circleBorderColor.IsEmpty()) {
        dc.Save();
        dc.SelectBrush(circleFillColor.IsEmpty() ? kNullBrush : platform::Brush{HandedColor(circleFillColor)});
        dc.SelectPen(circleBorderColor.IsEmpty()
                         ? kNullPen
                         : platform::Pen{platform::PenStyle::Solid, 1, HandedColor(circleBorderColor)});
        DrawCircleMark(dc, cell);
        dc.Restore();
    }
    if (!checkColor.IsEmpty()) DrawCheckMark(dc, cell, enabled, HandedColor(checkColor));
    dc.Save();
    if (!textColor.IsEmpty()) dc.SetTextColor(HandedColor(textColor));
    if (attrFilled) {
        CNFont font = m_prop.textFont;
        font.averageWidth = CNFont::kWidthNotMeasured;
        const platform::String attr = textAttr.GetText(0).ToLower();
        if (attr.Find(u"bold") >= 0) font.logFont.weight = platform::FontRecord::kWeightBold;
        if (attr.Find(u"italic") >= 0) font.logFont.italic = 1;
        if (attr.Find(u"underline") >= 0) font.logFont.underline = 1;
        if (attr.Find(u"strikeout") >= 0) font.logFont.strikeOut = 1;
        dc.SelectFont(controls::GetScaledLogFont(font, scaleX, scaleY));
    }
    DrawDayText(dc, cell, day);
    dc.Restore();
}
