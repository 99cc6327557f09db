// Fixture for the calendar tests: a calendar under a form-like parent that tracks the capture,
// in a fake view with a recording engine, with a fixed clock in a zone nine hours east of UTC
// (so that a local midnight is not a UTC midnight). Colours are fixed for pixel checks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controls/calendar.h"
#include "core/value.h"
#include "objects/objects_test_support.h"
#include "platform/clock.h"
#include "platform/device_context.h"
#include "platform/ole_date.h"
#include "util/global.h"

namespace calendar_test {

inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr uint32_t kText = 0x00000000;
inline constexpr uint32_t kSelect = 0x0000FF00;  // green
inline constexpr uint32_t kCircle = 0x00FF0000;  // blue
inline constexpr uint32_t kCheck = 0x000000FF;   // red
inline constexpr uint32_t kBold = 0x00008080;    // olive
inline constexpr uint32_t kFrame = 0x00808080;   // grey

inline constexpr int32_t kZoneSeconds = 9 * 3600;

// The UTC time of a local moment in the fixture's zone.
inline uint64_t LocalToUtc(int year, int month, int day, int hour = 0) {
    const platform::OleDate local = platform::OleDate::FromParts(year, month, day, hour);
    return CQGlobal::OleDateTimeToUtcFileTime(local, 0);
}

// A time value of a local moment.
inline CNValue Time(int year, int month, int day, int hour = 0) {
    return CNValue(platform::FileTime{LocalToUtc(year, month, day, hour)});
}

// "y-m-d" of a time value read in the fixture's zone; "none" for an empty value.
inline std::string DayText(const CNValue& value, uint32_t i = 0) {
    if (i >= value.GetElementCount()) return "none";
    const auto local = platform::GetClock().UtcToLocal(platform::FileTime{value.GetTime(i)});
    const platform::OleDate date = platform::OleDate::FromFileTime(*local);
    std::string text =
        std::to_string(date.GetYear()) + "-" + std::to_string(date.GetMonth()) + "-" + std::to_string(date.GetDay());
    if (date.GetHour() != 0 || date.GetMinute() != 0) text += " not midnight";
    return text;
}

// Today is 2024-05-15 10:00 local.
struct CalendarScene {
    explicit CalendarScene(platform::Rect rect = platform::Rect{0, 0, 700, 800})
        : clock(platform::FileTime{LocalToUtcFixed(2024, 5, 15, 10)}, 0, platform::TimeZone::FixedOffset(kZoneSeconds)),
          useClock(clock),
          form(new objects_test::TrackingGroup(u"Form")) {
        view.engine = &engine;
        form->SetRect(platform::Rect{0, 0, 2000, 2000});
        form->AttachToView(nullptr, &view, false);
        calendar = new CNPCalendar();
        calendar->SetName(u"C");
        form->AddChild(calendar);
        calendar->AttachToView(nullptr, &view, false);
        calendar->SetRect(rect);
        Set(u"TextColor", u"#000000");
        Set(u"SelectFillColor", u"#00FF00");
        Set(u"CircleBorderColor", u"#0000FF");
        Set(u"CircleFillColor", u"#0000FF");
        Set(u"CheckColor", u"#FF0000");
        Set(u"BoldTextColor", u"#808000");
        Set(u"BorderStyle", u"FLAT");
        Set(u"BorderColor", u"#808080");
        view.dirtyMarks.clear();
    }

    // The fixed zone's conversion, usable before the clock is in place.
    static uint64_t LocalToUtcFixed(int year, int month, int day, int hour) {
        const platform::OleDate local = platform::OleDate::FromParts(year, month, day, hour);
        const auto ft = local.ToFileTime();
        return ft->ticks - static_cast<uint64_t>(kZoneSeconds) * platform::kFileTimeTicksPerSecond;
    }

    bool Set(std::u16string_view name, std::u16string_view text) { return calendar->SetProperty(name, CNValue(text)); }
    bool Set(std::u16string_view name, double number) { return calendar->SetProperty(name, CNValue(number)); }
    std::string Text(std::u16string_view name) {
        CNValue value;
        calendar->GetProperty(name, value);
        return value.GetText(0).ToUtf8();
    }

    // Calls a method with the arguments in call order (the engine keeps the first at the back).
    bool Call(std::u16string_view method, std::vector<CNValue> args, CNValue* result = nullptr) {
        CNValue::ArgumentList list;
        for (CNValue& arg : args) list.push_front(&arg);
        CNValue own(true);  // the engine presets the result to true
        return calendar->CallMethod(method, list, result ? *result : own);
    }

    platform::Image Render(int32_t width = 720, int32_t height = 820) {
        platform::Image image(width, height, kWhite);
        platform::DeviceContext dc(image);
        calendar->Draw(&dc, calendar->GetViewRect(), 1.0, 1.0);
        return image;
    }

    // The calendar's own events, without the common mouse events.
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const std::string& call : engine.TakeCalls()) {
            if (call.find("Mouse") == std::string::npos) events.push_back(call);
        }
        return events;
    }

    platform::FixedClock clock;
    platform::ScopedClockOverride useClock;
    objects_test::FakeEngine engine;
    objects_test::FakeView view;
    objects_test::Owned<objects_test::TrackingGroup> form;
    CNPCalendar* calendar = nullptr;
};

}  // namespace calendar_test
