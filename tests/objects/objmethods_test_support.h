// Small fakes for the script method tests: an engine that records events and runs script
// functions a test sets, a view that also hands out a tag suite, bind parsers and the dialog
// methods, a parent that records drags, and a helper that calls a method the way the engine does.
// Only what those tests need.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "objbinds_test_support.h"
#include "objects/bind_tag_server.h"
#include "objects_test_support.h"

namespace objmethods_test {

using objects_test::Utf8;

// The texts of every argument, first argument first: "a,b".
inline std::string ArgumentTexts(const CNValue::ArgumentList& arguments) {
    std::string texts;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
        if (it != arguments.rbegin()) texts += ",";
        texts += (*it)->GetText().ToUtf8();
    }
    return texts;
}

// Records "Name.Event(args)" for events and "Name.Function(args)" for functions; a function
// set with Define runs and answers; any other function answers false.
class MethodEngine final : public CNScript {
public:
    using Function = std::function<void(CNValue::ArgumentList& arguments, CNValue& result)>;

    void AddObject(CNObject* object) override { added.push_back(NameOf(object)); }
    void RemoveObject(CNObject* object) override { removed.push_back(NameOf(object)); }
    void CallEvent(CNObject* object, std::u16string_view eventName, CNValue::ArgumentList& arguments) override {
        calls.push_back(NameOf(object) + "." + Utf8(eventName) + "(" + ArgumentTexts(arguments) + ")");
    }
    bool CallEventWithResult(CNObject* object, std::u16string_view functionName, CNValue::ArgumentList& arguments,
                             CNValue& result) override {
        const std::string key = NameOf(object) + "." + Utf8(functionName);
        calls.push_back(key + "(" + ArgumentTexts(arguments) + ")");
        auto found = functions.find(key);
        if (found == functions.end()) return false;
        found->second(arguments, result);
        return true;
    }
    bool HasEventHandler(CNObject*, std::u16string_view) override { return false; }

    void Define(const std::string& key, Function function) { functions[key] = std::move(function); }

    std::vector<std::string> calls;
    std::vector<std::string> added;
    std::vector<std::string> removed;
    std::map<std::string, Function> functions;

private:
    static std::string NameOf(CNObject* object) { return object ? object->GetName().ToUtf8() : "null"; }
};

// A view with a tag suite, bind parsers (objbinds_test::FakeParser) and the script services of
// a view: dialog methods (the names in dialogMethods are carried out), name, window, tooltips.
class MethodView final : public objects_test::FakeView {
public:
    objects::TagServerInterface* GetTagServer() override { return suite; }
    CNBindScriptParser* CreateBindParser(std::u16string_view text, bool input) override {
        auto* parser = new objbinds_test::FakeParser(text, input, &parserLog);
        parser->parseOk = failingTexts.count(Utf8(text)) == 0;
        parsers.push_back(parser);
        return parser;
    }
    platform::String TranslateText(std::u16string_view key, std::u16string_view language) override {
        return platform::String(key) + u"@" + platform::String(language);
    }
    bool CallDialogMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result,
                          std::u16string_view viewName) override {
        dialogCalls.push_back(Utf8(method) + "@" + Utf8(viewName) + "(" + ArgumentTexts(arguments) + ")");
        if (!dialogMethods.count(Utf8(method))) return false;
        result.SetString(u"dialog");
        return true;
    }
    platform::String GetName() override { return name; }
    platform::Window* GetFrameWnd() override { return window; }
    void ShowToolTip(std::u16string_view text, CNPObject* object) override {
        toolTips.push_back(Utf8(text) + "@" + (object ? object->GetName().ToUtf8() : "null"));
    }

    objects::TagServerInterface* suite = nullptr;
    std::set<std::string> failingTexts;
    std::vector<objbinds_test::FakeParser*> parsers;
    std::vector<std::string> parserLog;
    std::set<std::string> dialogMethods;
    std::vector<std::string> dialogCalls;
    platform::String name = u"main";
    platform::Window* window = nullptr;
    std::vector<std::string> toolTips;
};

// Stands in for a collection that drags its children: records each call, answers IsDrag for
// the object it drags.
class DragGroup : public objects_test::TestObject {
public:
    using TestObject::TestObject;

    bool StartDrag(CNPObject* object, int32_t mode, int32_t anchor, int32_t axis, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2) override {
        dragged = object;
        drags.push_back(std::to_string(mode) + "," + std::to_string(anchor) + "," + std::to_string(axis) + ":" +
                        std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
                        std::to_string(y2));
        return true;
    }
    void StopDrag(CNPObject* object) override {
        if (object == dragged) dragged = nullptr;
        drags.push_back("stop");
    }
    bool IsDrag(CNPObject* object) override { return object && object == dragged; }

    CNPObject* dragged = nullptr;
    std::vector<std::string> drags;
};

// Calls the method as the engine does: the first argument at the back, the result preset to
// true. The values stay the caller's.
inline bool Call(CNObject* object, std::u16string_view method, std::initializer_list<CNValue*> arguments,
                 CNValue& result) {
    CNValue::ArgumentList list;
    for (CNValue* argument : arguments) list.push_front(argument);
    result.SetBool(1);
    return object->CallMethod(method, list, result);
}

// A one-dimensional value of texts or numbers.
inline CNValue Texts(std::initializer_list<const char16_t*> texts) {
    CNValue value;
    value.SetArraySize(static_cast<uint32_t>(texts.size()));
    uint32_t i = 0;
    for (const char16_t* text : texts) value.SetStringAt(text, i++);
    return value;
}
inline CNValue Numbers(std::initializer_list<double> numbers) {
    CNValue value;
    value.SetArraySize(static_cast<uint32_t>(numbers.size()));
    uint32_t i = 0;
    for (double number : numbers) value.SetNumberAt(number, i++);
    return value;
}

// Every element's display text, comma-separated; a none element gives "".
inline std::string ElementTexts(const CNValue& value) {
    std::string texts;
    for (uint32_t i = 0; i < value.GetElementCount(); ++i) {
        if (i) texts += ",";
        texts += value.GetTextOrEmpty(i).ToUtf8();
    }
    return texts;
}

}  // namespace objmethods_test
