// Fixtures for the list box and combo box tests: a list box on a form-like parent in a fake view
// with a recording engine, fixed colours for pixel checks, and small helpers to set and read
// properties and to call script methods with their arguments in the engine's order.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/list_box.h"
#include "core/value.h"
#include "objects/objects_test_support.h"
#include "platform/device_context.h"

namespace list_test {

using objects_test::Utf8;

inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr uint32_t kFill = 0x00F0F0F0;    // FillColor
inline constexpr uint32_t kSelect = 0x0000FF00;  // SelectColor (green)
inline constexpr uint32_t kText = 0x00000000;    // TextColor
inline constexpr uint32_t kGrid = 0x000000FF;    // GridLineColor (red)

inline void Set(CNPObject& object, std::u16string_view name, std::u16string_view text) {
    object.SetProperty(name, CNValue(text));
}
inline void Set(CNPObject& object, std::u16string_view name, double number) {
    object.SetProperty(name, CNValue(number));
}
// The current (or default) value's text; "<none>" when the name is not answered.
inline std::string Text(CNPObject& object, std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
    CNValue value;
    if (!object.GetPropertyByName(mode, name, value)) return "<none>";
    return value.GetText(0).ToUtf8();
}

// The rows' texts joined by "|".
inline std::string Rows(const CNPListBox& list) {
    std::string rows;
    for (int32_t i = 0; i < list.GetRowCount(); ++i) {
        platform::String text;
        list.GetRowText(i, text);
        rows += (i ? "|" : "") + text.ToUtf8();
    }
    return rows;
}

// One script call: the arguments in written order, handed over with the first at the back.
struct Call {
    bool ok = false;
    CNValue result;
    std::vector<std::unique_ptr<CNValue>> arguments;  // in written order, changed by the call

    std::string Result() const { return result.GetText(0).ToUtf8(); }
};
inline Call Invoke(CNObject& object, std::u16string_view method, std::vector<CNValue> arguments = {}) {
    Call call;
    CNValue::ArgumentList list;
    for (CNValue& a : arguments) call.arguments.push_back(std::make_unique<CNValue>(a));
    for (auto it = call.arguments.rbegin(); it != call.arguments.rend(); ++it) list.push_back(it->get());
    call.result.SetBool(1);  // the engine presets true
    call.ok = object.CallMethod(method, list, call.result);
    return call;
}
inline CNValue V(std::u16string_view text) { return CNValue(text); }
inline CNValue V(double number) { return CNValue(number); }
// A one-dimensional string value.
inline CNValue Strings(std::initializer_list<std::u16string_view> texts) {
    CNValue value;
    value.SetArrayOfKind(CNValue::Kind::String, static_cast<uint32_t>(texts.size()));
    uint32_t i = 0;
    for (std::u16string_view t : texts) value.SetStringAt(t, i++);
    return value;
}

// A list box named "L" at (10, 10, 110, 110) on a 300 x 300 form, attached (so it holds the five
// sample rows) and initialised, with fixed colours and a flat black-free border.
struct ListScene {
    ListScene() : form(new objects_test::TrackingGroup(u"Form")) {
        view.engine = &engine;
        form->SetRect(platform::Rect{0, 0, 300, 300});
        form->AttachToView(nullptr, &view, false);
        list = new CNPListBox;
        list->SetName(u"L");
        form->AddChild(list);
        list->SetRect(platform::Rect{10, 10, 110, 110});
        Set(*list, u"FillColor", u"#F0F0F0");
        Set(*list, u"SelectColor", u"#00FF00");
        Set(*list, u"TextColor", u"#000000");
        Set(*list, u"GridLineColor", u"#FF0000");
        Set(*list, u"BorderStyle", u"FLAT");
        Set(*list, u"BorderColor", u"#0000FF");
        Set(*list, u"ScrollBarColor", u"#FFFF00");
        list->AttachToView(nullptr, &view, false);
        list->Initialize(false);
        engine.TakeCalls();
    }
    // Draws at the zoom on a white image 200 x 200 (the box's view rectangle is unchanged by
    // the zoom here: the test passes it).
    platform::Image Render(double zoom = 1.0) {
        platform::Image image(200, 200, kWhite);
        platform::DeviceContext dc(image);
        list->Draw(&dc, list->GetViewRect(), zoom, zoom);
        return image;
    }
    // The events fired since the last call, without the common mouse and key events.
    std::vector<std::string> Selections() {
        std::vector<std::string> events;
        for (const std::string& call : engine.TakeCalls()) {
            if (call.find("OnSelectChanged") != std::string::npos) events.push_back(call);
        }
        return events;
    }

    objects_test::FakeEngine engine;
    objects_test::FakeView view;
    objects_test::Owned<objects_test::TrackingGroup> form;
    CNPListBox* list = nullptr;
};

}  // namespace list_test
