// Fakes for the timer and animation tests: a view that counts running animations per speed
// class and hands out a recording engine, an object with three properties by name (a number,
// a colour, one that cannot be read) that logs every set, and a fixture with the test clock.
// Only what those tests need.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "objects/property_types.h"
#include "objects_test_support.h"
#include "platform/clock.h"

namespace objtimers_test {

using objects_test::FakeEngine;
using objects_test::Utf8;

// The shared fake view counts BeginAnimation and EndAnimation per speed class.
using AnimationView = objects_test::FakeView;

// "Level" (a number), "Fill" (a colour text) and "Locked" (known but unreadable). Every
// successful set is logged as "Name=text"; SetPropertiesFromList logs the list it was given.
class PropObject : public objects_test::TestObject {
public:
    using TestObject::TestObject;

    const PROPERTYINFO* FindPropertyInfo(std::u16string_view name) override {
        for (const PROPERTYINFO& row : kRows) {
            if (name == row.name) return &row;
        }
        return nullptr;
    }
    bool GetProperty(std::u16string_view name, CNValue& value) override {
        if (name == u"Level")
            value.SetNumber(level);
        else if (name == u"Fill")
            value.SetString(fill.view());
        else
            return false;
        return true;
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        if (name == u"Level")
            level = value.GetNumber(0);
        else if (name == u"Fill")
            fill = value.GetText(0);
        else
            return false;
        sets.push_back(Utf8(name) + "=" + value.GetText(0).ToUtf8());
        if (onSet) onSet(this);
        return true;
    }
    bool SetPropertiesFromList(const CNValue* list) override {
        std::string text = list ? "" : "null";
        for (uint32_t i = 0; list && i < list->GetElementCount(); ++i)
            text += (i ? "|" : "") + list->GetText(i).ToUtf8();
        lists.push_back(text);
        return true;
    }

    double level = 0.0;
    platform::String fill{u"#000000"};
    std::vector<std::string> sets;
    std::vector<std::string> lists;
    // Runs after every logged set: a stand-in for a watcher's handler.
    std::function<void(PropObject*)> onSet;

private:
    static constexpr std::array<PROPERTYINFO, 3> kRows{{
        {u"Test", u"Level", objects::PropType::kNumber, nullptr, 1, 1, 0},
        {u"Test", u"Fill", objects::PropType::kColor, nullptr, 1, 1, 0},
        {u"Test", u"Locked", objects::PropType::kNumber, nullptr, 1, 1, 0},
    }};
};

// The test clock, a view with a recording engine, and objects that are alive on that view.
class ClockFixture : public ::testing::Test {
protected:
    explicit ClockFixture(uint32_t startTick = 100000) : m_clock(platform::FileTime{0}, startTick) {
        view.engine = &engine;
    }

    // A new alive object on the view, released when the test ends.
    template <typename T = PropObject>
    T* MakeObject(std::u16string_view name) {
        auto* object = new T(name);
        object->AttachToView(nullptr, &view, false);
        object->SetState(true, CNPObject::kStateInitialized);
        m_objects.emplace_back(object);
        engine.TakeCalls();
        return object;
    }
    // Releases an object made by MakeObject before the test ends.
    void Destroy(CNPObject* object) {
        for (auto& held : m_objects) {
            if (held.get() == object) held.reset();
        }
    }

    platform::FixedClock& Clock() { return m_clock; }
    uint32_t Now() const { return m_clock.TickCount(); }
    void Advance(uint32_t ms) { m_clock.Advance(ms); }

    FakeEngine engine;
    AnimationView view;

private:
    struct Releaser {
        void operator()(CNPObject* object) const { object->Release(); }
    };

    platform::FixedClock m_clock;
    platform::ScopedClockOverride m_override{m_clock};
    std::vector<std::unique_ptr<CNPObject, Releaser>> m_objects;
};

}  // namespace objtimers_test
