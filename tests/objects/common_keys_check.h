// A table check of the common names by id against by name for any set of classes: the load's
// setter by the common id, and a script site's get and set by the key the object resolves, give
// the same answer, values, repaints and extras as SetProperty and GetProperty by name, with and
// without custom properties; and exactly the classes the table names take the names by id. The
// same for the common methods: a site's call by its kept key against the call by name.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/argument_stack.h"
#include "objects/panel_object.h"
#include "objects_test_support.h"

namespace common_keys_check {

using objects_test::FakeView;
using objects_test::NameTable;

// Every common name, read-only ones among them, names a class takes itself, names outside.
inline const std::u16string_view kNames[] = {
    u"Name",         u"Comment",     u"Top",           u"Left",     u"Width",       u"Height",       u"CenterX",
    u"CenterY",      u"MouseX",      u"ChildObjCount", u"EditLock", u"Visible",     u"Enabled",      u"EnabledInput",
    u"EnabledImage", u"Focusable",   u"TabStop",       u"TabIndex", u"AutoResizeX", u"ToolTipText",  u"ToolTipType",
    u"ToolTipX",     u"StKeyCode",   u"StMouseL",      u"ClassId",  u"LibraryName", u"EnabledEvent", u"IsInputBinding",
    u"Text",         u"SwitchValue", u"BorderStyle",   u"Speed",    u"NoSuchName",  u"left"};

inline const std::u16string_view kTexts[] = {u"1", u"0", u"", u"-3", u"2.5", u"x", u"RIGHT", u"999999999"};

struct Class {
    const char* name;
    std::function<CNPObject*()> make;
    bool byId;                                          // whether the class takes the common names by id
    std::function<std::string(CNPObject*)> extra = {};  // what else the snapshot records
};

// A class that vouches for its chain keeps the base's change notice: a set by the id gives that
// one without asking the class.
template <typename T>
constexpr bool kKeepsTheBaseNotice =
    std::is_same_v<decltype(&T::OnPropertyChanged), bool (CNPObject::*)(std::u16string_view)>;

template <typename T>
Class Of(const char* name) {
    static_assert(kKeepsTheBaseNotice<T>, "a class that goes by id replaces the change notice");
    return {name, [] { return new T; }, true};
}

// A subclass of T with a rectangle hook of its own, which counts the stores it meets, and a chain
// it vouches for as T does: whichever stores T's own hook has work in, this one meets every store
// whichever way it comes.
template <typename T>
class Hooked final : public T {
public:
    void Destroy() override { delete this; }
    void OnRectChanging(CNPObject::RectD& rect) override {
        ++hooked;
        T::OnRectChanging(rect);
    }
    const std::type_info& CommonChainClass() const override { return typeid(Hooked); }
    int hooked = 0;
};

template <typename T>
Class HookedOf(const char* name) {
    return {name, [] { return new Hooked<T>; }, true,
            [](CNPObject* o) { return "hooked:" + std::to_string(static_cast<Hooked<T>*>(o)->hooked); }};
}

// Every name's value as the object answers it, its repaints and the class's own extras.
inline std::string Snapshot(const Class& c, CNPObject* object, const FakeView& view) {
    static const NameTable kTable{kNames};
    std::string text;
    objects_test::AppendAnswers(text, object, kTable);
    text += "marks:" + std::to_string(view.dirtyMarks.size());
    if (c.extra) text += " " + c.extra(object);
    return text;
}

inline CNPObject* MakeOn(const Class& c, FakeView& view, bool custom) {
    CNPObject* object = c.make();
    object->AttachToView(nullptr, &view, false);
    if (custom) object->SetProperty(u"Customize", CNValue(u"Speed=[number]\nStKeyCode=[string]\nMouseX=[number]"));
    view.dirtyMarks.clear();
    return object;
}

// The three ways a common name is set: the load's setter by id, a site's key, the name.
enum class Way { CommonId, SiteKey, Name };

inline bool SetBy(Way way, CNPObject* object, std::u16string_view name, const CNValue& value) {
    switch (way) {
        case Way::CommonId:
            return object->SetCommonProperty(CNPObject::CommonPropertyId(name), name, value);
        case Way::SiteKey:
            return object->SetPropertyWithKey(object->ResolvePropertyKey(name), name, value);
        case Way::Name:
            break;
    }
    return object->SetProperty(name, value);
}

// For every class: the get by the resolved key against the get by name, and every name set to
// every text by the common id and by the site key against the set by name.
inline void ExpectCommonKeysAsNames(const std::vector<Class>& classes) {
    for (const Class& c : classes) {
        for (const bool custom : {false, true}) {
            for (std::u16string_view name : kNames) {
                FakeView readView;
                CNPObject* read = MakeOn(c, readView, custom);
                CNValue byKey(u"untouched");
                CNValue byName(u"untouched");
                const bool keyedFound = read->GetPropertyWithKey(read->ResolvePropertyKey(name), name, byKey);
                EXPECT_EQ(keyedFound, read->GetProperty(name, byName))
                    << c.name << " " << platform::String(name).ToUtf8();
                EXPECT_EQ(byKey.GetText(0).ToUtf8(), byName.GetText(0).ToUtf8())
                    << c.name << (custom ? " custom " : " ") << platform::String(name).ToUtf8();
                read->Release();
                for (std::u16string_view text : kTexts) {
                    FakeView namedView;
                    CNPObject* named = MakeOn(c, namedView, custom);
                    const bool namedTook = named->SetProperty(name, CNValue(text));
                    const std::string namedState = Snapshot(c, named, namedView);
                    named->Release();
                    for (const Way way : {Way::CommonId, Way::SiteKey}) {
                        FakeView keyedView;
                        CNPObject* keyed = MakeOn(c, keyedView, custom);
                        EXPECT_EQ(SetBy(way, keyed, name, CNValue(text)), namedTook)
                            << c.name << " " << platform::String(name).ToUtf8();
                        EXPECT_EQ(Snapshot(c, keyed, keyedView), namedState)
                            << c.name << (custom ? " custom " : " ") << platform::String(name).ToUtf8() << "='"
                            << platform::String(text).ToUtf8() << "' way " << static_cast<int>(way);
                        keyed->Release();
                    }
                }
            }
        }
    }
}

// A place set to a new value asks the view for one repaint at most, whichever way it is set: a
// chain whose classes each repaint after their base would ask again for what is already asked.
inline void ExpectAPlaceSetRepaintsOnceAtMost(const std::vector<Class>& classes) {
    for (const Class& c : classes) {
        for (std::u16string_view name : {u"Top", u"Left", u"Width", u"Height", u"CenterX", u"CenterY"}) {
            for (const Way way : {Way::CommonId, Way::SiteKey, Way::Name}) {
                FakeView view;
                CNPObject* object = MakeOn(c, view, false);
                SetBy(way, object, name, CNValue(77.0));
                EXPECT_LE(view.dirtyMarks.size(), 1u)
                    << c.name << " " << platform::String(name).ToUtf8() << " way " << static_cast<int>(way);
                object->Release();
            }
        }
    }
}

// Which classes take the names by id: exactly those the table says.
inline void ExpectWhichGoById(const std::vector<Class>& classes) {
    for (const Class& c : classes) {
        CNPObject* object = c.make();
        EXPECT_EQ(object->TakesCommonNamesById(), c.byId) << c.name;
        object->Release();
    }
}

// Common methods, names a control class takes itself (some of them also common ones on another
// class, as GetValue and SetValue on a chart), names outside the table and a name in the wrong case.
inline const std::u16string_view kMethodNames[] = {u"GetProperty",     u"SetProperty",
                                                   u"GetPropertyName", u"GetChildObjCount",
                                                   u"GetParentObj",    u"HitTest",
                                                   u"GetAbsoluteRect", u"Redraw",
                                                   u"ClearAllTag",     u"KillAllTimer",
                                                   u"Clear",           u"AddText",
                                                   u"SelectIndex",     u"SetSel",
                                                   u"Enter",           u"ControlScrollBar",
                                                   u"GetWindowState",  u"GetLocationURL",
                                                   u"GetSelectedDate", u"GetValue",
                                                   u"SetValue",        u"L",
                                                   u"TestEnd",         u"NoSuchMethod",
                                                   u"getproperty"};

// Argument lists by call position: none, one empty, a common name, a name and a text.
inline const std::vector<std::vector<std::u16string_view>> kMethodArguments = {
    {}, {u""}, {u"Left"}, {u"Width", u"7"}, {u"Text", u"x"}, {u"Horizontal", u"LineRight"}};

// How a call reaches the method: by name (CallMethod), through a script site's kept key with a
// list (CallMethodAt), or by position as a site makes it, from the value true: through the key, or
// by the object's own run of the method where it gives one (DirectMethod::onObject), the call
// through the key answering where that declines.
enum class CallWay { Name, SiteKey, KeyPositions, Positions };

inline bool CallBy(CallWay way, CNPObject* object, std::u16string_view method, CNValue::ArgumentList& arguments,
                   CNValue& result) {
    CNObject::KeptMethodKey kept;
    if (way == CallWay::Name) return object->CallMethod(method, arguments, result);
    if (way == CallWay::SiteKey) return object->CallMethodAt(kept, method, arguments, result);
    result.SetBool(1);
    const std::vector<CNValue*> items(arguments.begin(), arguments.end());
    CNArgumentStack stack(items.data(), items.size());
    const CNObject::MethodKey key = object->KeyAt(kept, method);
    if (way == CallWay::Positions && key.byIndex) {
        const CNObject::DirectMethod direct = object->DirectMethodOf(key, stack.size());
        if (direct.onObject) {
            EXPECT_EQ(direct.object, object);
            EXPECT_TRUE(direct.IsCurrent());
            if (direct.onObject(*direct.object, key, method, stack, result)) return true;
        }
    }
    return object->CallMethodAt(kept, method, stack, result);
}

// One call made so: whether it was taken, the result's elements and the object's state afterwards.
inline std::string CallOnce(const Class& c, CallWay way, std::u16string_view method,
                            const std::vector<std::u16string_view>& texts) {
    FakeView view;
    CNPObject* object = MakeOn(c, view, false);
    std::vector<CNValue> values(texts.begin(), texts.end());
    CNValue::ArgumentList arguments;
    for (CNValue& value : values) arguments.push_front(&value);  // the first argument at the back
    CNValue result(u"untouched");
    const bool taken = CallBy(way, object, method, arguments, result);
    std::string text = taken ? "taken " : "declined ";
    for (uint32_t i = 0; i < result.GetElementCount(); ++i) text += result.GetText(i).ToUtf8() + ",";
    if (way == CallWay::Name || way == CallWay::SiteKey) text += " args " + std::to_string(arguments.size());
    text += " " + Snapshot(c, object, view);
    object->Release();
    return text;
}

// For every class, method name and argument list: the call through a site's key gives what the
// call by name gives, and the object's own run of a method by position what the call by position
// through the key gives; only a class that vouches for its chain resolves a key, and only for a
// name of the common table.
inline void ExpectCommonMethodKeysAsNames(const std::vector<Class>& classes) {
    for (const Class& c : classes) {
        for (std::u16string_view method : kMethodNames) {
            const std::string where = std::string(c.name) + " " + platform::String(method).ToUtf8();
            CNPObject* object = c.make();
            const bool resolved = object->ResolveMethodKey(method).IsResolved();
            object->Release();
            if (resolved) {
                EXPECT_TRUE(c.byId) << where;
            }
            for (const auto& texts : kMethodArguments) {
                EXPECT_EQ(CallOnce(c, CallWay::SiteKey, method, texts), CallOnce(c, CallWay::Name, method, texts))
                    << where << " with " << texts.size() << " arguments";
                EXPECT_EQ(CallOnce(c, CallWay::Positions, method, texts),
                          CallOnce(c, CallWay::KeyPositions, method, texts))
                    << where << " by position with " << texts.size() << " arguments";
            }
        }
        if (!c.byId) continue;
        CNPObject* object = c.make();
        EXPECT_TRUE(object->ResolveMethodKey(u"SetProperty").IsResolved()) << c.name;
        EXPECT_FALSE(object->ResolveMethodKey(u"NoSuchMethod").IsResolved()) << c.name;
        object->Release();
    }
}

}  // namespace common_keys_check

// The four table tests of a folder's classes (a function that gives them) under its suite name.
#define COMMON_KEYS_TESTS(suite, classes)                                                                             \
    TEST(suite, EveryClassTakesTheCommonNamesByIdAsByName) { common_keys_check::ExpectCommonKeysAsNames(classes()); } \
    TEST(suite, EveryClassCallsTheCommonMethodsByKeyAsByName) {                                                       \
        common_keys_check::ExpectCommonMethodKeysAsNames(classes());                                                  \
    }                                                                                                                 \
    TEST(suite, OnlyTheCheckedClassesThemselvesGoById) { common_keys_check::ExpectWhichGoById(classes()); }           \
    TEST(suite, APlaceSetRepaintsOnceAtMost) { common_keys_check::ExpectAPlaceSetRepaintsOnceAtMost(classes()); }
