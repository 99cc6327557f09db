// The load's setter by a common name's id against SetProperty by name: the same answer, values,
// repaints and notices for a group, a form and the root (which answer the id themselves; the root
// takes MouseX and MouseY before the common getter), a group and a form subclass that take a
// common name before their chains and a probe (by name), with and
// without custom properties; a script site's get and set by the key the object resolved against
// the get and set by name for the same classes; the group's load against the same load by name;
// and the plain texts the common setter reads on the spot against the value's own conversion.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "objects/common_keys_check.h"
#include "objects/objbinds_test_support.h"
#include "objects/objprops_test_support.h"
#include "project/collection.h"
#include "project/form.h"
#include "project/root_client.h"
#include "tree_test_support.h"

namespace {

using namespace tree_test;

// Every common name, the read-only ones among them, and names outside the vocabulary.
const std::u16string_view kNames[] = {u"Name",
                                      u"Comment",
                                      u"Top",
                                      u"Left",
                                      u"Width",
                                      u"Height",
                                      u"CenterX",
                                      u"CenterY",
                                      u"MouseX",
                                      u"MouseY",
                                      u"ChildObjCount",
                                      u"TranslationProp",
                                      u"EditLock",
                                      u"Visible",
                                      u"Enabled",
                                      u"EnabledInput",
                                      u"EnabledImage",
                                      u"Focusable",
                                      u"TabStop",
                                      u"TabIndex",
                                      u"MaskOutputBindTillInput",
                                      u"AllowMouseUpWithoutDown",
                                      u"AutoResizeX",
                                      u"AutoResizeY",
                                      u"ToolTipText",
                                      u"ToolTipType",
                                      u"ToolTipX",
                                      u"ToolTipY",
                                      u"StKeyCode",
                                      u"StFocusIn",
                                      u"StMouseIn",
                                      u"StMouseL",
                                      u"StMouseM",
                                      u"StMouseR",
                                      u"ClassId",
                                      u"ClassId2",
                                      u"EnabledLibrary",
                                      u"LibrarySet",
                                      u"LibraryName",
                                      u"LibraryGroup",
                                      u"LibraryClass",
                                      u"LibraryComment",
                                      u"LibraryVer",
                                      u"LibrarySample",
                                      u"LibraryHelp",
                                      u"EnabledBindOutput",
                                      u"EnabledEvent",
                                      u"IsInputBinding",
                                      u"FocusRect",
                                      u"InnerFrameWidth",
                                      u"SwitchValue",
                                      u"Speed",
                                      u"Caption",
                                      u"top"};

// Well formed, malformed and borderline texts for every kind of common property.
const std::u16string_view kTexts[] = {u"1",   u"0",          u"",       u"12",         u"0012",  u"-3",    u"+4",
                                      u"2.5", u"1e3",        u" 7",     u"7 ",         u"true",  u"FALSE", u"T",
                                      u"x",   u"RIGHT",      u"bottom", u"LEFT,RIGHT", u"0x1F",  u"1,5",   u"999999999",
                                      u"-0",  u"9999999999", u"a,b, c", u"MOUSE",      u"\u00e9"};

// A group that takes Visible itself before its chain, as a subclass may.
class OwnVisibleGroup : public CNPCollection {
public:
    void Destroy() override { delete this; }
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (name == u"Visible") {
            ownVisible = value.GetText(0).ToUtf8();
            return true;
        }
        return CNPCollection::SetPropertyByName(name, value);
    }
    std::string ownVisible = "-";

protected:
    ~OwnVisibleGroup() override = default;
};

// A group or a form that vouches for a chain of its own, which counts the common names it takes:
// a site's key must go down that chain, not the class's straight way to the common setter and its
// repaint.
template <typename Base>
class Counting : public Base {
public:
    void Destroy() override { delete this; }
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (!Base::SetPropertyByName(name, value)) return false;
        if (CNPObject::CommonPropertyId(name) >= 0) ++commonSets;
        return true;
    }
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override {
        if (!Base::SetCommonChain(id, name, value)) return false;
        ++commonSets;
        return true;
    }
    const std::type_info& CommonChainClass() const override { return typeid(Counting); }
    int commonSets = 0;
};

