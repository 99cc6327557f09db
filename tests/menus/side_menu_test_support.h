// Fixtures for the side menu tests: a side menu on a form-like parent in a fake view with a
// recording engine (file paths resolved as given, commands recorded), helpers to call script
// methods in the engine's argument order, to set and read properties, and to draw and click.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "menus/side_menu.h"
#include "menus/side_menu_item.h"
#include "menus/side_menu_properties.h"
#include "objects/objects_test_support.h"
#include "platform/device_context.h"

namespace side_menu_test {

using objects_test::Utf8;

inline constexpr uint32_t kWhite = 0x00FFFFFF;

// A view that resolves file references as given and records posted commands.
class MenuView : public objects_test::FakeView {
public:
    platform::String ResolveFilePath(std::u16string_view reference, int32_t) override { return reference; }
    int32_t GetMenuCommandId(std::u16string_view name) override { return name == u"Exit" ? 57665 : 0; }
    bool PostFrameCommand(int32_t commandId) override {
        commands.push_back(commandId);
        return true;
    }
    std::vector<int32_t> commands;
};

// One script call: the arguments in written order, handed over with the first at the back.
struct Call {
    bool handled = false;
    CNValue result;
    std::vector<std::unique_ptr<CNValue>> arguments;

    // The result's first element as text ("T" or "F" for the preset true or a failure).
    std::string Result() const { return result.GetText(0).ToUtf8(); }
    bool Failed() const { return handled && result.IsBoolAt(0) && !result.GetBool(0); }
};
inline Call Invoke(CNObject& object, std::u16string_view method, std::vector<CNValue> arguments = {}) {
    Call call;
    CNValue::ArgumentList list;
    for (CNValue& a : arguments) call.arguments.push_back(std::make_unique<CNValue>(a));
    for (auto it = call.arguments.rbegin(); it != call.arguments.rend(); ++it) list.push_back(it->get());
    call.result.SetBool(1);  // the engine presets true
    call.handled = object.CallMethod(method, list, call.result);
    return call;
}
inline CNValue V(std::u16string_view text) { return CNValue(text); }
inline CNValue V(const char16_t* text) { return CNValue(std::u16string_view(text)); }
inline CNValue V(double number) { return CNValue(number); }
inline CNValue B(bool value) { return CNValue(value); }
// A settings list: one string element per text.
inline CNValue List(std::initializer_list<std::u16string_view> texts) {
    CNValue value;
    value.SetArrayOfKind(CNValue::Kind::String, static_cast<uint32_t>(texts.size()));
    uint32_t i = 0;
    for (std::u16string_view t : texts) value.SetStringAt(t, i++);
    return value;
}

// The current (or default) value's text; "<none>" when the name is not answered.
inline std::string Text(CNPObject& object, std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
    CNValue value;
    if (!object.GetPropertyByName(mode, name, value)) return "<none>";
    return value.GetText(0).ToUtf8();
}

// A side menu "M" at (10, 10) sized 200 x 300 on a 600 x 400 form, attached and initialised,
// with fixed colours so that pixels can be checked.
struct MenuScene {
    explicit MenuScene(platform::Rect rect = {10, 10, 210, 310}) : form(new objects_test::TrackingGroup(u"Form")) {
        view.engine = &engine;
        form->SetRect(platform::Rect{0, 0, 600, 400});
        form->AttachToView(nullptr, &view, false);
        menu = new CNPSideMenu;
        menu->SetName(u"M");
        form->AddChild(menu);
        menu->SetRect(rect);
        for (auto [name, value] : std::initializer_list<std::pair<std::u16string_view, std::u16string_view>>{
                 {u"TextColor", u"#000000"},
                 {u"SelectColor", u"#00FF00"},
                 {u"HoverColor", u"#FFFF00"},
                 {u"SelectTextColor", u""},
                 {u"SeparatorColor", u"#0000FF"},
                 {u"OuterFillColor", u"#00FFFF"},
                 {u"OuterBorderColor", u""},
                 {u"FillColor", u"#FFFFFF"},
             }) {
            menu->SetProperty(name, CNValue(value));
        }
        menu->AttachToView(nullptr, &view, false);
        menu->Initialize(false);
        engine.TakeCalls();
    }
    // Draws at the zoom onto a white image of the form's size.
    platform::Image Render(double zoom = 1.0) {
        platform::Image image(600, 400, kWhite);
        platform::DeviceContext dc(image);
        const platform::Rect r = menu->GetViewRect();
        menu->Draw(&dc, r, zoom, zoom);
        return image;
    }
    // A press and release at the point (view coordinates).
    void Click(int32_t x, int32_t y) {
        menu->OnLButtonDown(1, x, y);
        menu->OnLButtonUp(0, x, y);
    }
    // The "OnMenu" events fired since the last call.
    std::vector<std::string> MenuEvents() {
        std::vector<std::string> events;
        for (const std::string& call : engine.TakeCalls()) {
            if (call.find(".OnMenu(") != std::string::npos) events.push_back(call);
        }
        return events;
    }
    CNPSideMenu::CItemPopup* Popup(std::u16string_view name) { return menu->FindPopup(name); }
    CNPSideMenu::CItem* Item(std::u16string_view popup, int index) { return Popup(popup)->items.GetAt(index); }
    // The centre of an item's rectangle of the last pass.
    platform::Point Centre(const CNPSideMenu::CItem* item) const {
        return {static_cast<int32_t>(item->itemRect.x + item->itemRect.width / 2),
                static_cast<int32_t>(item->itemRect.y + item->itemRect.height / 2)};
    }

    platform::GuiSession gui;
    objects_test::FakeEngine engine;
    MenuView view;
    objects_test::Owned<objects_test::TrackingGroup> form;
    CNPSideMenu* menu = nullptr;
};

}  // namespace side_menu_test
