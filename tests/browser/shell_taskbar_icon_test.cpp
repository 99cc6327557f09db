// The program's notification-area icon over the real platform icon (offscreen): the retrying show
// and hide, the shown flag that follows the request, the tooltip cut, and clicks reaching the
// main frame's listener.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "browser/shell/taskbar_icon.h"
#include "platform/tray_icon.h"
#include "platform/tray_icon_test_input.h"
#include "platform/window.h"

namespace {

using Message = CQGTaskbarIcon::NotifyMessage;
using platform::String;

// Records what reaches the notification area and answers from a script (true when it runs out),
// after the real icon has had the message.
class ScriptedIcon final : public CQGTaskbarIcon {
public:
    bool Notify(Message message) override {
        CQGTaskbarIcon::Notify(message);
        messages.push_back(message);
        if (answers.empty()) return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<Message> messages;
    std::deque<bool> answers;
};

struct Listener final : CQGTaskbarIcon::ConnectionPoint {
    void OnRButtonDown(uint32_t flags, platform::Point) override { rightDowns.push_back(flags); }
    void OnLButtonDblClk(uint32_t flags, platform::Point) override { doubleClicks.push_back(flags); }
    std::vector<uint32_t> rightDowns;
    std::vector<uint32_t> doubleClicks;
};

class ShellTaskbarIcon : public ::testing::Test {
protected:
    platform::WidgetSession m_session;
};

TEST_F(ShellTaskbarIcon, ShowAndHideRetryOnceAndFollowTheRequest) {
    struct Case {
        const char* name;
        std::deque<bool> answers;
        size_t calls;
        bool result;
    };
    const std::vector<Case> cases = {
        {"first try works", {true}, 1, true},
        {"second try works", {false, true}, 2, true},
        {"both fail", {false, false}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedIcon icon;
        ASSERT_TRUE(icon.Create(0));
        icon.answers = c.answers;
        EXPECT_EQ(icon.Show(), c.result);
        EXPECT_EQ(icon.messages, std::vector<Message>(c.calls, Message::Add));
        EXPECT_TRUE(icon.IsShown());  // whatever the outcome
        EXPECT_FALSE(icon.Show());    // already shown: nothing reaches the area
        EXPECT_EQ(icon.messages.size(), c.calls);

        icon.messages.clear();
        icon.answers = c.answers;
        EXPECT_EQ(icon.Hide(), c.result);
        EXPECT_EQ(icon.messages, std::vector<Message>(c.calls, Message::Delete));
        EXPECT_FALSE(icon.IsShown());
        EXPECT_FALSE(icon.Hide());
        EXPECT_EQ(icon.messages.size(), c.calls);
    }
}

TEST_F(ShellTaskbarIcon, TooltipIsCutToWhatTheAreaHolds) {
    ScriptedIcon icon;
    ASSERT_TRUE(icon.Create(0));
    EXPECT_FALSE(icon.Create(0));
    const String longTitle(200, u'T');
    icon.SetTooltipText(longTitle);
    EXPECT_TRUE(icon.messages.empty());  // not shown: no refresh
    icon.Show();
    EXPECT_EQ(icon.GetTooltipText(), longTitle);
    EXPECT_EQ(icon.GetPlatformIcon()->GetToolTip(), String(CQGTaskbarIcon::kTipChars, u'T'));

    // A shown icon is refreshed when asked, and not when not.
    icon.messages.clear();
    icon.SetTooltipText(u"Plant A - Overview");
    icon.SetTooltipText(u"quiet", false);
    EXPECT_EQ(icon.messages, std::vector<Message>{Message::Modify});
    EXPECT_EQ(icon.GetPlatformIcon()->GetToolTip(), String(u"Plant A - Overview"));
}

TEST_F(ShellTaskbarIcon, ClicksReachTheListener) {
    CQGTaskbarIcon icon;
    EXPECT_EQ(icon.GetPlatformIcon(), nullptr);
    EXPECT_FALSE(icon.Notify(Message::Add));  // nothing to hand over yet
    ASSERT_TRUE(icon.Create(7));
    EXPECT_EQ(icon.GetId(), 7u);
    platform::TrayIcon& platformIcon = *icon.GetPlatformIcon();
    EXPECT_TRUE(platform::test::SendTrayClick(platformIcon, platform::test::TrayClick::DoubleClick));  // no listener

    Listener listener;
    icon.SetConnectionPoint(&listener);
    platform::test::SendTrayClick(platformIcon, platform::test::TrayClick::Context);
    platform::test::SendTrayClick(platformIcon, platform::test::TrayClick::Trigger);
    platform::test::SendTrayClick(platformIcon, platform::test::TrayClick::DoubleClick);
    EXPECT_EQ(listener.rightDowns, std::vector<uint32_t>{platform::mk::kRButton});
    EXPECT_EQ(listener.doubleClicks, std::vector<uint32_t>{platform::mk::kLButton});

    // The default listener does nothing.
    CQGTaskbarIcon::ConnectionPoint quiet;
    icon.SetConnectionPoint(&quiet);
    platform::test::SendTrayClick(platformIcon, platform::test::TrayClick::Context);
    EXPECT_EQ(listener.rightDowns.size(), 1u);

    icon.Show();
    icon.Destroy();
    EXPECT_FALSE(icon.IsCreated());
    EXPECT_FALSE(icon.IsShown());
}

}  // namespace