// A form that answers Width itself before its chain, in both directions.
class OwnWidthForm : public CNPForm {
public:
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (name == u"Width") {
            ownWidth = value.GetText(0).ToUtf8();
            return true;
        }
        return CNPForm::SetPropertyByName(name, value);
    }
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override {
        if (name == u"Width") {
            value.SetString(u"own");
            return true;
        }
        return CNPForm::GetPropertyByName(mode, name, value);
    }
    std::string ownWidth = "-";
};

// A root whose pointer is somewhere else than its own origin, so that MouseX and MouseY tell the
// root's answer from the common one.
class PointerRoot : public CNPRootClient {
public:
    const std::type_info& CommonChainClass() const override { return typeid(PointerRoot); }
    platform::Point GetPointerPosition() override { return {120, -4}; }
};

// The classes here that go by id keep the base's change notice; a class that logs its notices does not.
static_assert(common_keys_check::kKeepsTheBaseNotice<CNPCollection> &&
              common_keys_check::kKeepsTheBaseNotice<CNPForm> && common_keys_check::kKeepsTheBaseNotice<PointerRoot>);
static_assert(!common_keys_check::kKeepsTheBaseNotice<objprops_test::NoticeObject>);

struct Class {
    const char* name;
    CNPObject* (*make)();
};
const Class kClasses[] = {
    {"group", [] { return CNPObject::FromObject(CPanelControls::CreateObjectByClassId(u"Group")); }},
    {"own-visible group", []() -> CNPObject* { return new OwnVisibleGroup; }},
    {"probe", []() -> CNPObject* { return new Probe; }},
    {"form", []() -> CNPObject* { return new CNPForm; }},
    {"own-width form", []() -> CNPObject* { return new OwnWidthForm; }},
    {"root", []() -> CNPObject* { return new CNPRootClient; }},
    {"pointer root", []() -> CNPObject* { return new PointerRoot; }},
    {"counting group", []() -> CNPObject* { return new Counting<CNPCollection>; }},
    {"counting form", []() -> CNPObject* { return new Counting<CNPForm>; }},
};

// Every name's value as the object answers it, its repaints and its own extras.
std::string Snapshot(CNPObject* object, const objects_test::FakeView& view) {
    static const objects_test::NameTable kTable{kNames};
    std::string text;
    objects_test::AppendAnswers(text, object, kTable);
    text += "marks:" + std::to_string(view.dirtyMarks.size()) + (object->IsPaintPending() ? " pending" : "");
    // The rectangle's doubles too, which the edges read above only truncate.
    const CNPObject::RectD r = object->GetRectD();
    for (const double d : {r.x, r.y, r.width, r.height}) text += " " + std::to_string(d);
    if (auto* own = dynamic_cast<OwnVisibleGroup*>(object)) text += " own:" + own->ownVisible;
    if (auto* own = dynamic_cast<OwnWidthForm*>(object)) text += " own:" + own->ownWidth;
    if (auto* counting = dynamic_cast<Counting<CNPCollection>*>(object))
        text += " sets:" + std::to_string(counting->commonSets);
    if (auto* counting = dynamic_cast<Counting<CNPForm>*>(object))
        text += " sets:" + std::to_string(counting->commonSets);
    if (dynamic_cast<Probe*>(object)) text += " log:" + std::to_string(PropertyLog().size());
    return text;
}

// A new object of the class on its own view, its custom properties (read-only common names
// among them) defined when asked.
CNPObject* MakeOn(const Class& c, objects_test::FakeView& view, bool custom) {
    CNPObject* object = c.make();
    object->AttachToView(nullptr, &view, false);
    if (custom) object->SetProperty(u"Customize", CNValue(u"Speed=[number]\nStKeyCode=[string]\nMouseX=[number]"));
    view.dirtyMarks.clear();
    PropertyLog().clear();
    return object;
}

// Sets the name to the value on one fresh object through `set` and on another by name: the same
// answer and the same state after.
template <typename Set>
void ExpectSetAsByName(const Class& c, bool custom, std::u16string_view name, const CNValue& value, Set set) {
    objects_test::FakeView keyedView;
    objects_test::FakeView namedView;
    CNPObject* keyed = MakeOn(c, keyedView, custom);
    const bool keyedTook = set(keyed);
    const std::string keyedState = Snapshot(keyed, keyedView);
    CNPObject* named = MakeOn(c, namedView, custom);
    const bool namedTook = named->SetProperty(name, value);
    EXPECT_EQ(keyedTook, namedTook) << c.name << " " << String(name).ToUtf8();
    EXPECT_EQ(keyedState, Snapshot(named, namedView))
        << c.name << (custom ? " custom " : " ") << String(name).ToUtf8() << "='"
        << value.ToLiteral(CNValue::LiteralEscape::Plain).ToUtf8() << "'";
    keyed->Release();
    named->Release();
}

