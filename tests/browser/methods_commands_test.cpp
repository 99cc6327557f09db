// Menu command names and ids, how a command's state reaches its menu item, and the current
// object slot.
#include <gtest/gtest.h>

#include <string>

#include "browser/methods/menu_commands.h"

namespace {

TEST(MenuCommands, NamesGiveTheirIdsInAnyCase) {
    struct Case {
        std::u16string name;
        int32_t id;
    };
    const Case cases[] = {
        {u"file_open", 57601},
        {u"file_open_url", 32791},
        {u"print", 57607},
        {u"print_preview", 57609},
        {u"print_setup", 57606},
        {u"screenshot_bmp", 32798},
        {u"screenshot_jpeg", 32799},
        {u"close", 57665},
        {u"view_status_bar", 59393},
        {u"zoom_in", 32802},
        {u"ZOOM_IN", 32802},
        {u"Zoom_In", 32802},
        {u"zoom_reset", 32803},
        {u"zoom_25", 32861},
        {u"zoom_50", 32864},
        {u"zoom_75", 32865},
        {u"zoom_100", 32866},
        {u"zoom_125", 32867},
        {u"zoom_150", 32868},
        {u"zoom_175", 32870},
        {u"zoom_200", 32869},
        {u"zoom_250", 32871},
        {u"zoom_300", 32872},
        {u"stretch_none", 32796},
        {u"stretch_full", 32797},
        {u"stretch_keeprate", 32800},
        {u"full_screen", 32788},
        {u"login", 32793},
        {u"logout", 32792},
        {u"debug_dialog", 32773},
        {u"debug_online", 32789},
        {u"about_application", 57664},
        // Not in the table: prefixes, extensions, blanks, the empty name.
        {u"zoom", 0},
        {u"zoom_1", 0},
        {u"zoom_1000", 0},
        {u" zoom_in", 0},
        {u"", 0},
        {u"open", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(browser::GetMenuCommandId(c.name), c.id) << std::string(c.name.begin(), c.name.end());
    }
}

// The state source of a command as the project browser gives it: it decides some commands.
struct StateSource {
    int32_t asked = 0;
    bool GetCommandState(int32_t id, int32_t& enabled, int32_t& checked) {
        asked = id;
        EXPECT_EQ(enabled, 1);  // preset before asking
        EXPECT_EQ(checked, 0);
        if (id == browser::cmd::kFullScreen) {
            checked = 1;
            return true;
        }
        if (id == browser::cmd::kLogout) {
            enabled = 0;
            return true;
        }
        return false;
    }
};

TEST(MenuCommands, StateReachesTheItemOnlyWhenTheSourceDecides) {
    struct Case {
        int32_t id;
        bool decided;
        bool enabled;
        bool checked;
    };
    const Case cases[] = {
        {browser::cmd::kFullScreen, true, true, true},
        {browser::cmd::kLogout, true, false, false},
        {browser::cmd::kPrint, false, false, true},  // the item's own (odd) state stays
    };
    for (const Case& c : cases) {
        StateSource source;
        project::CommandUpdate update{false, true};
        EXPECT_EQ(browser::UpdateCommandUI(source, c.id, update), c.decided) << c.id;
        EXPECT_EQ(source.asked, c.id);
        EXPECT_EQ(update.enabled, c.enabled) << c.id;
        EXPECT_EQ(update.checked, c.checked) << c.id;
    }
}

TEST(MenuCommands, ClearingKeepsTheCurrentObjectWhenAnotherOneIsNamed) {
    int first = 0, second = 0;
    browser::CurrentObjectSlot<int> slot;
    EXPECT_EQ(slot.GetCurrentObject(), nullptr);
    slot.SetCurrentObject(1, &first);
    slot.SetCurrentObject(0, &second);
    EXPECT_EQ(slot.GetCurrentObject(), &first);
    slot.SetCurrentObject(5, &second);  // any non-zero flag sets
    EXPECT_EQ(slot.GetCurrentObject(), &second);
    slot.SetCurrentObject(0, &second);
    EXPECT_EQ(slot.GetCurrentObject(), nullptr);
    slot.SetCurrentObject(0, nullptr);
    EXPECT_EQ(slot.GetCurrentObject(), nullptr);
}

}  // namespace
