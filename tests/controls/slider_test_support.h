// Fixture for the slider tests: a slider of either orientation under a form-like parent that
// tracks the capture, in a fake view with a recording engine; the slider logs its change
// notices. Colours are fixed so that drawings can be checked by pixel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controls/slider_control.h"
#include "core/value.h"
#include "objects/objects_test_support.h"
#include "platform/device_context.h"

namespace slider_test {

using objects_test::Utf8;

inline constexpr uint32_t kMarker = 0x00FF0000;   // blue
inline constexpr uint32_t kBar1 = 0x000000FF;     // red
inline constexpr uint32_t kBar2 = 0x0000FF00;     // green
inline constexpr uint32_t kTracker = 0x00404040;  // grey
inline constexpr uint32_t kWhite = 0x00FFFFFF;

template <typename Base>
class LoggedSlider : public Base {
public:
    explicit LoggedSlider(std::vector<std::string>* log) : m_noticeLog(log) { this->SetName(u"S"); }
    bool OnPropertyChanged(std::u16string_view name) override {
        m_noticeLog->push_back("notice(" + Utf8(name) + ")");
        return Base::OnPropertyChanged(name);
    }

private:
    std::vector<std::string>* m_noticeLog;
};

template <typename Base>
struct SliderScene {
    explicit SliderScene(platform::Rect rect) : form(new objects_test::TrackingGroup(u"Form")) {
        view.engine = &engine;
        form->SetRect(platform::Rect{0, 0, 1000, 1000});
        form->AttachToView(nullptr, &view, false);
        slider = new LoggedSlider<Base>(&notices);
        form->AddChild(slider);
        slider->AttachToView(nullptr, &view, false);
        slider->SetRect(rect);
        Set(u"MarkerColor", u"#0000FF");
        Set(u"BarLineColor1", u"#FF0000");
        Set(u"BarLineColor2", u"#00FF00");
        Set(u"TrackerColor", u"#404040");
        notices.clear();
    }

    void Set(std::u16string_view name, std::u16string_view text) { slider->SetProperty(name, CNValue(text)); }
    void Set(std::u16string_view name, double number) { slider->SetProperty(name, CNValue(number)); }
    double Number(std::u16string_view name) {
        CNValue value;
        slider->GetProperty(name, value);
        return value.GetNumber(0);
    }
    std::string Text(std::u16string_view name) {
        CNValue value;
        slider->GetProperty(name, value);
        return value.GetText(0).ToUtf8();
    }
    // Draws at zoom 1 on an image of the given size (records the bar and tracker rectangles).
    platform::Image Render(int32_t width, int32_t height) {
        platform::Image image(width, height, kWhite);
        platform::DeviceContext dc(image);
        slider->Draw(&dc, slider->GetViewRect(), 1.0, 1.0);
        return image;
    }
    // The slider's own value events, without the common mouse events.
    std::vector<std::string> ValueEvents() {
        std::vector<std::string> events;
        for (const std::string& call : engine.TakeCalls()) {
            if (call.find("ValueChanged") != std::string::npos) events.push_back(call);
        }
        return events;
    }
    bool Holding() const { return (slider->GetState() & CNPObject::kStateUserOperation) != 0; }

    objects_test::FakeEngine engine;
    objects_test::FakeView view;
    std::vector<std::string> notices;
    objects_test::Owned<objects_test::TrackingGroup> form;
    LoggedSlider<Base>* slider = nullptr;
};

}  // namespace slider_test
