// CNPCalendar, class ids "Calendar" and "Calender": a grid of month pages (Cols by Rows) from a
// page month on, with three kinds of day marks that scripts set ("bold", "check", "circle"), a
// day or a run of days selected with the mouse or by script, and an EVENT draw mode in which the
// form script decides the look of each day. The week starts on Sunday; no day is marked unasked.
// Not here: the drawing (calendar_draw.cpp), the script methods (calendar_methods.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "controls/rect_hook_need.h"
#include "core/enum_value.h"
#include "objects/border.h"
#include "objects/control.h"
#include "objects/style_fields.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/ole_date.h"
#include "platform/string.h"

namespace controls {

// Binds "Calendar" and its alias row "Calender" to CNPCalendar; false when either binding is
// refused (core::BindObjectClass's answer).
bool BindCalendarClass();

}  // namespace controls

class CNPCalendar : public CNPControl {
public:
    static constexpr int32_t kDrawNormal = 0;
    static constexpr int32_t kDrawEvent = 1;
    static constexpr int32_t kSelectNone = 0;
    static constexpr int32_t kSelectDay = 1;
    static constexpr int32_t kSelectDays = 2;

    // The background of every page: on/off, colour, solid or hatched (hatch index after "SOLID").
    struct FILL {
        int32_t fill = 0;
        CNThemeColor fillColor;
        objects::FillStyleValue fillStyle;
    };

    // The saved properties; the constructor sets the defaults with their theme links.
    struct PROPERTY {
        PROPERTY();

        platform::String text{u"Calendar"};  // stored only, never drawn
        CNThemeColor textColor;              // "@TextColor"
        CNFont textFont;
        CNBorder border;
        FILL fill;
        int32_t drawMode = kDrawNormal;
        int32_t title = 1;
        platform::String titleFormat{u"%Y / %m"};
        int32_t selectArea = kSelectDays;
        CNThemeColor selectFillColor;  // "@SelectColor"
        int32_t selectHold = 1;
        int32_t cols = 1;
        int32_t rows = 1;
        int32_t horizontal = 1;
        platform::String weekTitle{u"Sun\nMon\nTue\nWed\nThu\nFri\nSat"};
        int32_t circleBorder = 1;
        CNThemeColor circleBorderColor;  // "@CircleColor"
        int32_t circleFill = 1;
        CNThemeColor circleFillColor;  // "@CircleColor"
        CNThemeColor checkColor;       // "@CheckColor"
        int32_t boldText = 0;
        CNThemeColor boldTextColor;  // "@BoldColor"
    };

    // One year of one kind of day state: bit d-1 of a month's mask is day d.
    struct DAYSTATE_YEAR {
        int32_t year = 0;
        std::array<uint32_t, 12> months{};
    };

    // One kind of day state: year records in the order they were first needed.
    class DAYSTATE_SET {
    public:
        // Sets or clears the day; the year's record is made when missing, also for a day outside
        // 1..31, which changes nothing else. Months outside 1..12 change nothing.
        void SetDay(int32_t year, int32_t month, int32_t day, bool on);
        // False when the year has no record or the month or day is out of range.
        bool IsDaySet(int32_t year, int32_t month, int32_t day) const;
        // The first record of that year; null when none.
        const DAYSTATE_YEAR* FindYear(int32_t year) const;
        // Drops every record.
        void Clear();
        size_t GetYearCount() const { return m_years.size(); }

    private:
        std::vector<std::unique_ptr<DAYSTATE_YEAR>> m_years;
        DAYSTATE_YEAR* m_last = nullptr;  // the record of the last SetDay, a shortcut
    };

    enum DayStateKind : int32_t { kBold = 0, kCheck = 1, kCircle = 2, kDayStateKindCount = 3 };

    static constexpr int32_t kEventCount = 24;
    static constexpr size_t kPropertyCount = 70;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default record that default-mode queries answer from.
    static const PROPERTY& DefaultProperty();

    // Defaults; the page month from the clock's local date (-1 and -1 when it has none); the
    // selection on the zero date, 1899-12-30.
    CNPCalendar();

    void Destroy() override { delete this; }
    // "Calendar", for both class ids.
    platform::String GetClassName() override;
    // The border style's number for exactly "BorderStyle"; 0 for any other name.
    int32_t GetStyleValue(std::u16string_view name) override;
    // The 20 common events, then "OnPageChanged", "OnSelectChanged", "OnCalendarDrawStart" and
    // "OnCalendarDrawDay".
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The base's names first, then the calendar's; every handled name repaints. False, without a
    // repaint, for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first, then the calendar's from the record (current mode) or the default
    // record (other modes). False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