TEST_F(TreeFixture, KeyedCommonSetterDoesWhatTheNamedSetterDoes) {
    for (const Class& c : kClasses) {
        for (const bool custom : {false, true}) {
            for (std::u16string_view name : kNames) {
                for (std::u16string_view text : kTexts) {
                    ExpectSetAsByName(c, custom, name, CNValue(text), [&](CNPObject* keyed) {
                        return keyed->SetCommonProperty(CNPObject::CommonPropertyId(name), name, CNValue(text));
                    });
                }
            }
        }
    }
}

// What a script's property site does: the key the object resolves for the name, then the get and
// the set by that key.
TEST_F(TreeFixture, GetAndSetByTheResolvedKeyDoWhatTheNamedOnesDo) {
    for (const Class& c : kClasses) {
        for (const bool custom : {false, true}) {
            for (std::u16string_view name : kNames) {
                objects_test::FakeView readView;
                CNPObject* read = MakeOn(c, readView, custom);
                const CNObject::PropertyKey key = read->ResolvePropertyKey(name);
                CNValue byKey(u"untouched");
                CNValue byName(u"untouched");
                const bool keyedFound = read->GetPropertyWithKey(key, name, byKey);
                EXPECT_EQ(keyedFound, read->GetProperty(name, byName)) << c.name << " " << String(name).ToUtf8();
                EXPECT_EQ(byKey.GetText(0).ToUtf8(), byName.GetText(0).ToUtf8())
                    << c.name << (custom ? " custom " : " ") << String(name).ToUtf8();
                read->Release();
                for (std::u16string_view text : kTexts) {
                    ExpectSetAsByName(c, custom, name, CNValue(text), [&](CNPObject* keyed) {
                        return keyed->SetPropertyWithKey(keyed->ResolvePropertyKey(name), name, CNValue(text));
                    });
                }
            }
        }
    }
}

// What a script's property site does with a number it holds: the set by the key of that number
// beside the value that holds it, which must do what the set of the value by name does, for
// numbers whose edges are whole, cut toward zero, past 32 bits or no number at all.
TEST_F(TreeFixture, ASetOfANumberByTheResolvedKeyDoesWhatTheSetOfItsValueDoes) {
    const double kNumbers[] = {7,
                               0,
                               -0.0,
                               12.5,
                               -5.9,
                               2147483647.5,
                               3e9,
                               -1e12,
                               1e300,
                               -2147483648.0,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity()};
    for (const Class& c : kClasses) {
        for (const bool custom : {false, true}) {
            for (std::u16string_view name : kNames) {
                for (const double number : kNumbers) {
                    const CNValue value(number);
                    ExpectSetAsByName(c, custom, name, value, [&](CNPObject* keyed) {
                        return keyed->SetNumberWithKey(keyed->ResolvePropertyKey(name), name, number, value);
                    });
                }
            }
        }
    }
}

