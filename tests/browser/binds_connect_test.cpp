// Connecting the tags and building the binds of a whole project once, and releasing them again,
// with a real root, form, suite and memory tags.
#include <gtest/gtest.h>

#include <utility>

#include "binds_test_support.h"

namespace {

using binds_test::BindsFixture;

class BindConnect : public BindsFixture {
protected:
    // The two bind passes of one refresh tick.
    void Refresh(uint32_t tick) {
        m_suite.DispatchChanges();
        m_root->RefreshBindsRecursive(0, tick);
        m_root->RefreshBindsRecursive(1, tick);
    }
};

TEST_F(BindConnect, ConnectingStartsTheSuiteAndBuildsTheTreesBindsOnce) {
    ASSERT_TRUE(m_form->SetBind(u"FillColor", u"IN:$S1", nullptr, nullptr));
    EXPECT_FALSE(m_suite.IsStarted());
    EXPECT_TRUE(m_point.ConnectTagsAndBuildBinds());
    EXPECT_TRUE(m_point.AreBindsBuilt());
    EXPECT_TRUE(m_suite.IsStarted());
    ASSERT_EQ(m_form->GetInputBinds().size(), 1u);
    EXPECT_NE(dynamic_cast<CNPBindScriptParserSimpleInput*>(m_form->GetInputBinds()[0]), nullptr);
    EXPECT_FALSE(m_point.ConnectTagsAndBuildBinds());  // once per project
    EXPECT_EQ(m_form->GetInputBinds().size(), 1u);

    SetTag(u"$S1", CNValue(u"#FF0000"));
    Refresh(100);
    EXPECT_EQ(Property(m_form, u"FillColor"), "#FF0000");

    EXPECT_TRUE(m_point.DisconnectTagsAndReleaseBinds());
    EXPECT_FALSE(m_point.AreBindsBuilt());
    EXPECT_FALSE(m_suite.IsStarted());
    EXPECT_TRUE(m_form->GetInputBinds().empty());
    EXPECT_FALSE(m_point.DisconnectTagsAndReleaseBinds());
}

TEST_F(BindConnect, AnInOutBindWritesThePropertyAndFollowsTheTag) {
    ASSERT_TRUE(m_form->SetBind(u"FillColor", u"INOUT:$S2", nullptr, nullptr));
    ASSERT_TRUE(m_point.ConnectTagsAndBuildBinds());
    ASSERT_EQ(m_form->GetOutputBinds().size(), 1u);
    EXPECT_NE(dynamic_cast<CNPBindScriptParserSimpleOutput*>(m_form->GetOutputBinds()[0]), nullptr);
    SetTag(u"$S2", CNValue(u"#00FF00"));
    Refresh(100);
    EXPECT_EQ(Property(m_form, u"FillColor"), "#00FF00");
    m_form->SetProperty(u"FillColor", CNValue(u"#0000FF"));
    Refresh(200);
    EXPECT_EQ(TagText(u"$S2"), "#0000FF");
}

// Between changes the sweeps pass the form by; a tag value, a property change and a blinking
// input's period still reach it.
TEST_F(BindConnect, SweepsTakeUpAnIdleObjectWhenATagThePropertyOrTheClockMarksIt) {
    ASSERT_TRUE(m_form->SetBind(u"FillColor", u"INOUT:$S2", nullptr, nullptr));
    ASSERT_TRUE(m_form->SetBind(u"ViewFillColor", u"IN:B.Blink($M1,\"1000,#FF0000,#00FF00\")", nullptr, nullptr));
    ASSERT_TRUE(m_point.ConnectTagsAndBuildBinds());
    SetTag(u"$S2", CNValue(u"#000001"));
    SetTag(u"$M1", CNValue(1.0));
    Refresh(100);
    EXPECT_EQ(Property(m_form, u"FillColor"), "#000001");
    EXPECT_EQ(Property(m_form, u"ViewFillColor"), "#00FF00");
    for (uint32_t tick = 200; tick < 1000; tick += 100) Refresh(tick);
    EXPECT_EQ(Property(m_form, u"ViewFillColor"), "#00FF00");
    Refresh(1100);
    EXPECT_EQ(Property(m_form, u"ViewFillColor"), "#FF0000");

    SetTag(u"$S2", CNValue(u"#000002"));
    Refresh(1200);
    EXPECT_EQ(Property(m_form, u"FillColor"), "#000002");
    m_form->SetProperty(u"FillColor", CNValue(u"#000003"));
    Refresh(1300);
    EXPECT_EQ(TagText(u"$S2"), "#000003");
    Refresh(1400);
    SetTag(u"$S2", CNValue(u"#000004"));
    Refresh(1500);
    EXPECT_EQ(Property(m_form, u"FillColor"), "#000004");
    Refresh(2100);
    EXPECT_EQ(Property(m_form, u"ViewFillColor"), "#00FF00");

    // A bind set while the form is passed by takes part in the next sweep.
    Refresh(2200);
    SetTag(u"$S3", CNValue(u"pump.png"));
    ASSERT_TRUE(m_form->SetBind(u"ImageFile", u"IN:$S3", nullptr, nullptr));
    Refresh(2300);
    EXPECT_EQ(Property(m_form, u"ImageFile"), "pump.png");
}

// A form that counts the sweeps that visit it, by mode.
class CountingForm final : public CNPForm {
public:
    void RefreshOwnBinds(int32_t mode, uint32_t tick) override {
        ++visits[mode == 0 ? 0 : 1];
        CNPForm::RefreshOwnBinds(mode, tick);
    }
    int visits[2] = {0, 0};
};

// A counting form of that name under the root, attached to the view.
CountingForm* AddCountingForm(CNPObject* root, CNPViewConnectionPoint* view, const char16_t* name) {
    auto* form = new CountingForm();
    form->SetName(name);
    root->AddChild(form);
    form->AttachToView(nullptr, view, true);
    return form;
}

// A mark wakes only the sweep that drives the marked parser: a tag value only the input sweep,
// a property change only the output sweep.
TEST_F(BindConnect, AMarkWakesOnlyTheSweepOfItsParser) {
    auto* form = AddCountingForm(m_root, &m_view, u"G");
    ASSERT_TRUE(form->SetBind(u"FillColor", u"IN:$S4", nullptr, nullptr));
    ASSERT_TRUE(form->SetBind(u"ViewFillColor", u"OUT:$S5", nullptr, nullptr));
    ASSERT_TRUE(m_point.ConnectTagsAndBuildBinds());
    Refresh(100);
    Refresh(200);
    const auto visitsAfter = [&](auto step) {
        form->visits[0] = form->visits[1] = 0;
        step();
        Refresh(300);
        return std::pair(form->visits[0], form->visits[1]);
    };
    EXPECT_EQ(visitsAfter([] {}), std::pair(0, 0));
    EXPECT_EQ(visitsAfter([&] { SetTag(u"$S4", CNValue(u"#000001")); }), std::pair(0, 1));
    EXPECT_EQ(Property(form, u"FillColor"), "#000001");
    EXPECT_EQ(visitsAfter([&] { form->SetProperty(u"ViewFillColor", CNValue(u"#000002")); }), std::pair(1, 0));
    EXPECT_EQ(TagText(u"$S5"), "#000002");
}

// An object that goes gives its sweep state back: one made after it starts with nothing quiet.
TEST_F(BindConnect, AnObjectMadeAfterAQuietOneWentIsVisited) {
    auto* gone = AddCountingForm(m_root, &m_view, u"G");
    ASSERT_TRUE(gone->SetBind(u"FillColor", u"IN:$S4", nullptr, nullptr));
    ASSERT_TRUE(m_point.ConnectTagsAndBuildBinds());
    Refresh(100);
    Refresh(200);
    gone->visits[0] = gone->visits[1] = 0;
    Refresh(300);
    ASSERT_EQ(gone->visits[0] + gone->visits[1], 0);  // quiet in both sweeps
    m_root->RemoveChild(gone);

    auto* made = AddCountingForm(m_root, &m_view, u"H");
    made->BuildBindsRecursive();
    Refresh(400);
    EXPECT_EQ(std::pair(made->visits[0], made->visits[1]), std::pair(1, 1));
}

TEST_F(BindConnect, NothingConnectsWithoutARootOrSuite) {
    browser::BindConnectionPoint lone;
    EXPECT_FALSE(lone.ConnectTagsAndBuildBinds());
    lone.SetRoot(m_root);
    EXPECT_FALSE(lone.ConnectTagsAndBuildBinds());
    EXPECT_FALSE(m_suite.IsStarted());
}

}  // namespace
