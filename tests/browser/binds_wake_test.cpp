// A parser's mark wakes its own object, which the parser finds by the object's sweep slot: after
// objects went and others took their slots, and for a parser outside the object's lists.
#include <gtest/gtest.h>

#include <utility>

#include "binds_test_support.h"

namespace {

using binds_test::BindsFixture;

// A form that counts the sweeps that visit it, by mode.
class CountingForm final : public CNPForm {
public:
    void RefreshOwnBinds(int32_t mode, uint32_t tick) override {
        ++visits[mode == 0 ? 0 : 1];
        CNPForm::RefreshOwnBinds(mode, tick);
    }
    std::pair<int, int> Take() {
        const std::pair<int, int> taken(visits[0], visits[1]);
        visits[0] = visits[1] = 0;
        return taken;
    }
    int visits[2] = {0, 0};
};

class BindWake : public BindsFixture {
protected:
    void Refresh() {
        m_tick += 100;
        m_suite.DispatchChanges();
        m_root->RefreshBindsRecursive(0, m_tick);
        m_root->RefreshBindsRecursive(1, m_tick);
    }
    CountingForm* Add(const char16_t* name, const char16_t* bind) {
        auto* form = new CountingForm();
        form->SetName(name);
        m_root->AddChild(form);
        form->AttachToView(nullptr, &m_view, true);
        EXPECT_TRUE(form->SetBind(u"FillColor", bind, nullptr, nullptr));
        return form;
    }
    uint32_t m_tick = 0;
};

TEST_F(BindWake, AMarkWakesItsOwnObjectAfterOthersTookTheSlotsOfObjectsThatWent) {
    CountingForm* gone = Add(u"A", u"IN:$S11");
    CountingForm* stays = Add(u"B", u"IN:$S12");
    ASSERT_TRUE(m_point.ConnectTagsAndBuildBinds());
    Refresh();
    Refresh();
    m_root->RemoveChild(gone);
    // Made after the first went: its parser takes a slot given back.
    CountingForm* made = Add(u"C", u"IN:$S13");
    CountingForm* other = Add(u"D", u"IN:$S14");
    made->BuildBindsRecursive();
    other->BuildBindsRecursive();
    Refresh();
    Refresh();
    for (CountingForm* form : {stays, made, other}) form->Take();
    Refresh();
    EXPECT_EQ(stays->Take(), std::pair(0, 0));
    EXPECT_EQ(made->Take(), std::pair(0, 0));

    struct Case {
        const char16_t* tag;
        const char* value;
        CountingForm* woken;
    };
    const Case cases[] = {{u"$S13", "#000013", made}, {u"$S12", "#000012", stays}, {u"$S14", "#000014", other}};
    for (const Case& c : cases) {
        SetTag(c.tag, CNValue(platform::String(c.value)));
        Refresh();
        for (CountingForm* form : {stays, made, other}) {
            EXPECT_EQ(form->Take(), form == c.woken ? std::pair(0, 1) : std::pair(0, 0)) << c.value;
        }
        EXPECT_EQ(Property(c.woken, u"FillColor"), c.value);
    }
}

// A parser the object does not list (an expression's, say) still wakes it, in both sweeps.
TEST_F(BindWake, AParserOutsideTheListsWakesItsOwnerInBothSweeps) {
    CountingForm* form = Add(u"E", u"IN:$S15");
    CountingForm* second = Add(u"F", u"IN:$S17");
    ASSERT_TRUE(m_point.ConnectTagsAndBuildBinds());
    Refresh();
    Refresh();
    form->Take();
    second->Take();
    binds_test::ParserHolder loose(m_point.CreateBindParser(u"$S16", true));
    loose->SetOwner(form);
    loose->SetDirty(true);
    Refresh();
    EXPECT_EQ(form->Take(), std::pair(1, 1));
    Refresh();
    EXPECT_EQ(form->Take(), std::pair(0, 0));
    EXPECT_EQ(second->Take(), std::pair(0, 0));
    // Given another owner, it wakes that one only.
    loose->SetOwner(second);
    loose->SetDirty(true);
    Refresh();
    EXPECT_EQ(form->Take(), std::pair(0, 0));
    EXPECT_EQ(second->Take(), std::pair(1, 1));
    // Without an owner a mark wakes nothing.
    loose->SetOwner(nullptr);
    loose->SetDirty(true);
    Refresh();
    EXPECT_EQ(form->Take(), std::pair(0, 0));
    EXPECT_EQ(second->Take(), std::pair(0, 0));
}

}  // namespace
