// What the Menu object tests share: a view that keeps the two menu owners as the project browser
// does, answers built-in command words and states from tables and routes pop-up commands to the
// owner; a main window that records its commands; and a fixture with an attached, running object.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../objects/objects_test_support.h"
#include "menus/menu_control.h"
#include "platform/main_window.h"
#include "platform/string.h"
#include "platform/window.h"

namespace menu_test {

inline constexpr int32_t kPrintCommand = 0xE107;
inline constexpr int32_t kFileOpenCommand = 0xE101;

class MenuView : public objects_test::FakeView {
public:
    void SetPopupMenuTarget(bool set, CNPObject* object) override {
        calls.push_back(std::string("popup:") + (set ? "1" : "0"));
        if (set)
            popupOwner = object;
        else if (popupOwner == object)
            popupOwner = nullptr;
    }
    void SetMainMenuTarget(bool set, CNPObject* object) override {
        calls.push_back(std::string("main:") + (set ? "1" : "0"));
        if (set)
            mainOwner = object;
        else if (mainOwner == object)
            mainOwner = nullptr;
    }
    int32_t GetMenuCommandId(std::u16string_view name) override {
        const platform::String word(name);
        if (word.EqualsNoCase(u"print")) return kPrintCommand;
        if (word.EqualsNoCase(u"file_open")) return kFileOpenCommand;
        return 0;
    }
    bool GetMenuCommandState(int32_t commandId, int32_t& enabled, int32_t& checked) override {
        const auto found = states.find(commandId);
        if (found == states.end()) return false;
        enabled = found->second.first;
        checked = found->second.second;
        return true;
    }
    void OnPopupMenuCommand(uint32_t commandId) override {
        if (popupOwner) popupOwner->OnMenuCommand(static_cast<int32_t>(commandId));
    }
    void OnUpdatePopupMenuCommand(uint32_t commandId, bool& enabled, bool& checked) override {
        updates.push_back(commandId);
        if (popupOwner) popupOwner->OnUpdateMenuCommand(static_cast<int32_t>(commandId), enabled, checked);
    }
    platform::Window* GetMainWnd() override { return mainWnd; }
    platform::Window* GetMainViewFrameWnd() override { return mainViewWnd; }

    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;  // "popup:1", "main:0", ... in order
    CNPObject* popupOwner = nullptr;
    CNPObject* mainOwner = nullptr;
    std::vector<uint32_t> updates;                          // the pop-up commands whose state was asked, in order
    std::map<int32_t, std::pair<int32_t, int32_t>> states;  // command id -> (enabled, checked)
    platform::Window* mainWnd = nullptr;
    platform::Window* mainViewWnd = nullptr;
};

// A main window that records the commands that reach it and hands the menu bar's script ids,
// and their state updates, to the menu bar owner, as the browser's main frame does.
class RecordingFrame : public platform::MainWindow {
public:
    explicit RecordingFrame(MenuView& view) : m_view(view) {}
    std::vector<uint32_t> commands;

protected:
    static bool IsScriptCommand(uint32_t id) {
        return id >= menus::kFirstMainMenuCommand && id <= menus::kLastMainMenuCommand;
    }
    void OnCommand(uint32_t id) override {
        commands.push_back(id);
        if (IsScriptCommand(id) && m_view.mainOwner) m_view.mainOwner->OnMenuCommand(static_cast<int32_t>(id));
    }
    void OnUpdateCommand(uint32_t id, bool& enabled, bool& checked) override {
        if (IsScriptCommand(id) && m_view.mainOwner)
            m_view.mainOwner->OnUpdateMenuCommand(static_cast<int32_t>(id), enabled, checked);
    }

private:
    MenuView& m_view;
};

// An attached, initialised "Mnu" with its engine and view; call helpers that read like scripts.
class MenuFixture : public ::testing::Test {
protected:
    // attachWindow: the window the object is attached in (none for model tests).
    explicit MenuFixture(platform::Window* attachWindow = nullptr) : window(attachWindow) {
        view.engine = &engine;
        menu = new CNPMenu();
        menu->SetName(u"Mnu");
        menu->AttachToView(window, &view, false);
        menu->Initialize(false);
        engine.TakeCalls();
        view.TakeCalls();
    }
    ~MenuFixture() override {
        if (menu) menu->Release();
    }

    // The script call with its arguments in script order: whether it was handled, and (when
    // asked) the result, which arrives holding true.
    bool Call(std::u16string_view method, std::vector<CNValue> args, bool* answer = nullptr,
              CNValue* byReference = nullptr) {
        CNValue::ArgumentList list;
        // The engine keeps the first argument at the back.
        for (auto it = args.rbegin(); it != args.rend(); ++it) list.push_back(&*it);
        if (byReference) list.push_front(byReference);
        CNValue result;
        result.SetBool(1);
        const bool handled = menu->CallMethod(method, list, result);
        if (answer) *answer = result.GetBool(0) != 0;
        return handled;
    }
    // A handled call's answer; a failure of the test when the call was not handled.
    bool Answer(std::u16string_view method, std::vector<CNValue> args) {
        bool answer = false;
        EXPECT_TRUE(Call(method, std::move(args), &answer)) << platform::String(method).ToUtf8();
        return answer;
    }
    // "GetMenuProperty" into a variable; "<failed>" when the call fails.
    std::string Get(std::u16string_view menuName, int32_t index, std::u16string_view property) {
        CNValue variable;
        bool answer = false;
        EXPECT_TRUE(Call(u"GetMenuProperty", {V(menuName), V(index), V(property)}, &answer, &variable));
        return answer ? variable.GetText(0).ToUtf8() : "<failed>";
    }
    // The texts of a sub-menu's items ("-" for a separator), in order.
    std::vector<std::string> Texts(std::u16string_view menuName) {
        std::vector<std::string> texts;
        for (int32_t i = 0;; ++i) {
            CNValue type;
            bool answer = false;
            Call(u"GetMenuProperty", {V(menuName), V(i), V(u"Type")}, &answer, &type);
            if (!answer) break;
            texts.push_back(type.GetText(0).view() == u"separator" ? "-" : Get(menuName, i, u"Text"));
        }
        return texts;
    }

    static CNValue V(std::u16string_view text) { return CNValue(text); }
    static CNValue V(const char16_t* text) { return CNValue(std::u16string_view(text)); }
    static CNValue V(int32_t number) {
        CNValue value;
        value.SetNumber(number);
        return value;
    }
    static CNValue B(bool flag) {
        CNValue value;
        value.SetBool(flag ? 1 : 0);
        return value;
    }

    objects_test::FakeEngine engine;
    MenuView view;
    platform::Window* window;  // the window the object is attached in; not owned
    CNPMenu* menu = nullptr;
};

}  // namespace menu_test
