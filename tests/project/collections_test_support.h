// Fakes for the collection and Tab order tests: a view that also answers the collection's side
// interfaces (current form, tool tips, key state, last pointer position), and a small form
// standing in for the real one with its TabMode, FocusRect and FocusHover and the wrap flag.
// Not a form implementation: only what the collection tests need.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "objects/objects_test_support.h"
#include "platform/key_codes.h"
#include "project/collection.h"

namespace collections_test {

using objects_test::AddNew;
using objects_test::FakeEngine;
using objects_test::Owned;
using objects_test::TestObject;
using objects_test::Utf8;

class CollectionView : public objects_test::FakeView {
public:
    CNPObject* GetCurrentForm() override { return currentForm; }
    void HideToolTip(uint32_t milliseconds) override { toolTips.push_back("hide:" + std::to_string(milliseconds)); }
    void EndInPlaceEditNotify(int32_t code) override { editEnds.push_back(code); }

    bool CallDialogMethod(std::u16string_view, CNValue::ArgumentList&, CNValue&, std::u16string_view) override {
        return false;
    }
    platform::String GetName() override { return platform::String(u"View"); }
    void ShowToolTip(std::u16string_view text, CNPObject* object) override {
        toolTips.push_back("show:" + Utf8(text) + "@" + (object ? object->GetName().ToUtf8() : "null"));
    }

    bool IsKeyDown(int32_t virtualKey) override { return virtualKey == platform::vk::kShift && shiftDown; }
    platform::Point GetMousePos() override { return lastMouse; }

    CNPObject* currentForm = nullptr;
    std::vector<std::string> toolTips;
    std::vector<int32_t> editEnds;
    bool shiftDown = false;
    platform::Point lastMouse;
};

// A form as far as collections see one: it wraps the Tab order, answers TabMode to the tree and
// FocusRect and FocusHover to the marks.
class TestForm : public CNPCollectionBase {
public:
    explicit TestForm(std::u16string_view name) {
        SetName(name);
        SetWrap(true);
    }
    void Destroy() override { delete this; }
    platform::String GetClassName() override { return platform::String(u"Form"); }
    int32_t GetTabOrderMode() override { return tabMode; }
    bool AcceptsFocusNext() override { return false; }

    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override {
        if (name == u"FocusRect") {
            value.SetBool(focusRect);
            return true;
        }
        if (name == u"FocusHover") {
            value.SetBool(focusHover);
            return true;
        }
        return CNPCollectionBase::GetPropertyByName(mode, name, value);
    }

    int32_t tabMode = kTabIndex;
    bool focusRect = true;
    bool focusHover = true;

protected:
    ~TestForm() override = default;
};

// A child that logs every input handler that reaches it as "Name:Handler" (then runs the base).
class RecordingChild : public TestObject {
public:
    RecordingChild(std::u16string_view name, std::vector<std::string>* log) : TestObject(name, log) {}

    void OnFocusIn(int32_t cause, int32_t x, int32_t y) override {
        Log("FocusIn(" + std::to_string(cause) + "," + std::to_string(x) + "," + std::to_string(y) + ")");
        TestObject::OnFocusIn(cause, x, y);
    }
    void OnFocusOut() override {
        Log("FocusOut");
        TestObject::OnFocusOut();
    }
    void OnKeyDown(uint32_t k, uint32_t r, uint32_t f) override {
        Log("KeyDown");
        TestObject::OnKeyDown(k, r, f);
    }
    void OnChar(uint32_t c, uint32_t r, uint32_t f) override {
        Log("Char");
        TestObject::OnChar(c, r, f);
    }
    void OnKeyUp(uint32_t k, uint32_t r, uint32_t f) override {
        Log("KeyUp");
        TestObject::OnKeyUp(k, r, f);
    }
    void OnLButtonDown(uint32_t f, int32_t x, int32_t y) override {
        Log("LDown");
        TestObject::OnLButtonDown(f, x, y);
    }
    void OnLButtonUp(uint32_t f, int32_t x, int32_t y) override {
        Log("LUp");
        TestObject::OnLButtonUp(f, x, y);
    }
    void OnLButtonDblClk(uint32_t f, int32_t x, int32_t y) override {
        Log("LDbl");
        TestObject::OnLButtonDblClk(f, x, y);
    }
    void OnMButtonDown(uint32_t f, int32_t x, int32_t y) override {
        Log("MDown");
        TestObject::OnMButtonDown(f, x, y);
    }
    void OnMButtonUp(uint32_t f, int32_t x, int32_t y) override {
        Log("MUp");
        TestObject::OnMButtonUp(f, x, y);
    }
    void OnMButtonDblClk(uint32_t f, int32_t x, int32_t y) override {
        Log("MDbl");
        TestObject::OnMButtonDblClk(f, x, y);
    }
    void OnRButtonDown(uint32_t f, int32_t x, int32_t y) override {
        Log("RDown");
        TestObject::OnRButtonDown(f, x, y);
    }
    void OnRButtonUp(uint32_t f, int32_t x, int32_t y) override {
        Log("RUp");
        TestObject::OnRButtonUp(f, x, y);
    }
    void OnRButtonDblClk(uint32_t f, int32_t x, int32_t y) override {
        Log("RDbl");
        TestObject::OnRButtonDblClk(f, x, y);
    }
    void OnMouseIn(uint32_t f, int32_t x, int32_t y) override {
        Log("MouseIn");
        TestObject::OnMouseIn(f, x, y);
    }
    void OnMouseOut(uint32_t f, int32_t x, int32_t y) override {
        Log("MouseOut");
        TestObject::OnMouseOut(f, x, y);
    }
    void OnMouseMove(uint32_t f, int32_t x, int32_t y) override {
        Log("Move");
        TestObject::OnMouseMove(f, x, y);
    }
    void OnMouseWheel(uint32_t f, int16_t d, int32_t x, int32_t y) override {
        Log("Wheel(" + std::to_string(d) + ")");
        TestObject::OnMouseWheel(f, d, x, y);
    }

protected:
    ~RecordingChild() override = default;
};

// Adds a recording child at (left, top) of the size, in its parent's coordinates.
inline RecordingChild* AddChildAt(CNPObject* parent, std::u16string_view name, std::vector<std::string>* log,
                                  int32_t left, int32_t top, int32_t width, int32_t height) {
    auto* child = new RecordingChild(name, log);
    parent->AddChild(child);
    child->SetRect({left, top, left + width, top + height});
    return child;
}

// A group under test with a name, as the project reader would make it.
inline CNPCollection* AddGroup(CNPObject* parent, std::u16string_view name) {
    auto* group = new CNPCollection();
    group->SetName(name);
    parent->AddChild(group);
    return group;
}

// Sets a property by name with a number, bool or text.
inline void Set(CNPObject* object, std::u16string_view name, double number) {
    object->SetProperty(name, CNValue(number));
}
inline void SetText(CNPObject* object, std::u16string_view name, std::u16string_view text) {
    CNValue value;
    value.SetString(text);
    object->SetProperty(name, value);
}
inline void Place(CNPObject* object, int32_t left, int32_t top, int32_t width, int32_t height) {
    object->SetRect({left, top, left + width, top + height});
}

}  // namespace collections_test
