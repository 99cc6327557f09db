// The notification-area icon under the offscreen platform: tooltip and image, added and removed,
// and which clicks reach the listener with which flags.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tray_icon.h"
#include "platform/tray_icon_test_input.h"
#include "platform/window.h"

namespace {

using platform::TrayIcon;
using platform::test::TrayClick;

// A 2x2 RGB PNG.
const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                              0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd,
                              0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                              0xcf, 0xc0, 0xc0, 0xf0, 0x1f, 0x8c, 0x80, 0x18, 0x00, 0x1d, 0xf0, 0x03, 0xfd, 0xd3, 0xd0,
                              0x7d, 0x26, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

struct Recorder final : TrayIcon::Listener {
    void OnTrayRightButtonDown(uint32_t flags, platform::Point) override { events.push_back({'R', flags}); }
    void OnTrayLeftDoubleClick(uint32_t flags, platform::Point) override { events.push_back({'D', flags}); }
    std::vector<std::pair<char, uint32_t>> events;
};

class TrayIconTest : public ::testing::Test {
protected:
    platform::WidgetSession m_session;
};

TEST_F(TrayIconTest, KeepsTooltipImageAndAddedState) {
    TrayIcon icon;
    ASSERT_TRUE(icon.IsValid());
    icon.SetToolTip(u"Plant \u76e3\u8996");
    EXPECT_EQ(icon.GetToolTip(), platform::String(u"Plant \u76e3\u8996"));
    EXPECT_TRUE(icon.SetImage(kPng));
    const unsigned char junk[] = {1, 2, 3};
    EXPECT_FALSE(icon.SetImage(junk));
    EXPECT_FALSE(icon.SetImage({}));
    // A picture's first bytes name its reader; a broken body behind them is still refused.
    const std::vector<std::vector<unsigned char>> broken{{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0},
                                                         {0xff, 0xd8, 0xff, 0xe0, 0, 0},
                                                         {'G', 'I', 'F', '8', '9', 'a', 0},
                                                         {'B', 'M', 0, 0, 0},
                                                         {0, 0, 1, 0, 1, 0, 0, 0}};
    for (const std::vector<unsigned char>& bytes : broken) EXPECT_FALSE(icon.SetImage(bytes)) << int(bytes[0]);
    const std::vector<unsigned char> truncated(std::begin(kPng), std::begin(kPng) + 40);
    EXPECT_FALSE(icon.SetImage(truncated));
    EXPECT_TRUE(icon.SetImage(kPng));  // and a whole one after them

    EXPECT_FALSE(icon.Remove());  // never added
    // Without a notification area (offscreen) adding reports the failure but the icon waits.
    EXPECT_EQ(icon.Add(), TrayIcon::IsAreaAvailable());
    EXPECT_TRUE(icon.IsAdded());
    EXPECT_TRUE(icon.Remove());
    EXPECT_FALSE(icon.IsAdded());
    EXPECT_FALSE(icon.Remove());

    // Without an image there is nothing to show.
    TrayIcon blank;
    EXPECT_FALSE(blank.Add());
    EXPECT_TRUE(blank.IsAdded());
}

// The desktop's icon is made when first added, with the image and tooltip set before; later
// changes reach it as they are made.
TEST_F(TrayIconTest, TheDesktopsIconIsMadeWhenAddedWithWhatWasSetBefore) {
    TrayIcon icon;
    icon.SetToolTip(u"Pumps");
    ASSERT_TRUE(icon.SetImage(kPng));
    EXPECT_FALSE(platform::test::GetTrayIconState(icon).made);
    icon.Add();
    platform::test::TrayIconState state = platform::test::GetTrayIconState(icon);
    EXPECT_TRUE(state.made);
    EXPECT_TRUE(state.hasImage);
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.tip, platform::String(u"Pumps"));
    icon.SetToolTip(u"Valves");
    EXPECT_EQ(platform::test::GetTrayIconState(icon).tip, platform::String(u"Valves"));
    EXPECT_TRUE(icon.Remove());
    EXPECT_FALSE(platform::test::GetTrayIconState(icon).visible);
}

TEST_F(TrayIconTest, ContextAndDoubleClicksReachTheListener) {
    TrayIcon icon;
    Recorder recorder;
    EXPECT_TRUE(platform::test::SendTrayClick(icon, TrayClick::Context));  // no listener: dropped
    icon.SetListener(&recorder);
    for (TrayClick click : {TrayClick::Context, TrayClick::Trigger, TrayClick::Middle, TrayClick::DoubleClick})
        EXPECT_TRUE(platform::test::SendTrayClick(icon, click));
    const std::vector<std::pair<char, uint32_t>> expected = {{'R', platform::mk::kRButton},
                                                             {'D', platform::mk::kLButton}};
    EXPECT_EQ(recorder.events, expected);
    icon.SetListener(nullptr);
    EXPECT_TRUE(platform::test::SendTrayClick(icon, TrayClick::DoubleClick));
    EXPECT_EQ(recorder.events.size(), 2u);
}

}  // namespace