// A set by the id (the load's setter, a site's key) on a group, whose class vouches for its chain,
// gives the notices the set by name gives, in the same order: the centre's before the name's, to
// the custom properties of another object that show them and to the name's output bind; none of
// them while the group's EnabledBindOutput is clear.
TEST_F(TreeFixture, SetsByTheIdGiveTheNoticesOfTheNamedSet) {
    enum class Way { CommonId, SiteKey, SiteKeyNumber, Name };
    const auto notices = [&](Way way, std::u16string_view name, bool output, bool binds) {
        objbinds_test::BindView bindView;
        objects_test::Owned<objprops_test::NoticeObject> watcher(new objprops_test::NoticeObject(u"W"));
        CNPObject* group = CNPObject::FromObject(CPanelControls::CreateObjectByClassId(u"Group"));
        group->SetName(u"G");
        watcher->AddChild(group);
        watcher->AttachToView(nullptr, &bindView, true);
        watcher->SetProperty(u"Customize", CNValue(u"Spot=G.Left\nMid=G.CenterX\nShown=G.Visible"));
        if (binds) {
            group->SetBindScript(u"[Left]OUT:TagL[Visible]OUT:TagV");
            group->BuildBindsRecursive();
        }
        for (CNBindScriptParser* parser : group->GetOutputBinds()) parser->SetDirty(false);
        group->SetEnabledBindOutput(output);
        watcher->notices.clear();
        const CNValue value(5.0);
        bool took = false;
        switch (way) {
            case Way::CommonId:
                took = group->SetCommonProperty(CNPObject::CommonPropertyId(name), name, value);
                break;
            case Way::SiteKey:
                took = group->SetPropertyWithKey(group->ResolvePropertyKey(name), name, value);
                break;
            case Way::SiteKeyNumber:
                took = group->SetNumberWithKey(group->ResolvePropertyKey(name), name, 5.0, value);
                break;
            case Way::Name:
                took = group->SetProperty(name, value);
                break;
        }
        std::string text = took ? "took" : "declined";
        for (const std::string& notice : watcher->notices) text += " " + notice;
        text += " marked";
        for (CNBindScriptParser* parser : group->GetOutputBinds()) {
            if (parser->IsDirty()) text += " " + String(parser->GetPropertyName()).ToUtf8();
        }
        return text;
    };
    struct Case {
        std::u16string_view name;
        bool output;
        bool binds;
        std::string expect;
    };
    const Case cases[] = {
        {u"Left", true, true, "took Mid Spot marked Left"},
        {u"Visible", true, true, "took Shown marked Visible"},
        {u"Width", true, true, "took Mid marked"},
        {u"Left", true, false, "took Mid Spot marked"},
        {u"Height", true, false, "took marked"},
        {u"Left", false, true, "took marked"},
        {u"Visible", false, false, "took marked"},
    };
    for (const Case& c : cases) {
        for (const Way way : {Way::CommonId, Way::SiteKey, Way::SiteKeyNumber, Way::Name}) {
            EXPECT_EQ(notices(way, c.name, c.output, c.binds), c.expect)
                << String(c.name).ToUtf8() << (c.output ? "" : " without output") << (c.binds ? "" : " without binds")
                << " way " << static_cast<int>(way);
        }
    }
}

// A form itself resolves to "no such property" exactly the names it answers nothing to, by get
// and by set: not a common name, a setting of its own, a custom property (once defined), nor any
// name of a subclass, which may answer more.
TEST_F(TreeFixture, AFormResolvesToNoPropertyOnlyWhatItLacks) {
    struct Case {
        std::u16string_view name;
        bool none;
    };
    const Case cases[] = {{u"Speed", true}, {u"Caption", true},    {u"top", true},    {u"G", true},
                          {u"Left", false}, {u"FocusRect", false}, {u"Title", false}, {u"TabMode", false}};
    for (const Class& c : kClasses) {
        const std::string name = c.name;
        if (name != "form" && name != "own-width form") continue;
        for (const bool custom : {false, true}) {
            objects_test::FakeView view;
            CNPObject* form = MakeOn(c, view, custom);
            for (const Case& k : cases) {
                const bool none = k.none && name == "form" && !(custom && k.name == u"Speed");
                EXPECT_EQ(form->ResolvePropertyKey(k.name).IsNone(), none)
                    << name << (custom ? " custom " : " ") << String(k.name).ToUtf8();
                CNValue value(u"untouched");
                if (none) EXPECT_FALSE(form->GetProperty(k.name, value) || form->SetProperty(k.name, CNValue(1.0)));
            }
            form->Release();
        }
    }
}

