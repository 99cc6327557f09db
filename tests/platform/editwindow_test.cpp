// The native edit field under the offscreen platform: what reaches the listener, what the field
// does with what the listener leaves, text and selection forms of one and several lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/edit_window.h"
#include "platform/edit_window_test_input.h"
#include "platform/key_codes.h"
#include "platform/window.h"

namespace {

using platform::EditWindow;

// Records everything; refuses the characters in its refuse list and consumes Tab.
class Recorder final : public EditWindow::Listener {
public:
    bool OnEditKeyDown(uint32_t virtualKey, bool ctrl) override {
        keys.push_back(virtualKey + (ctrl ? 0x1000 : 0));
        return virtualKey == static_cast<uint32_t>(platform::vk::kTab);
    }
    bool OnEditChar(char16_t character) override {
        chars += static_cast<char>(character);
        return refuse.find(static_cast<char>(character)) != std::string::npos;
    }
    void OnEditUpdate() override { ++updates; }

    std::vector<uint32_t> keys;
    std::string chars;
    std::string refuse;
    int updates = 0;
};

class EditWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new platform::WidgetSession; }
    static void TearDownTestSuite() {
        platform::test::ProcessEvents();
        delete s_session;
        s_session = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(parent.Create(nullptr, platform::Rect{0, 0, 200, 100}, platform::ws::kVisible));
    }

    static inline platform::WidgetSession* s_session = nullptr;
    platform::Window parent;
    Recorder recorder;
};

TEST_F(EditWindowTest, TypedInputPassesTheListenerFirst) {
    EditWindow field;
    ASSERT_TRUE(field.Create(parent, platform::Rect{10, 10, 110, 30}, {}, &recorder));
    field.Show(true);
    EXPECT_TRUE(field.IsVisible());
    EXPECT_EQ(field.GetWindowRect(), (platform::Rect{10, 10, 110, 30}));
    recorder.refuse = "x";
    platform::test::TypeEditText(field, u"axb");
    EXPECT_EQ(field.GetText().ToUtf8(), "ab") << "a character the listener took is not inserted";
    EXPECT_EQ(recorder.chars, "axb");
    EXPECT_EQ(recorder.updates, 2);
    platform::test::SendEditKey(field, platform::vk::kTab, u'\t');
    EXPECT_EQ(recorder.chars, "axb") << "a consumed key types nothing";
    platform::test::SendEditKey(field, platform::vk::kBack, u'\b');
    EXPECT_EQ(field.GetText().ToUtf8(), "a");

    field.SetText(u"same");
    const int before = recorder.updates;
    field.SetText(u"same");
    EXPECT_EQ(recorder.updates, before + 1) << "SetText reports once, also for an unchanged text";
    field.SetSel(1, 3);
    int32_t s = 0, e = 0;
    field.GetSel(s, e);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 3);
    field.SetSel(0, -1);
    field.GetSel(s, e);
    EXPECT_EQ(e, 4);
    field.Destroy();
    EXPECT_FALSE(field.IsWindow());
    EXPECT_EQ(field.GetText().ToUtf8(), "");
}

TEST_F(EditWindowTest, MultiLineCountsLineBreaksAsTwo) {
    EditWindow field;
    EditWindow::Options options;
    options.multiLine = true;
    options.vScroll = true;
    ASSERT_TRUE(field.Create(parent, platform::Rect{0, 0, 150, 80}, options, &recorder));
    EXPECT_TRUE(field.HasVScrollBar());
    field.SetText(u"ab\ncd");
    EXPECT_EQ(field.GetText().ToUtf8(), "ab\r\ncd");
    field.SetSel(4, 5);  // "c" after CR LF
    int32_t s = 0, e = 0;
    field.GetSel(s, e);
    EXPECT_EQ(s, 4);
    EXPECT_EQ(e, 5);
    platform::test::TypeEditText(field, u"X\r");
    EXPECT_EQ(field.GetText().ToUtf8(), "ab\r\nX\r\nd") << "Enter breaks the line";
}

TEST_F(EditWindowTest, PasswordHidesAndWithoutParentWindowNothingIsMade) {
    EditWindow field;
    EditWindow::Options options;
    options.password = true;
    options.letterCase = 2;
    ASSERT_TRUE(field.Create(parent, platform::Rect{0, 0, 100, 20}, options, &recorder));
    platform::test::TypeEditText(field, u"ab");
    EXPECT_EQ(field.GetText().ToUtf8(), "AB") << "capitals by the letter case";
    field.Beep();
    EXPECT_EQ(field.GetBeepCount(), 1);

    platform::Window noWindow;
    EditWindow orphan;
    EXPECT_FALSE(orphan.Create(noWindow, platform::Rect{0, 0, 10, 10}, {}, &recorder));
    EXPECT_FALSE(orphan.IsWindow());
}

}  // namespace
