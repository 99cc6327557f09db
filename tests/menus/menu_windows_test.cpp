// The Menu object with real windows: pop-up menus shown at the pointer or at a point, chosen in
// the open menu, their command reaching "OnMenu" after the call, built-in commands posted to the
// main frame window, the menu bar installed on a main window, and menus closed while open.
// The tree and build without windows: menu_control_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_test_support.h"
#include "platform/popup_menu.h"
#include "platform/popup_menu_test_input.h"
#include "platform/ui_call_target.h"
#include "platform/window.h"
#include "platform/window_test_input.h"

namespace {

using menu_test::kPrintCommand;
using platform::MenuEntry;
using Kind = MenuEntry::Kind;

class MenuWindows : public menu_test::MenuFixture {
protected:
    MenuWindows() : MenuFixture(s_viewWindow), frame(view) {
        EXPECT_TRUE(frame.Create(platform::String(u"Frame")));
        s_frame = &frame;
        menus::SetMainFrameLookup([](CNPViewConnectionPoint*) -> platform::MainWindow* { return s_frame; });
    }
    ~MenuWindows() override {
        menus::SetMainFrameLookup(nullptr);
        s_frame = nullptr;
        platform::test::TakeShownPopupMenus();
    }

    static void SetUpTestSuite() {
        s_session = new platform::WidgetSession();
        s_viewWindow = new platform::Window();
        s_otherWindow = new platform::Window();
        ASSERT_TRUE(s_viewWindow->Create(nullptr, platform::Rect{0, 0, 200, 150}, platform::ws::kVisible));
        ASSERT_TRUE(s_otherWindow->Create(nullptr, platform::Rect{0, 0, 100, 100}, platform::ws::kVisible));
    }
    static void TearDownTestSuite() {
        delete s_otherWindow;
        delete s_viewWindow;
        delete s_session;
    }

    // Runs the GUI thread's queued calls until the engine has seen an event (or a long bound).
    std::vector<std::string> EventsAfterQueuedCalls() {
        std::vector<std::string> calls;
        platform::ProcessUiCalls(
            [&] {
                for (std::string& call : engine.TakeCalls()) calls.push_back(std::move(call));
                return !calls.empty();
            },
            5000);
        return calls;
    }
    void AddCommand(std::u16string_view into, std::u16string_view text, std::u16string_view name) {
        ASSERT_TRUE(Answer(u"AddMenu", {V(into), V(u"string"), V(text), V(name)}));
    }

    static inline platform::WidgetSession* s_session = nullptr;
    static inline platform::Window* s_viewWindow = nullptr;
    static inline platform::Window* s_otherWindow = nullptr;
    static inline platform::MainWindow* s_frame = nullptr;

    menu_test::RecordingFrame frame;
};

TEST_F(MenuWindows, AChoiceInThePopupFiresOnMenuOnceTheCallHasReturned) {
    AddCommand(u"root", u"Open", u"open");
    platform::test::ChooseInNextPopupMenu(44000);
    EXPECT_TRUE(Answer(u"ShowPopupMenu", {V(u"mouse")}));
    // The choice arrives as a posted command, after the method.
    EXPECT_TRUE(engine.TakeCalls().empty());
    EXPECT_EQ(view.TakeCalls(), (std::vector<std::string>{"main:0", "popup:1"}));
    EXPECT_EQ(view.popupOwner, menu);
    EXPECT_EQ(EventsAfterQueuedCalls(), (std::vector<std::string>{"Mnu.OnMenu(open)"}));

    const std::vector<platform::test::ShownPopupMenu> shown = platform::test::TakeShownPopupMenus();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].at, platform::GetCursorScreenPos());
    ASSERT_EQ(shown[0].entries.size(), 1u);
    EXPECT_EQ(shown[0].entries[0].text, platform::String(u"Open"));
    EXPECT_EQ(shown[0].entries[0].id, 44000u);
    EXPECT_TRUE(shown[0].entries[0].enabled);
}