// A call site's method key: the object resolves only the common methods no class of its chain
// takes first, and a call by the key does what the call by name does.
TEST_F(TreeFixture, MethodCallsByTheResolvedKeyDoWhatTheNamedOnesDo) {
    struct Call {
        const char16_t* method;
        std::vector<CNValue> arguments;  // first first
    };
    const Call calls[] = {
        {u"SetProperty", {CNValue(u"Left"), CNValue(17.0)}},
        {u"SetProperty", {CNValue(u"Width"), CNValue(u"x")}},
        {u"SetProperty", {CNValue(u"Nothing"), CNValue(1.0)}},
        {u"GetProperty", {CNValue(u"Top"), CNValue(0.0)}},
        {u"GetProperty", {CNValue(u"Width")}},
        {u"GetChildObjCount", {CNValue()}},
        {u"SetProperty", {}},
        {u"MoveTabStop", {CNValue(u"first")}},
        {u"GetDialogName", {CNValue()}},
        {u"L", {CNValue(u"k")}},
        {u"TestEnd", {CNValue()}},
        {u"NoSuchMethod", {CNValue()}},
    };
    for (const Class& c : kClasses) {
        for (const Call& call : calls) {
            std::string states[2];
            for (const bool keyed : {true, false}) {
                objects_test::FakeView view;
                CNPObject* object = MakeOn(c, view, false);
                std::vector<CNValue> values = call.arguments;
                CNValue::ArgumentList list;
                for (CNValue& value : values) list.push_front(&value);
                CNValue result(u"untouched");
                const bool answered =
                    keyed ? object->CallMethodWithKey(object->ResolveMethodKey(call.method), call.method, list, result)
                          : object->CallMethod(call.method, list, result);
                std::string state = (answered ? "answered " : "declined ") + result.GetText(0).ToUtf8() + " left " +
                                    std::to_string(list.size()) + " ";
                for (const CNValue& value : values) state += value.GetText(0).ToUtf8() + ",";
                states[keyed ? 0 : 1] = state + " " + Snapshot(object, view);
                object->Release();
            }
            EXPECT_EQ(states[0], states[1]) << c.name << " " << String(call.method).ToUtf8();
        }
    }
    // Which names resolve: none a class of the chain takes first, none of a subclass.
    const auto resolved = [](const Class& c, const char16_t* method) {
        CNPObject* object = c.make();
        const bool is = object->ResolveMethodKey(method).IsResolved();
        object->Release();
        return is;
    };
    EXPECT_TRUE(resolved(kClasses[0], u"SetProperty"));
    EXPECT_TRUE(resolved(kClasses[3], u"SetProperty"));
    for (const char16_t* method : {u"MoveTabStop", u"L", u"TestEnd", u"NoSuchMethod"}) {
        EXPECT_FALSE(resolved(kClasses[0], method)) << String(method).ToUtf8();
        EXPECT_FALSE(resolved(kClasses[3], method)) << String(method).ToUtf8();
    }
    EXPECT_FALSE(resolved(kClasses[3], u"GetDialogName"));
    for (const size_t subclass : {size_t{1}, size_t{2}, size_t{4}})
        EXPECT_FALSE(resolved(kClasses[subclass], u"SetProperty")) << kClasses[subclass].name;
}

TEST_F(TreeFixture, KeyedCommonSetterGivesTheChangeNotice) {
    // A parent's custom property that links a child's Left hears of the child's every set.
    for (const bool keyedSet : {true, false}) {
        objects_test::FakeView view;
        auto* parent = new objprops_test::NoticeObject(u"Panel");
        CNObject* child = CPanelControls::CreateObjectByClassId(u"Group");
        child->SetName(u"Child1");
        ASSERT_TRUE(parent->AddChild(child));
        parent->AttachToView(nullptr, &view, true);
        CNPObject::FromObject(child)->AttachToView(nullptr, &view, true);
        parent->SetProperty(u"Customize", CNValue(u"Lamp=Child1.Left"));
        parent->notices.clear();
        CNPObject* panel = CNPObject::FromObject(child);
        if (keyedSet) {
            panel->SetCommonProperty(CNPObject::CommonPropertyId(u"Left"), u"Left", CNValue(u"40"));
        } else {
            panel->SetProperty(u"Left", CNValue(u"40"));
        }
        EXPECT_EQ(parent->notices, std::vector<std::string>{"Lamp"}) << (keyedSet ? "keyed" : "named");
        CNValue lamp;
        ASSERT_TRUE(parent->GetProperty(u"Lamp", lamp));
        EXPECT_EQ(lamp.GetText(0).ToUtf8(), "40");
        parent->Release();
    }
}

