// The desktop clipboard under the off-screen windowing system: Unicode text round trips, other
// formats are refused, nothing works without a GUI application object, and the widget session
// sets it as the current clipboard only when none is set, and removes it at its end.
#include <gtest/gtest.h>

#include "platform/clipboard.h"
#include "platform/window.h"

using namespace platform;

namespace {

class RefusingClipboard final : public Clipboard {
public:
    bool SetText(uint32_t, const String&) override { return false; }
    bool GetText(uint32_t, String&) override { return false; }
};

}  // namespace

TEST(DesktopClipboardBare, WithoutAnApplicationObjectEveryCallFails) {
    ASSERT_FALSE(WidgetSession::IsActive());
    EXPECT_EQ(GetClipboard(), nullptr);
    String text(u"kept");
    EXPECT_FALSE(GetDesktopClipboard().SetText(kClipboardUnicodeText, String(u"x")));
    EXPECT_FALSE(GetDesktopClipboard().GetText(kClipboardUnicodeText, text));
    EXPECT_EQ(text.view(), u"kept");
}

TEST(DesktopClipboard, UnicodeTextRoundTripsAndOtherFormatsAreRefused) {
    WidgetSession session;
    Clipboard* clipboard = GetClipboard();
    ASSERT_EQ(clipboard, &GetDesktopClipboard());

    const String sample(u"Pump 3 \u00e4\u00df \u6e29\u5ea6 \U0001F600\r\nline two");
    ASSERT_TRUE(clipboard->SetText(kClipboardUnicodeText, sample));
    String back;
    ASSERT_TRUE(clipboard->GetText(kClipboardUnicodeText, back));
    EXPECT_EQ(back.view(), sample.view());

    // 1 is plain ANSI text, 2 a bitmap: neither is carried, and the clipboard keeps its text.
    for (uint32_t format : {1u, 2u, 0u, 14u}) {
        SCOPED_TRACE(format);
        EXPECT_FALSE(clipboard->SetText(format, String(u"other")));
        String text(u"kept");
        EXPECT_FALSE(clipboard->GetText(format, text));
        EXPECT_EQ(text.view(), u"kept");
    }
    ASSERT_TRUE(clipboard->GetText(kClipboardUnicodeText, back));
    EXPECT_EQ(back.view(), sample.view());
}

TEST(DesktopClipboard, TheSessionRemovesItAtItsEndAndLeavesAnotherClipboardAlone) {
    {
        WidgetSession session;
        EXPECT_EQ(GetClipboard(), &GetDesktopClipboard());
        {
            // A second session over the same application object neither replaces nor removes it.
            WidgetSession inner;
            EXPECT_EQ(GetClipboard(), &GetDesktopClipboard());
        }
        EXPECT_EQ(GetClipboard(), &GetDesktopClipboard());
    }
    EXPECT_EQ(GetClipboard(), nullptr);

    RefusingClipboard double_;
    SetClipboard(&double_);
    {
        WidgetSession session;
        EXPECT_EQ(GetClipboard(), &double_);
    }
    EXPECT_EQ(GetClipboard(), &double_);
    SetClipboard(nullptr);
}
