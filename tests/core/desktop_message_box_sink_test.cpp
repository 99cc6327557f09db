// The windowed program's message-box sink shows the core's boxes as real modal boxes, icon
// included; a test closer accepts them as they open.
#include <gtest/gtest.h>

#include "core/desktop_message_box_sink.h"
#include "platform/window.h"
#include "platform/window_test_input.h"

namespace {

TEST(DesktopMessageBoxSink, ShowsEachBoxWithItsIcon) {
    platform::WidgetSession session;
    core::DesktopMessageBoxSink sink;
    for (const core::MessageIcon icon : {core::MessageIcon::None, core::MessageIcon::Error}) {
        platform::test::CloseNextModalDialog(true);
        sink.ShowMessageBox(u"Can't create control. X", u"Trellane", icon);
        const auto closed = platform::test::TakeClosedModalDialogs();
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(closed[0].text, u"Can't create control. X");
        EXPECT_EQ(closed[0].title, u"Trellane");
        EXPECT_EQ(closed[0].errorIcon, icon == core::MessageIcon::Error);
    }
}

}  // namespace
