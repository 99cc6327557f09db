// Shared pieces of the form method tests: a view that answers names, form id and a capture
// window beside the form tests' view, a root that records the methods handed to it, script
// variables that note when they were written back, and a call in script argument order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms_test_support.h"
#include "platform/image_grab.h"

namespace formmethods_test {

using forms_test::FakeWindow;
using forms_test::FormView;
using objects_test::Owned;
using objects_test::TestObject;

// The form tests' view with the names, the form id and the window to take pictures of.
class MethodView : public FormView {
public:
    platform::String GetName() override { return name; }
    platform::String GetOwnName() override { return ownName; }
    platform::String GetFormId() override { return formId; }
    platform::CaptureSource* GetCaptureWindow() override { return captureWindow; }

    platform::String name = u"Lead";
    platform::String ownName = u"Own";
    platform::String formId = u"F01";
    platform::CaptureSource* captureWindow = nullptr;
};

// A root that records "Method(arg1,arg2,...)" for the zoom and stretch methods, answers them
// with `answer` and sets the result to `reply`; every other name goes to the object methods.
class RecordingRoot : public TestObject {
public:
    RecordingRoot() : TestObject(u"Root") {}
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (method != u"GetZoom" && method != u"SetZoom" && method != u"ResetZoom" && method != u"SetStretch")
            return TestObject::CallMethod(method, arguments, result);
        std::string call = platform::String(method).ToUtf8() + "(";
        // The first argument sits at the back.
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
            call += (it == arguments.rbegin() ? "" : ",") + (*it)->GetTextOrEmpty(0).ToUtf8();
        calls.push_back(call + ")");
        if (answer) result = reply;
        return answer;
    }

    std::vector<std::string> calls;
    bool answer = true;
    CNValue reply;
};

// A script variable passed by reference: counts the write-backs of what a method stored.
class Variable : public CNValue {
public:
    Variable() { SetNumber(-7); }
    void WriteBack() override { ++writeBacks; }
    int writeBacks = 0;
};

// Calls the method with the arguments in call order (the list keeps the first at the back).
inline bool Call(CNPObject* object, std::u16string_view method, const std::vector<CNValue*>& args, CNValue& result) {
    CNValue::ArgumentList list;
    for (CNValue* arg : args) list.push_front(arg);
    return object->CallMethod(method, list, result);
}

// The runtime presets every call's result to true; a declined call or a success leaves it so.
inline bool IsPresetTrue(const CNValue& result) {
    return result.GetElementCount() == 1 && result.IsBoolAt(0) && result.GetBool(0) == 1;
}

}  // namespace formmethods_test