TEST_F(MenuWindows, APositionedPopupShowsItsTreeAndTakesNestedChoices) {
    AddCommand(u"root", u"Open", u"open");
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"separator")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"popup"), V(u"File"), V(u"file")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"file"), V(u"string"), V(u"Off"), V(u"off"), B(true), V(u"gray")}));
    AddCommand(u"file", u"New", u"new");
    platform::test::ChooseInNextPopupMenu(44002);
    EXPECT_TRUE(Answer(u"ShowPopupMenu", {V(u"Position"), V(30), V(40)}));
    EXPECT_EQ(EventsAfterQueuedCalls(), (std::vector<std::string>{"Mnu.OnMenu(new)"}));

    const std::vector<platform::test::ShownPopupMenu> shown = platform::test::TakeShownPopupMenus();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].at, (platform::Point{30, 40}));
    const std::vector<MenuEntry>& entries = shown[0].entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].kind, Kind::Separator);
    ASSERT_EQ(entries[2].kind, Kind::Popup);
    EXPECT_EQ(entries[2].text, platform::String(u"File"));
    ASSERT_EQ(entries[2].children.size(), 2u);
    EXPECT_FALSE(entries[2].children[0].enabled);
    EXPECT_TRUE(entries[2].children[0].checked);

    // A disabled command cannot be chosen; a dismissed menu fires nothing and still succeeds.
    for (const uint32_t id : {44001u, 0u}) {
        platform::test::ChooseInNextPopupMenu(id);
        EXPECT_TRUE(Answer(u"ShowPopupMenu", {V(u"position"), V(0), V(0)}));
        platform::test::ProcessEvents();
        EXPECT_TRUE(engine.TakeCalls().empty()) << id;
    }
}

TEST_F(MenuWindows, ABuiltInCommandGoesToTheMainFrameWithTheBrowsersState) {
    view.states[kPrintCommand] = {1, 1};
    AddCommand(u"root", u"Print", u"<print>");
    platform::test::ChooseInNextPopupMenu(44000);
    EXPECT_TRUE(Answer(u"ShowPopupMenu", {V(u"")}));
    EXPECT_TRUE(platform::ProcessUiCalls([&] { return !frame.commands.empty(); }, 5000));
    EXPECT_EQ(frame.commands, (std::vector<uint32_t>{static_cast<uint32_t>(kPrintCommand)}));
    EXPECT_TRUE(engine.TakeCalls().empty());
    const std::vector<platform::test::ShownPopupMenu> shown = platform::test::TakeShownPopupMenus();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].entries.size(), 1u);
    EXPECT_TRUE(shown[0].entries[0].enabled);
    EXPECT_TRUE(shown[0].entries[0].checked);
}

TEST_F(MenuWindows, AnObjectInTheMainWindowShowsItsPopupInTheMainView) {
    AddCommand(u"root", u"Open", u"open");
    view.mainWnd = s_viewWindow;  // the window the object is attached in
    EXPECT_FALSE(Answer(u"ShowPopupMenu", {V(u"mouse")}));
    EXPECT_TRUE(view.TakeCalls().empty());
    view.mainViewWnd = s_otherWindow;
    platform::test::ChooseInNextPopupMenu(44000);
    EXPECT_TRUE(Answer(u"ShowPopupMenu", {V(u"mouse")}));
    EXPECT_EQ(EventsAfterQueuedCalls(), (std::vector<std::string>{"Mnu.OnMenu(open)"}));
}

TEST_F(MenuWindows, TheMenuBarIsInstalledAndItsCommandsReachTheObject) {
    view.states[kPrintCommand] = {1, 0};
    AddCommand(u"root", u"Open", u"open");
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"popup"), V(u"File"), V(u"file")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"file"), V(u"string"), V(u"Gray"), V(u"gray"), B(false), V(u"gray")}));
    AddCommand(u"file", u"Print", u"[print]");
    EXPECT_TRUE(Answer(u"ShowMainMenu", {}));
    EXPECT_EQ(view.TakeCalls(), (std::vector<std::string>{"popup:0", "main:1"}));
    EXPECT_EQ(view.mainOwner, menu);

    std::vector<MenuEntry> bar = frame.GetMenuEntries();
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0].kind, Kind::Command);
    EXPECT_EQ(bar[0].id, 44500u);
    ASSERT_EQ(bar[1].kind, Kind::Popup);
    ASSERT_EQ(bar[1].children.size(), 2u);
    EXPECT_FALSE(bar[1].children[0].enabled);
    EXPECT_TRUE(bar[1].children[1].enabled);

    EXPECT_TRUE(frame.TriggerMenuCommand(44500));
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"Mnu.OnMenu(open)"}));
    EXPECT_FALSE(frame.TriggerMenuCommand(44501));  // gray
    EXPECT_TRUE(engine.TakeCalls().empty());

    // Shown again unchanged, the bar is not built again: the browser's new state is not asked.
    view.states[kPrintCommand] = {0, 0};
    EXPECT_TRUE(Answer(u"ShowMainMenu", {}));
    bar = frame.GetMenuEntries();
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_TRUE(bar[1].children[1].enabled);
    ASSERT_TRUE(Answer(u"SetMenuProperty", {V(u"file"), V(1), V(u"Text"), V(u"Print...")}));
    EXPECT_TRUE(Answer(u"ShowMainMenu", {}));
    bar = frame.GetMenuEntries();
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_FALSE(bar[1].children[1].enabled);
    EXPECT_EQ(bar[1].children[1].text, platform::String(u"Print..."));
    view.TakeCalls();

    // Showing a pop-up gives the menu bar back to the browser.
    platform::test::ChooseInNextPopupMenu(0);
    EXPECT_TRUE(Answer(u"ShowPopupMenu", {V(u"mouse")}));
    EXPECT_EQ(view.TakeCalls(), (std::vector<std::string>{"main:0", "popup:1"}));
    EXPECT_EQ(view.mainOwner, nullptr);
    EXPECT_EQ(view.popupOwner, menu);
}

