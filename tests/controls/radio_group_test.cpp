// Groups of radio and toggle buttons on one form: resolving the names at start, a click on a
// member and writes of the leader's "GroupValue" with the events in order, and groups whose
// members are missing, impostors or deleted while the group runs.
#include <algorithm>

#include <gtest/gtest.h>

#include "toggle_test_support.h"

namespace {

using toggle_test::Scene;

// Leader L names B and C (spaces and a line break around the comma); own values L 0, B 1, C 2;
// all off before the start.
template <typename T = CNPRadioButton>
struct Group {
    Group() {
        l = s.Add<T>(u"L");
        b = s.Add<T>(u"B");
        c = s.Add<T>(u"C");
        Scene::Set(l, u"GroupObject", u" B ,\r\n C");
        Scene::Set(b, u"GroupThisValue", 1.0);
        Scene::Set(c, u"GroupThisValue", 2.0);
        for (CNPObject* o : {l, b, c}) Scene::Set(o, u"SwitchValue2", 0.0);
        s.Start();
        // Toggles choose their switch kind by the group when drawn.
        for (CNPObject* o : {l, b, c}) Scene::Render(o, 130, 40);
    }
    std::string Values() {
        return Scene::Get(l, u"SwitchValue") + Scene::Get(b, u"SwitchValue") + Scene::Get(c, u"SwitchValue");
    }

    Scene s;
    T* l;
    T* b;
    T* c;
};

TEST(RadioGroup, StartResolvesTheLeaderAndKeepsSavedValues) {
    Group g;
    EXPECT_EQ(g.l->GetToggleGroup().GetLeader(), g.l);
    EXPECT_EQ(g.b->GetToggleGroup().GetLeader(), g.l);
    EXPECT_EQ(g.c->GetToggleGroup().GetLeader(), g.l);
    EXPECT_EQ(g.l->GetToggleGroup().GetMembers(), (std::vector<CNPObject*>{g.b, g.c, g.l}));
    EXPECT_TRUE(g.b->GetToggleGroup().GetMembers().empty());
    EXPECT_EQ(g.Values(), "FFF");
    EXPECT_EQ(Scene::Get(g.l, u"GroupValue"), "-1");
}

TEST(RadioGroup, ClickingAMemberSetsTheLeaderAndTheOthersFollow) {
    Group g;
    Scene::Click(g.c);
    EXPECT_EQ(g.s.ControlEvents(), (std::vector<std::string>{"C.OnSwitchChanged(T)", "B.OnSwitchChanged(F)",
                                                             "L.OnSwitchChanged(F)", "L.OnGroupValueChanged(2)"}));
    EXPECT_EQ(g.Values(), "FFT");
    EXPECT_EQ(Scene::Get(g.l, u"GroupValue"), "2");
    // A radio that is on ignores the click.
    Scene::Click(g.c);
    EXPECT_TRUE(g.s.ControlEvents().empty());
    Scene::Click(g.b);
    EXPECT_EQ(g.s.ControlEvents(), (std::vector<std::string>{"B.OnSwitchChanged(T)", "C.OnSwitchChanged(F)",
                                                             "L.OnSwitchChanged(F)", "L.OnGroupValueChanged(1)"}));
    EXPECT_EQ(g.Values(), "FTF");
}

TEST(RadioGroup, WritingTheLeadersGroupValue) {
    Group g;
    Scene::Set(g.l, u"GroupValue", 1.0);
    EXPECT_EQ(g.s.ControlEvents(), (std::vector<std::string>{"B.OnSwitchChanged(T)", "L.OnGroupValueChanged(1)",
                                                             "C.OnSwitchChanged(F)", "L.OnSwitchChanged(F)"}));
    EXPECT_EQ(g.Values(), "FTF");
    Scene::Set(g.l, u"GroupValue", 1.0);
    EXPECT_TRUE(g.s.ControlEvents().empty()) << "the same value changes nothing";
    Scene::Set(g.l, u"GroupValue", 5.0);
    EXPECT_EQ(g.s.ControlEvents(),
              (std::vector<std::string>{"B.OnSwitchChanged(F)", "C.OnSwitchChanged(F)", "L.OnSwitchChanged(F)"}));
    EXPECT_EQ(g.Values(), "FFF");
    EXPECT_EQ(Scene::Get(g.l, u"GroupValue"), "5");
    // On a member that does not lead the write is taken and changes nothing.
    EXPECT_TRUE(Scene::Set(g.b, u"GroupValue", 2.0));
    EXPECT_TRUE(g.s.ControlEvents().empty());
    EXPECT_EQ(Scene::Get(g.b, u"GroupValue"), "-1");
    // Two members with the same own value are both switched on by it.
    Scene::Set(g.c, u"GroupThisValue", 1.0);
    Scene::Set(g.l, u"GroupValue", 1.0);
    EXPECT_EQ(g.Values(), "FTT");
}

TEST(RadioGroup, ToggleButtonsLatchInAGroupAndInvertAlone) {
    Group<CNPToggleButton> g;
    EXPECT_EQ(g.b->GetSwitchKind(), CNPSwitchControl::kToggleSwitch);
    Scene::Click(g.b);
    Scene::Click(g.b);  // on already: latched
    EXPECT_EQ(g.Values(), "FTF");
    EXPECT_EQ(Scene::Get(g.l, u"GroupValue"), "1");
    const std::vector<std::string> events = g.s.ControlEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "L.OnGroupValueChanged(1)"), 1);

    Scene s;
    auto* alone = s.Add<CNPToggleButton>(u"A");
    s.Start();
    Scene::Render(alone, 130, 40);
    EXPECT_EQ(alone->GetSwitchKind(), CNPSwitchControl::ALTERNATE_SWITCH);
}