// A key kept from before the group had any watcher or bind gives the notices of those there are
// when it sets: a custom property that links the group's place, defined between two sets by the
// same key, hears of the second, and so does an output bind built after it; none while the
// group's EnabledBindOutput is clear.
TEST_F(TreeFixture, ASetByAKeptKeyGivesTheNoticesOfWhatIsThereNow) {
    objbinds_test::BindView bindView;
    objects_test::Owned<objprops_test::NoticeObject> watcher(new objprops_test::NoticeObject(u"W"));
    CNPObject* group = CNPObject::FromObject(CPanelControls::CreateObjectByClassId(u"Group"));
    group->SetName(u"G");
    watcher->AddChild(group);
    watcher->AttachToView(nullptr, &bindView, true);
    const CNObject::PropertyKey left = group->ResolvePropertyKey(u"Left");
    const auto setAndHear = [&](double x) {
        watcher->notices.clear();
        for (CNBindScriptParser* parser : group->GetOutputBinds()) parser->SetDirty(false);
        std::string text = group->SetPropertyWithKey(left, u"Left", CNValue(x)) ? "took" : "declined";
        for (const std::string& notice : watcher->notices) text += " " + notice;
        for (CNBindScriptParser* parser : group->GetOutputBinds()) {
            if (parser->IsDirty()) text += " bind:" + String(parser->GetPropertyName()).ToUtf8();
        }
        CNValue at;
        group->GetProperty(u"Left", at);
        return text + " at " + at.GetText(0).ToUtf8();
    };
    EXPECT_EQ(setAndHear(1), "took at 1");
    watcher->SetProperty(u"Customize", CNValue(u"Spot=G.Left\nMid=G.CenterX"));
    EXPECT_EQ(setAndHear(2), "took Mid Spot at 2");
    group->SetBindScript(u"[Left]OUT:TagL");
    group->BuildBindsRecursive();
    EXPECT_EQ(setAndHear(3), "took Mid Spot bind:Left at 3");
    group->SetEnabledBindOutput(false);
    EXPECT_EQ(setAndHear(4), "took at 4");
    group->SetEnabledBindOutput(true);
    EXPECT_EQ(setAndHear(5), "took Mid Spot bind:Left at 5");
}

// A form that is not alive resizes its children only while shown for design: a key kept from one
// mode sets the width in the other as that mode does, as the set by name does, when the view's
// mode changes between two sets.
TEST_F(TreeFixture, AFormsSetByAKeptKeyFollowsTheViewsModeOfNow) {
    enum class Way { Key, KeyNumber, Name };
    for (const Way way : {Way::Key, Way::KeyNumber, Way::Name}) {
        objects_test::FakeView view;
        objects_test::Owned<CNPForm> form(new CNPForm);
        CNPObject* child = CNPObject::FromObject(CPanelControls::CreateObjectByClassId(u"Group"));
        child->SetName(u"C");
        form->AddChild(child);
        form->SetProperty(u"Width", CNValue(100.0));
        child->SetProperty(u"Width", CNValue(10.0));
        child->SetProperty(u"Left", CNValue(80.0));
        child->SetProperty(u"AutoResizeX", CNValue(u"RIGHT"));
        form->AttachToView(nullptr, &view, true);
        const CNObject::PropertyKey width = form->ResolvePropertyKey(u"Width");
        std::string text;
        for (const auto& [design, to] : {std::pair{true, 200.0}, {false, 300.0}, {true, 400.0}, {false, 500.0}}) {
            view.designMode = design;
            const CNValue value(to);
            const bool took = way == Way::Key         ? form->SetPropertyWithKey(width, u"Width", value)
                              : way == Way::KeyNumber ? form->SetNumberWithKey(width, u"Width", to, value)
                                                      : form->SetProperty(u"Width", value);
            CNValue at;
            child->GetProperty(u"Left", at);
            text += (took ? "" : "declined ") + at.GetText(0).ToUtf8() + ";";
        }
        EXPECT_EQ(text, "180;180;280;280;") << static_cast<int>(way);
    }
}

// A group that is not one for the keyed path: its load goes by name all the way.
class NamedGroup : public CNPCollection {
public:
    void Destroy() override { delete this; }

protected:
    ~NamedGroup() override = default;
};