TEST_F(MenuWindows, AnOpeningPopupAsksItsOwnerForTheStateOfItsOwnCommands) {
    AddCommand(u"root", u"Open", u"open");
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"popup"), V(u"File"), V(u"file")}));
    AddCommand(u"file", u"New", u"new");
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"Off"), V(u"off"), B(true), V(u"disenable")}));
    platform::test::ChooseInNextPopupMenu(0);
    EXPECT_TRUE(Answer(u"ShowPopupMenu", {V(u"mouse")}));
    // The nested pop-up's command is asked only when that pop-up opens.
    EXPECT_EQ(view.updates, (std::vector<uint32_t>{44000, 44002}));
    const std::vector<platform::test::ShownPopupMenu> shown = platform::test::TakeShownPopupMenus();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].entries.size(), 3u);
    EXPECT_TRUE(shown[0].entries[0].enabled);
    EXPECT_FALSE(shown[0].entries[2].enabled);
    EXPECT_TRUE(shown[0].entries[2].checked);
}

TEST_F(MenuWindows, TheMenuBarShowsAnEntrysStateAsTheScriptLastSetIt) {
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"popup"), V(u"File"), V(u"file")}));
    AddCommand(u"file", u"Probe", u"probe");
    EXPECT_TRUE(Answer(u"ShowMainMenu", {}));
    // The bar is not built again; as its pop-up opens the object is asked.
    ASSERT_TRUE(Answer(u"SetMenuProperty", {V(u"file"), V(0), V(u"EnableState"), V(u"gray")}));
    EXPECT_FALSE(frame.TriggerMenuCommand(44500));
    EXPECT_TRUE(engine.TakeCalls().empty());
    ASSERT_TRUE(Answer(u"SetMenuProperty", {V(u"file"), V(0), V(u"EnableState"), V(u"enable")}));
    ASSERT_TRUE(Answer(u"SetMenuProperty", {V(u"file"), V(0), V(u"CheckState"), B(true)}));
    EXPECT_TRUE(frame.TriggerMenuCommand(44500));
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"Mnu.OnMenu(probe)"}));
    const std::vector<MenuEntry> bar = frame.GetMenuEntries();
    ASSERT_EQ(bar.size(), 1u);
    ASSERT_EQ(bar[0].children.size(), 1u);
    EXPECT_TRUE(bar[0].children[0].checked);
}

TEST_F(MenuWindows, HidingOrClearingWhileThePopupIsOpenClosesIt) {
    AddCommand(u"root", u"Open", u"open");
    for (const char16_t* method : {u"HideMenu", u"ClearMenu"}) {
        platform::test::ChooseInNextPopupMenu(44000, [this, method] { Call(method, {}); });
        EXPECT_TRUE(Answer(u"ShowPopupMenu", {V(u"mouse")}));
        platform::test::ProcessEvents();
        EXPECT_TRUE(engine.TakeCalls().empty()) << platform::String(method).ToUtf8();
        EXPECT_EQ(view.TakeCalls(), (std::vector<std::string>{"main:0", "popup:1", "popup:0", "main:0"}));
        EXPECT_EQ(platform::test::TakeShownPopupMenus().size(), 1u);
    }
    // The clear emptied the tree; closing with nothing open finds nothing.
    EXPECT_TRUE(Texts(u"root").empty());
    EXPECT_EQ(platform::CloseOpenPopupMenus(menus::kClosePopupPasses), 0);
}

}  // namespace
