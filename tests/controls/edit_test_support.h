// Small fakes for the edit box tests: a view with a real window and in-place edit, the view
// services the edit box asks for, and a script engine that records events and may run a
// handler. Not a framework: only what the edit tests need.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "controls/edit_container.h"
#include "controls/in_place_edit.h"
#include "core/script_engine_link.h"
#include "core/value.h"
#include "objects/panel_object.h"
#include "objects/view_connection_point.h"
#include "platform/string.h"
#include "platform/window.h"

namespace edit_test {

inline std::string Utf8(std::u16string_view text) { return platform::String(text).ToUtf8(); }

// Records "Event(arg,...)" for every event of any object; a handler may change the arguments.
class FakeEngine final : public CNScript {
public:
    using Handler = std::function<void(CNValue::ArgumentList& arguments)>;
    void AddObject(CNObject*) override {}
    void RemoveObject(CNObject*) override {}
    void CallEvent(CNObject* object, std::u16string_view eventName, CNValue::ArgumentList& arguments) override {
        std::string call = (object ? object->GetName().ToUtf8() : std::string("null")) + "." + Utf8(eventName) + "(";
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
            if (it != arguments.rbegin()) call += ",";
            call += (*it)->GetText().ToUtf8();
        }
        calls.push_back(call + ")");
        if (auto found = handlers.find(Utf8(eventName)); found != handlers.end()) found->second(arguments);
    }
    bool CallEventWithResult(CNObject*, std::u16string_view, CNValue::ArgumentList&, CNValue&) override {
        return false;
    }
    bool HasEventHandler(CNObject*, std::u16string_view) override { return true; }

    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
    std::map<std::string, Handler> handlers;
};

// A view with a window, its own in-place edit and the edit services.
class FakeView : public CNPViewConnectionPoint {
public:
    bool GetViewMode() override { return false; }
    bool IsDesignMode() override { return false; }
    void MarkDirty(int32_t) override { ++dirty; }
    CNPInPlaceEdit* GetInPlaceEdit() override { return &edit; }
    CNBindScriptParser* CreateBindParser(std::u16string_view, bool) override { return nullptr; }
    CNScript* GetScript() override { return &engine; }
    int32_t GetLoginState() override { return 0; }
    bool SendInfoMessage(std::u16string_view text, int32_t) override {
        messages.push_back(Utf8(text));
        return true;
    }
    CNPObject* GetRoot() override { return nullptr; }
    util::NumberFormatOps::NUMBERFORMATTABLE* GetNumberFormats() override { return nullptr; }
    util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats() override { return nullptr; }
    platform::String TranslateText(std::u16string_view key, std::u16string_view) override { return key; }
    void BeginAnimation(int32_t) override {}
    void EndAnimation(int32_t) override {}

    bool CallDialogMethod(std::u16string_view, CNValue::ArgumentList&, CNValue&, std::u16string_view) override {
        return false;
    }
    platform::String GetName() override { return platform::String(u"MainView"); }
    platform::Window* GetFrameWnd() override { return window.IsWindow() ? &window : nullptr; }
    void ShowToolTip(std::u16string_view, CNPObject*) override {}

    void SetSkipKeyDown(bool skip) override { skipKeyDown += skip ? 1 : 0; }
    void PassKeyToForm(uint32_t key) override { passedKeys.push_back(key); }

    platform::Window window;
    CNPInPlaceEdit edit;
    FakeEngine engine;
    int dirty = 0;
    int skipKeyDown = 0;
    std::vector<uint32_t> passedKeys;
    std::vector<std::string> messages;
};

}  // namespace edit_test