TEST_F(TreeFixture, GroupLoadsAsTheLoadByNameDoes) {
    const std::u16string longName(70, u'L');
    const std::vector<std::u16string> shapes = {
        u"",
        u"Top='5' Left='6' Width='70' Height='8' Visible='0' Enabled='0' EnabledInput='1' TabIndex='3'",
        u"Top='9' Top='1' Visible='' Visible='1' Width='x' Height='1e2' TabIndex='-4' TabIndex='70000'",
        u"ToolTipType='text' ToolTipX='RIGHT' ToolTipY='nowhere' AutoResizeX='RIGHT,LEFT' AutoResizeY='bottom'",
        u"Comment='&amp;lt;x&amp;gt;' ToolTipText='a &amp;quot;b&amp;quot;' LibraryName='lib' Caption='c'",
        u"MouseX='3' ClassId='Other' ChildObjCount='9' StKeyCode='5' Unknown='u' Capti\u00f3n='accent'",
        longName + u"='long' FocusRect='1' InnerFrameWidth='4' SwitchValue='1' EnabledLibrary='true'",
        u"Top=' 12' Left='0012' Width='2.5' Height='-0' CenterX='100' CenterY='0x10' EditLock='T'",
    };
    for (const std::u16string& shape : shapes) {
        const platform::XmlNode node = ParseShape(u"<OBJ Name='g' " + shape + u"/>");
        if (!node) continue;
        objects_test::FakeView keyedView;
        objects_test::FakeView namedView;
        CNObject* keyed = CPanelControls::CreateObjectByClassId(u"Group");
        CNPObject* named = new NamedGroup;
        CNPObject::FromObject(keyed)->AttachToView(nullptr, &keyedView, false);
        named->AttachToView(nullptr, &namedView, false);
        project.LoadObjectAttributes(0, node, keyed, nullptr);
        project.LoadObjectAttributes(0, node, named, nullptr);
        EXPECT_EQ(Snapshot(CNPObject::FromObject(keyed), keyedView), Snapshot(named, namedView))
            << String(shape).ToUtf8();
        keyed->Release();
        named->Release();
    }
}

TEST_F(TreeFixture, CommonSetterReadsPlainTextsAsTheValueConverts) {
    // Each text against the value's own conversion of it, handed over as a number.
    const std::u16string_view numberNames[] = {u"Top", u"Left", u"Width", u"Height", u"TabIndex"};
    const std::u16string_view boolNames[] = {u"Visible", u"Enabled", u"TabStop", u"EditLock"};
    for (std::u16string_view text : kTexts) {
        for (const bool asBool : {false, true}) {
            objects_test::FakeView textView;
            objects_test::FakeView numberView;
            CNPObject* byText = MakeOn(kClasses[0], textView, false);
            CNPObject* byNumber = MakeOn(kClasses[0], numberView, false);
            const CNValue given(text);
            for (std::u16string_view name : asBool ? std::span<const std::u16string_view>(boolNames)
                                                   : std::span<const std::u16string_view>(numberNames)) {
                byText->SetProperty(name, given);
                byNumber->SetProperty(name, CNValue(asBool ? double(given.GetBool(0)) : given.GetNumber(0)));
            }
            EXPECT_EQ(Snapshot(byText, textView), Snapshot(byNumber, numberView))
                << (asBool ? "bool '" : "number '") << String(text).ToUtf8() << "'";
            byText->Release();
            byNumber->Release();
        }
    }
}

// A probe whose Caption setter loads another element first, as a setter may.
class NestingProbe : public Probe {
public:
    void Destroy() override { delete this; }
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (name == u"Caption" && load) load();
        return Probe::SetPropertyByName(name, value);
    }
    std::function<void()> load;

protected:
    ~NestingProbe() override = default;
};

TEST_F(TreeFixture, ALoadInsideASetterLeavesTheOuterElementsAttributesAlone) {
    const platform::XmlNode outerNode = Parse(
        u"<P><OBJ Name='outer' Caption='c' Count='3' Comment='after'/>"
        u"<OBJ clid='Probe' Name='inner' Caption='i' Count='9' Comment='x'"
        u" Top='1' Left='2' Width='3' Height='4' Visible='0' Enabled='0'"
        u" TabIndex='5' ToolTipText='t' LibraryName='l' EditLock='1'/></P>");
    const platform::XmlNode outerElement = outerNode.ChildNodes().Item(0);
    const platform::XmlNode innerElement = outerNode.ChildNodes().Item(1);
    auto* outer = new NestingProbe;
    CNObject* inner = nullptr;
    outer->load = [&] {
        if (inner) return;
        inner = project.LoadObjectFromNode(0, innerElement, nullptr, nullptr, &view, nullptr, nullptr);
    };
    project.LoadObjectAttributes(0, outerElement, outer, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(outer->m_caption.ToUtf8(), "c");
    EXPECT_EQ(outer->m_count, 3);
    EXPECT_EQ(outer->GetComment().ToUtf8(), "after");
    auto* innerProbe = dynamic_cast<Probe*>(inner);
    ASSERT_NE(innerProbe, nullptr);
    EXPECT_EQ(innerProbe->m_caption.ToUtf8(), "i");
    EXPECT_EQ(innerProbe->m_count, 9);
    EXPECT_EQ(inner->GetName().ToUtf8(), "inner");
    inner->Release();
    outer->Release();
}

}  // namespace
