// Fixtures for the scroll-bar tests: a stand-alone bar of either orientation under a form-like
// parent that tracks the capture, in a fake view with a recording engine; and a small scrollable
// control that logs the scroll notifications of its bars. Colours are fixed so that drawings can
// be checked by pixel.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/scroll_control.h"
#include "controls/scroll_scrollable_object.h"
#include "core/value.h"
#include "objects/objects_test_support.h"
#include "platform/device_context.h"

namespace scroll_test {

using objects_test::Utf8;

inline constexpr uint32_t kBar = 0x000000FF;     // red: ScrollBarColor
inline constexpr uint32_t kButton = 0x0000FF00;  // green: ScrollButtonColor
inline constexpr uint32_t kArrow = 0x00FF0000;   // blue: ScrollArrowColor
inline constexpr uint32_t kWhite = 0x00FFFFFF;

// What an owner hands a bar: the bounds and page, LargeChange 5, SmallChange 1.
inline CNPScrollControl::RANGE Range(int32_t min, double max, double pageSize = 0.0) {
    CNPScrollControl::RANGE range;
    range.Min = min;
    range.Max = static_cast<float>(max);
    range.PageSize = pageSize;
    range.LargeChange = 5;
    range.SmallChange = 1;
    return range;
}

// A bar that logs its change notices.
template <typename Base>
class LoggedBar : public Base {
public:
    explicit LoggedBar(std::vector<std::string>* log) : m_noticeLog(log) { this->SetName(u"B"); }
    bool OnPropertyChanged(std::u16string_view name) override {
        m_noticeLog->push_back("notice(" + Utf8(name) + ")");
        return Base::OnPropertyChanged(name);
    }

private:
    std::vector<std::string>* m_noticeLog;
};

// A stand-alone bar on a form.
template <typename Base>
struct BarScene {
    explicit BarScene(platform::Rect rect) : form(new objects_test::TrackingGroup(u"Form")) {
        view.engine = &engine;
        form->SetRect(platform::Rect{0, 0, 1000, 1000});
        form->AttachToView(nullptr, &view, false);
        bar = new LoggedBar<Base>(&notices);
        form->AddChild(bar);
        bar->AttachToView(nullptr, &view, false);
        bar->SetRect(rect);
        Set(u"ScrollBarColor", u"#FF0000");
        Set(u"ScrollButtonColor", u"#00FF00");
        Set(u"ScrollArrowColor", u"#0000FF");
        notices.clear();
    }

    void Set(std::u16string_view name, std::u16string_view text) { bar->SetProperty(name, CNValue(text)); }
    void Set(std::u16string_view name, double number) { bar->SetProperty(name, CNValue(number)); }
    double Number(std::u16string_view name) {
        CNValue value;
        bar->GetProperty(name, value);
        return value.GetNumber(0);
    }
    std::string Text(std::u16string_view name) {
        CNValue value;
        bar->GetProperty(name, value);
        return value.GetText(0).ToUtf8();
    }
    // Draws at zoom 1 on an image of the given size (lays the parts out).
    platform::Image Render(int32_t width, int32_t height) {
        platform::Image image(width, height, kWhite);
        platform::DeviceContext dc(image);
        bar->Draw(&dc, bar->GetViewRect(), 1.0, 1.0);
        return image;
    }
    // The "OnValueChanged" events, without the common mouse events.
    std::vector<std::string> ValueEvents() {
        std::vector<std::string> events;
        for (const std::string& call : engine.TakeCalls()) {
            if (call.find("OnValueChanged") != std::string::npos) events.push_back(call);
        }
        return events;
    }

    objects_test::FakeEngine engine;
    objects_test::FakeView view;
    std::vector<std::string> notices;
    objects_test::Owned<objects_test::TrackingGroup> form;
    LoggedBar<Base>* bar = nullptr;
};

// A scrollable control that records "H(code,value)" and "V(code,value)" for its bars'
// notifications and can run a test's action inside one.
class TestScrollable : public CNPScrollableObject {
public:
    explicit TestScrollable(std::vector<std::string>* log) : m_log(log) { SetName(u"L"); }
    void Destroy() override { delete this; }

    void OnHScroll(int32_t code, float value) override { Record("H", code, value); }
    void OnVScroll(int32_t code, float value) override { Record("V", code, value); }

    // The flags a subclass constructor may change.
    void SetUniformThickness(bool on) { m_uniformThickness = on ? 1 : 0; }
    void SetFixedThickness(int32_t vertical, int32_t horizontal) {
        m_fixedVThickness = vertical;
        m_fixedHThickness = horizontal;
    }

    std::function<void()> onScroll;

protected:
    ~TestScrollable() override = default;

private:
    void Record(const char* bar, int32_t code, float value) {
        m_log->push_back(std::string(bar) + "(" + std::to_string(code) + "," + std::to_string(static_cast<int>(value)) +
                         ")");
        if (onScroll) onScroll();
    }

    std::vector<std::string>* m_log;
};

// A scrollable control on a form, 200 x 100 at the origin unless told otherwise.
struct ScrollableScene {
    explicit ScrollableScene(platform::Rect rect = {0, 0, 200, 100}) : form(new objects_test::TrackingGroup(u"Form")) {
        view.engine = &engine;
        form->SetRect(platform::Rect{0, 0, 1000, 1000});
        form->AttachToView(nullptr, &view, false);
        control = new TestScrollable(&scrolls);
        form->AddChild(control);
        control->AttachToView(nullptr, &view, false);
        control->SetRect(rect);
        Set(u"ScrollBarColor", u"#FF0000");
        Set(u"ScrollButtonColor", u"#00FF00");
        Set(u"ScrollArrowColor", u"#0000FF");
    }

    void Set(std::u16string_view name, std::u16string_view text) { control->SetProperty(name, CNValue(text)); }
    void Set(std::u16string_view name, double number) { control->SetProperty(name, CNValue(number)); }
    std::string Text(std::u16string_view name) {
        CNValue value;
        control->GetProperty(name, value);
        return value.GetText(0).ToUtf8();
    }
    // The subclass's part of a draw: both bars with a range of rows 0..max and one page of
    // visible rows, enabled, then the base's draw at zoom 1.
    platform::Image Render(int32_t max, int32_t visible) {
        for (CNPScrollControl* bar : {static_cast<CNPScrollControl*>(control->GetHScrollBar()),
                                      static_cast<CNPScrollControl*>(control->GetVScrollBar())}) {
            if (!bar) continue;
            CNPScrollControl::RANGE range;
            range.Min = 0;
            range.Max = static_cast<float>(max);
            range.PageSize = static_cast<double>(visible) / (max + visible);
            range.LargeChange = visible;
            range.SmallChange = 1;
            bar->SetRangeAndPage(range);
            bar->SetEnabled(max > 0);
        }
        platform::Image image(260, 160, kWhite);
        platform::DeviceContext dc(image);
        control->Draw(&dc, control->GetViewRect(), 1.0, 1.0);
        return image;
    }

    objects_test::FakeEngine engine;
    objects_test::FakeView view;
    std::vector<std::string> scrolls;
    objects_test::Owned<objects_test::TrackingGroup> form;
    TestScrollable* control = nullptr;
};

}  // namespace scroll_test