// Answers "GroupProperty" with the handle of another object's link, as a stray custom property
// might.
class Impostor : public objects_test::TestObject {
public:
    Impostor(std::u16string_view name, const CNPToggleGroup* stolen) : TestObject(name), m_stolen(stolen) {}
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override {
        if (name != u"GroupProperty") return TestObject::GetPropertyByName(mode, name, value);
        value.SetString(m_stolen->GetHandle().view());
        return true;
    }

private:
    const CNPToggleGroup* m_stolen;
};

TEST(RadioGroup, MixedMembersAndNamesThatAreSkipped) {
    Scene s;
    auto* l = s.Add<CNPToggleButton>(u"L");
    auto* r = s.Add<CNPRadioButton>(u"R");
    auto* other = s.Add<CNPRadioButton>(u"O");
    objects_test::AddNew(s.form.get(), u"Plain");
    s.form->AddChild(new Impostor(u"Fake", &other->GetToggleGroup()));
    Scene::Set(l, u"GroupObject", u"Missing,L,Plain,Fake,,R");
    Scene::Set(r, u"GroupThisValue", 7.0);
    Scene::Set(r, u"SwitchValue2", 0.0);
    s.Start();
    EXPECT_EQ(l->GetToggleGroup().GetMembers(), (std::vector<CNPObject*>{r, l}));
    EXPECT_EQ(other->GetToggleGroup().GetLeader(), nullptr);
    Scene::Click(r);
    EXPECT_EQ(Scene::Get(l, u"GroupValue"), "7");
    EXPECT_EQ(Scene::Get(r, u"SwitchValue"), "T");
    // A text of commas alone names nobody and leaves the link unresolved.
    Scene t;
    auto* lone = t.Add<CNPRadioButton>(u"Lone");
    Scene::Set(lone, u"GroupObject", u", ,\n,");
    t.Start();
    EXPECT_EQ(lone->GetToggleGroup().GetLeader(), nullptr);
    // Design mode does not resolve.
    Scene d;
    d.view.designMode = true;
    auto* designed = d.Add<CNPRadioButton>(u"D");
    d.Add<CNPRadioButton>(u"E");
    Scene::Set(designed, u"GroupObject", u"E");
    d.Start();
    EXPECT_EQ(designed->GetToggleGroup().GetLeader(), nullptr);
}

TEST(RadioGroup, DeletedMembersAndLeadersAreLeftOut) {
    Group g;
    // A member deleted while the group runs.
    ASSERT_TRUE(g.s.form->RemoveChildAt(g.s.form->FindChildIndex(u"B")));
    Scene::Set(g.l, u"GroupValue", 2.0);
    EXPECT_EQ(Scene::Get(g.c, u"SwitchValue"), "T");
    EXPECT_EQ(g.l->GetToggleGroup().GetMembers(), (std::vector<CNPObject*>{g.c, g.l}));
    // The leader deleted: the remaining member acts alone.
    ASSERT_TRUE(g.s.form->RemoveChildAt(g.s.form->FindChildIndex(u"L")));
    EXPECT_EQ(g.c->GetToggleGroup().GetLeader(), nullptr);
    Scene::Set(g.c, u"SwitchValue2", 0.0);
    g.s.engine.TakeCalls();
    Scene::Click(g.c);
    EXPECT_EQ(g.s.ControlEvents(), (std::vector<std::string>{"C.OnSwitchChanged(T)", "C.OnGroupValueChanged(2)"}));
}

}  // namespace