    // The eleven calendar methods (exact names); any other name goes to the base. False for an
    // argument count the method does not take (nothing changes).
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The calendar methods' names.
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // Every page with its frame; nothing for a null context, no page when Rows or Cols is below 1
    // (EVENT mode still raises "OnCalendarDrawStart").
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // A press on a day starts a selection (Shift or Ctrl: moves only its end); then the base.
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    // While selecting in DAYS mode the day under the pointer becomes the end; then the base.
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    // Orders the ends and raises "OnSelectChanged" when the selection changed; then the base.
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;

    // ---- Layout, shared by drawing and hit testing; nothing is cached.

    // The page in grid row r, column c of the rectangle; all-zero when rows or cols is below 1.
    static platform::Rect PageRect(const platform::Rect& rect, int32_t rows, int32_t cols, int32_t r, int32_t c);
    // The cell of body row j, column i of a page whose body has 7 + t rows.
    static platform::Rect CellRect(const platform::Rect& page, int32_t t, int32_t j, int32_t i);
    // The month k months after year/month; the year saturates at the int32 range.
    static void AddMonths(int32_t year, int32_t month, int64_t k, int32_t& outYear, int32_t& outMonth);
    // 1 Sunday .. 7 Saturday of the month's first day; 0 when that day is no valid OLE date.
    static int32_t FirstWeekday(int32_t year, int32_t month);
    // 28..31; 0 when the month's first day is no valid OLE date.
    static int32_t MonthLength(int32_t year, int32_t month);
    // The page month's year and month of page index k.
    void PageMonth(int64_t k, int32_t& year, int32_t& month) const;
    // The page index of grid row r, column c by "Horizontal".
    int64_t PageIndex(int32_t r, int32_t c) const;

    // The day under a point (view coordinates) of the control rectangle: valid for a day, null
    // when the point is on no shown day, invalid when the day is no OLE date.
    platform::OleDate DateFromPoint(const platform::Rect& rect, const platform::Point& point) const;
    // The day 1..31 under the point in a page of that month; 0 when none.
    int32_t DayFromPoint(const platform::Rect& page, const platform::Point& point, int32_t year, int32_t month) const;

    // ---- State, for the script methods and the tests.

    const PROPERTY& GetRecord() const { return m_prop; }
    DAYSTATE_SET& GetDayStates(DayStateKind kind) { return m_dayStates[static_cast<size_t>(kind)]; }
    int32_t GetPageYear() const { return m_pageYear; }
    int32_t GetPageMonth() const { return m_pageMonth; }
    const platform::OleDate& GetSelectionStart() const { return m_selStart; }
    const platform::OleDate& GetSelectionEnd() const { return m_selEnd; }
    bool IsMouseSelecting() const { return m_mouseSelecting != 0; }
    // The week titles of the last paint.
    const std::vector<platform::String>& GetWeekTitles() const { return m_weekTitles; }

protected:
    ~CNPCalendar() override = default;

    // One month page inside its frame.
    void DrawPage(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY, int32_t year,
                  int32_t month, bool enabled);
    // An ellipse in the cell made square, with the selected pen and brush.
    static void DrawCircleMark(platform::DeviceContext& dc, const platform::Rect& cell);
    // A tick in the cell made square, in the colour (grey when not enabled).
    static void DrawCheckMark(platform::DeviceContext& dc, const platform::Rect& cell, bool enabled, uint32_t color);
    // One day of EVENT mode: asks the script for its look, then draws it.
    void DrawEventDay(platform::DeviceContext& dc, const platform::Rect& cell, const platform::OleDate& date,
                      int32_t day, double scaleX, double scaleY, bool enabled);
    // Equal status and day number.
    static bool IsSameDate(const platform::OleDate& a, const platform::OleDate& b) {
        return a.GetStatus() == b.GetStatus() && a.GetDays() == b.GetDays();
    }
    // Raises "OnSelectChanged" with the ordered selection.
    void FireSelectChanged();
    // Raises "OnPageChanged" with the page year and month.
    void FirePageChanged();

    PROPERTY m_prop;
    std::array<DAYSTATE_SET, kDayStateKindCount> m_dayStates;
    int32_t m_pageYear = -1;
    int32_t m_pageMonth = -1;
    int32_t m_mouseSelecting = 0;
    platform::OleDate m_selStart;
    platform::OleDate m_selEnd;
    platform::OleDate m_prevStart;
    platform::OleDate m_prevEnd;
    int32_t m_weekTitlesStale = 1;
    std::vector<platform::String> m_weekTitles;
    int32_t m_pageOpened = 0;
};
