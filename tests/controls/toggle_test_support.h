// Fixture for the toggle, check box and radio button tests: controls of any of the three classes
// under one form-like parent in a fake view with a recording engine, property access by name,
// the group's start, clicks and key presses, and rendering onto a white image.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/check_box.h"
#include "controls/radio_button.h"
#include "controls/toggle_button.h"
#include "core/value.h"
#include "objects/objects_test_support.h"
#include "platform/device_context.h"
#include "platform/key_codes.h"

namespace toggle_test {

inline constexpr uint32_t kWhite = 0x00FFFFFF;

struct Scene {
    Scene() : form(new objects_test::TrackingGroup(u"Form")) {
        view.engine = &engine;
        form->SetRect(platform::Rect{0, 0, 1000, 1000});
        form->AttachToView(nullptr, &view, false);
    }

    // A new control of that class and name on the form, at the rectangle.
    template <typename T>
    T* Add(std::u16string_view name, platform::Rect rect = {0, 0, 120, 30}) {
        T* control = new T();
        control->SetName(name);
        form->AddChild(control);
        control->AttachToView(nullptr, &view, false);
        control->SetRect(rect);
        return control;
    }
    // The initialisation pass of the form, as a project start runs it; its events are dropped.
    void Start() {
        form->Initialize(true);
        engine.TakeCalls();
    }

    static bool Set(CNPObject* o, std::u16string_view name, std::u16string_view text) {
        return o->SetProperty(name, CNValue(text));
    }
    static bool Set(CNPObject* o, std::u16string_view name, double number) {
        return o->SetProperty(name, CNValue(number));
    }
    // The value's text; "<none>" when the name is not answered.
    static std::string Get(CNPObject* o, std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
        CNValue value;
        if (!o->GetPropertyByName(mode, name, value)) return "<none>";
        return value.GetText(0).ToUtf8();
    }
    static void Click(CNPObject* o) {
        o->OnLButtonDown(0, 5, 5);
        o->OnLButtonUp(0, 5, 5);
    }
    static void Space(CNPObject* o) {
        o->OnKeyDown(platform::vk::kSpace, 1, 0);
        o->OnKeyUp(platform::vk::kSpace, 1, 0);
    }
    // Draws at the zoom on a white image.
    static platform::Image Render(CNPObject* o, int32_t width, int32_t height, double zoom = 1.0) {
        platform::Image image(width, height, kWhite);
        platform::DeviceContext dc(image);
        o->Draw(&dc, o->GetViewRect(), zoom, zoom);
        return image;
    }
    // The recorded group and switch events in order, without the common mouse and key events.
    std::vector<std::string> ControlEvents() {
        std::vector<std::string> events;
        for (const std::string& call : engine.TakeCalls()) {
            if (call.find("OnSwitchChanged") != std::string::npos ||
                call.find("OnGroupValueChanged") != std::string::npos)
                events.push_back(call);
        }
        return events;
    }

    objects_test::FakeEngine engine;
    objects_test::FakeView view;
    objects_test::Owned<objects_test::TrackingGroup> form;
};

// The box around every pixel of the colour; empty when there is none.
inline platform::Rect ColorBounds(const platform::Image& image, uint32_t color) {
    platform::Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            if (image.GetPixel(x, y) != color) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box.left == INT32_MAX ? platform::Rect{} : box;
}

inline int CountColor(const platform::Image& image, uint32_t color,
                      platform::Rect area = {0, 0, INT32_MAX, INT32_MAX}) {
    int count = 0;
    for (int32_t y = std::max(0, area.top); y < std::min(image.GetHeight(), area.bottom); ++y) {
        for (int32_t x = std::max(0, area.left); x < std::min(image.GetWidth(), area.right); ++x) {
            count += image.GetPixel(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

}  // namespace toggle_test
