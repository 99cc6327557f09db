// Keys the program types itself, under the offscreen platform: they reach the focused edit field
// in order, with Shift held between its press and release, and nothing is typed without a focused
// window. Hot keys need an X11 session, which the offscreen platform is not.
#include <gtest/gtest.h>

#include "platform/edit_window.h"
#include "platform/hot_keys.h"
#include "platform/key_codes.h"
#include "platform/typed_keys.h"
#include "platform/window.h"
#include "platform/window_test_input.h"

namespace {

namespace vk = platform::vk;

class TypedKeysTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new platform::WidgetSession; }
    static void TearDownTestSuite() {
        platform::test::ProcessEvents();
        delete s_session;
        s_session = nullptr;
    }
    static inline platform::WidgetSession* s_session = nullptr;
};

TEST_F(TypedKeysTest, KeysArriveAtTheFocusedFieldAsTyped) {
    platform::Window parent;
    ASSERT_TRUE(parent.Create(nullptr, platform::Rect{0, 0, 200, 100}, platform::ws::kVisible));
    platform::EditWindow field;
    ASSERT_TRUE(field.Create(parent, platform::Rect{10, 10, 150, 30}, {}, nullptr));
    field.Show(true);
    field.SetFocus();
    platform::test::ProcessEvents();
    ASSERT_TRUE(field.HasFocus());

    struct Key {
        int32_t virtualKey;
        bool up;
    };
    // h, Shift+I, 7, Shift+1 ("!"), Backspace, 2.
    const Key keys[] = {{'H', false},        {'H', true},        {vk::kShift, false}, {'I', false},
                        {'I', true},         {vk::kShift, true}, {'7', false},        {'7', true},
                        {vk::kShift, false}, {'1', false},       {'1', true},         {vk::kShift, true},
                        {vk::kBack, false},  {vk::kBack, true},  {'2', false},        {'2', true}};
    for (const Key& key : keys) EXPECT_TRUE(platform::PostTypedKey(key.virtualKey, key.up));
    EXPECT_EQ(field.GetText().ToUtf8(), "") << "queued, not typed at once";
    platform::test::ProcessEvents();
    EXPECT_EQ(field.GetText().ToUtf8(), "hI72");
}

TEST_F(TypedKeysTest, NothingIsTypedWithoutAFocusedWindowOrForAKeyWithoutCode) {
    EXPECT_FALSE(platform::PostTypedKey('A', false));
    EXPECT_FALSE(platform::PostTypedKey(0xE8, false));  // no key has this code
}

TEST_F(TypedKeysTest, HotKeysAreRefusedOutsideAnX11Session) {
    EXPECT_FALSE(platform::HotKeysAvailable());
    EXPECT_FALSE(platform::RegisterHotKey(1, vk::kF1 + 6, platform::hotkeymod::kControl));
    platform::UnregisterHotKey(1);  // nothing registered: nothing happens
}

}  // namespace
