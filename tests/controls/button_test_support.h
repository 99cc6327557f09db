// Fixture for the command button tests: a button under a form-like parent in a fake view that
// also offers the project's image store (a real one), with a recording engine; the button logs
// its change notices. Colours are fixed so that drawings can be checked by pixel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controls/command_button.h"
#include "core/value.h"
#include "objects/objects_test_support.h"
#include "platform/device_context.h"
#include "project/form.h"
#include "project/image_store.h"

namespace button_test {

using objects_test::Utf8;

inline constexpr uint32_t kFace = 0x00C0C0C0;     // grey face
inline constexpr uint32_t kPush = 0x0000FF00;     // green while pressed
inline constexpr uint32_t kOn = 0x00FF0000;       // blue while on
inline constexpr uint32_t kFrame = 0x00000080;    // dark red border
inline constexpr uint32_t kCaption = 0x000000FF;  // red caption
inline constexpr uint32_t kWhite = 0x00FFFFFF;

// The fake view with the image services of a form's view: a real image store, paths as given.
class ButtonView : public objects_test::FakeView {
public:
    CNImageHolder* GetImage(std::u16string_view path) override { return store.LoadImage(path); }
    bool ReleaseImage(CNImageHolder* holder) override {
        store.ReleaseImage(holder);
        return true;
    }
    platform::String ResolveFilePath(std::u16string_view fileText, int32_t) override {
        ++resolved;
        return platform::String(fileText);
    }

    project::ImageStore store;
    int resolved = 0;
};

class LoggedButton : public CNPCommandButton {
public:
    explicit LoggedButton(std::vector<std::string>* log) : m_noticeLog(log) { SetName(u"B"); }
    bool OnPropertyChanged(std::u16string_view name) override {
        m_noticeLog->push_back("notice(" + Utf8(name) + ")");
        return CNPCommandButton::OnPropertyChanged(name);
    }

private:
    std::vector<std::string>* m_noticeLog;
};

struct ButtonScene {
    explicit ButtonScene(platform::Rect rect = {0, 0, 80, 40}) : form(new objects_test::TrackingGroup(u"Form")) {
        view.engine = &engine;
        form->SetRect(platform::Rect{0, 0, 1000, 1000});
        form->AttachToView(nullptr, &view, false);
        button = new LoggedButton(&notices);
        form->AddChild(button);
        button->AttachToView(nullptr, &view, false);
        button->SetRect(rect);
        Set(u"FillColor", u"#C0C0C0");
        Set(u"FillColorPush", u"#00FF00");
        Set(u"FillColorOn", u"#0000FF");
        Set(u"FillColorHover", u"");
        Set(u"BorderColor", u"#800000");
        Set(u"BorderStyle", u"FLAT");
        Set(u"TextColor", u"#FF0000");
        notices.clear();
        engine.TakeCalls();
    }
    // Gives a held image back to the store, as termination does.
    ~ButtonScene() { button->OnTerminateHook(); }

    void Set(std::u16string_view name, std::u16string_view text) { button->SetProperty(name, CNValue(text)); }
    void Set(std::u16string_view name, double number) { button->SetProperty(name, CNValue(number)); }
    std::string Text(std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
        CNValue value;
        if (!button->GetPropertyByName(mode, name, value)) return "<none>";
        return value.GetText(0).ToUtf8();
    }
    // Draws at zoom 1 on a white image of the given size.
    platform::Image Render(int32_t width = 100, int32_t height = 60) {
        platform::Image image(width, height, kWhite);
        platform::DeviceContext dc(image);
        button->Draw(&dc, button->GetViewRect(), 1.0, 1.0);
        return image;
    }
    // The button's own switch events, without the common mouse and key events.
    std::vector<std::string> SwitchEvents() {
        std::vector<std::string> events;
        for (const std::string& call : engine.TakeCalls()) {
            if (call.find("OnSwitchChanged") != std::string::npos) events.push_back(call);
        }
        return events;
    }

    objects_test::FakeEngine engine;
    ButtonView view;
    std::vector<std::string> notices;
    objects_test::Owned<objects_test::TrackingGroup> form;
    LoggedButton* button = nullptr;
};

}  // namespace button_test
