// The Menu object's item tree through its script methods: making, inserting, deleting and the
// item properties by kind; the build's command ids, states and range; the command hook; the
// owners given up; the object's own property and event tables and its class binding. The menu
// windows themselves: menu_windows_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "menu_test_support.h"

namespace {

using menu_test::kFileOpenCommand;
using menu_test::kPrintCommand;
using Mode = CNPMenu::BuiltMode;
using Kind = platform::MenuEntry::Kind;

class MenuTree : public menu_test::MenuFixture {
protected:
    // root: "Open" (open), -, File > ["New" (new), Recent > ["A" (a)]], "Exit" (exit)
    void AddSample() {
        ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"Open"), V(u"open")}));
        ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"separator")}));
        ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"popup"), V(u"File"), V(u"file")}));
        ASSERT_TRUE(Answer(u"AddMenu", {V(u"file"), V(u"string"), V(u"New"), V(u"new")}));
        ASSERT_TRUE(Answer(u"AddMenu", {V(u"file"), V(u"popup"), V(u"Recent"), V(u"recent")}));
        ASSERT_TRUE(Answer(u"AddMenu", {V(u"recent"), V(u"string"), V(u"A"), V(u"a")}));
        ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"STRING"), V(u"Exit"), V(u"exit")}));
    }
};

TEST_F(MenuTree, ItemsAreAddedToTheNamedSubMenuDepthFirst) {
    AddSample();
    EXPECT_EQ(Texts(u"root"), (std::vector<std::string>{"Open", "-", "File", "Exit"}));
    EXPECT_EQ(Texts(u"file"), (std::vector<std::string>{"New", "Recent"}));
    EXPECT_EQ(Texts(u"recent"), (std::vector<std::string>{"A"}));

    // An unknown menu name or kind fails and changes nothing; names are compared exactly.
    EXPECT_FALSE(Answer(u"AddMenu", {V(u"nowhere"), V(u"string"), V(u"X"), V(u"x")}));
    EXPECT_FALSE(Answer(u"AddMenu", {V(u"FILE"), V(u"separator")}));
    EXPECT_FALSE(Answer(u"AddMenu", {V(u"root"), V(u"button"), V(u"X"), V(u"x")}));
    EXPECT_EQ(Texts(u"root"), (std::vector<std::string>{"Open", "-", "File", "Exit"}));
    EXPECT_EQ(Texts(u"file"), (std::vector<std::string>{"New", "Recent"}));
}

TEST_F(MenuTree, CallsWithTooFewArgumentsAreNotHandled) {
    struct Case {
        const char16_t* method;
        std::vector<CNValue> args;
    };
    const Case cases[] = {
        {u"AddMenu", {V(u"root")}},
        {u"AddMenu", {V(u"root"), V(u"string"), V(u"Text only")}},
        {u"AddMenu", {V(u"root"), V(u"popup"), V(u"Text only")}},
        {u"InsertMenu", {V(u"root"), V(0)}},
        {u"InsertMenu", {V(u"root"), V(0), V(u"string"), V(u"Text only")}},
        {u"DelMenu", {}},
        {u"SetMenuProperty", {V(u"root"), V(0), V(u"Text")}},
        {u"GetMenuProperty", {V(u"root"), V(0), V(u"Text")}},
        {u"ShowPopupMenu", {}},
        {u"ShowPopupMenu", {V(u"POSITION"), V(10)}},
    };
    for (const Case& c : cases) {
        bool answer = true;
        EXPECT_FALSE(Call(c.method, c.args, &answer)) << platform::String(c.method).ToUtf8() << " " << c.args.size();
        EXPECT_TRUE(answer);
    }
    EXPECT_TRUE(Texts(u"root").empty());
    EXPECT_FALSE(Call(u"NoSuchMethod", {}));
}

TEST_F(MenuTree, InsertMenuPlacesAtTheIndexAndIgnoresIndicesOutside) {
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"B"), V(u"b")}));
    struct Case {
        int32_t index;
        const char16_t* text;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {0, u"A", {"A", "B"}},       {2, u"C", {"A", "B", "C"}},  // the item count: appended
        {4, u"X", {"A", "B", "C"}},                               // past it: nothing added, still done
        {-1, u"Y", {"A", "B", "C"}}, {1, u"AB", {"A", "AB", "B", "C"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Answer(u"InsertMenu", {V(u"root"), V(c.index), V(u"string"), V(c.text), V(u"n")})) << c.index;
        EXPECT_EQ(Texts(u"root"), c.after) << c.index;
    }
    EXPECT_FALSE(Answer(u"InsertMenu", {V(u"none"), V(0), V(u"separator")}));
}

TEST_F(MenuTree, DelMenuRemovesItemsSubMenusOrEverything) {
    AddSample();
    // An index past the last item removes nothing and the result stays as passed in.
    EXPECT_TRUE(Answer(u"DelMenu", {V(u"file"), V(2)}));
    EXPECT_EQ(Texts(u"file"), (std::vector<std::string>{"New", "Recent"}));
    // With an index the search goes down into the sub-menus.
    EXPECT_TRUE(Answer(u"DelMenu", {V(u"recent"), V(0)}));
    EXPECT_TRUE(Texts(u"recent").empty());
    // A sub-menu's name alone removes the sub-menu from its parent, with its contents.
    EXPECT_TRUE(Answer(u"DelMenu", {V(u"file")}));
    EXPECT_EQ(Texts(u"root"), (std::vector<std::string>{"Open", "-", "Exit"}));
    EXPECT_FALSE(Answer(u"AddMenu", {V(u"recent"), V(u"separator")}));
    EXPECT_FALSE(Answer(u"DelMenu", {V(u"file")}));
    // "root" without an index empties the tree; the root stays.
    EXPECT_TRUE(Answer(u"DelMenu", {V(u"root")}));
    EXPECT_TRUE(Texts(u"root").empty());
    EXPECT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"separator")}));
    EXPECT_EQ(Texts(u"root"), (std::vector<std::string>{"-"}));
}

TEST_F(MenuTree, ItemPropertiesByKind) {
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"Open"), V(u"open"), B(true), V(u"Disenable")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"separator")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"popup"), V(u"File"), V(u"file")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"Plain"), V(u"plain")}));
    struct Case {
        int32_t index;
        const char16_t* property;
        const char* value;  // "<failed>": refused
    };
    const Case reads[] = {
        {0, u"Text", "Open"},      {0, u"EnableState", "disenable"}, {0, u"CheckState", "T"},
        {0, u"Type", "string"},    {0, u"text", "<failed>"},         {0, u"Name", "<failed>"},
        {1, u"Type", "separator"}, {1, u"Text", "<failed>"},         {2, u"Type", "popup"},
        {2, u"Text", "File"},      {2, u"EnableState", "<failed>"},  {3, u"EnableState", "enable"},
        {3, u"CheckState", "F"},   {4, u"Type", "<failed>"},         {-2, u"Type", "<failed>"},
    };
    for (const Case& c : reads) EXPECT_EQ(Get(u"root", c.index, c.property), c.value) << c.index;
    // Index -1 addresses the sub-menu itself; the root's text is empty.
    EXPECT_EQ(Get(u"file", -1, u"Type"), "popup");
    EXPECT_EQ(Get(u"root", -1, u"Text"), "");

    struct Write {
        int32_t index;
        const char16_t* property;
        CNValue value;
        bool accepted;
        const char16_t* readBack;  // the property read after the write
        const char* expected;
    };
    const Write writes[] = {
        {3, u"EnableState", V(u"GRAY"), true, u"EnableState", "gray"},
        {3, u"EnableState", V(u"gray,disenable"), true, u"EnableState", "enable"},  // whole words only
        {3, u"EnableState", V(u"disenable"), true, u"EnableState", "disenable"},
        {3, u"EnableState", V(u"bogus"), true, u"EnableState", "enable"},
        {3, u"CheckState", B(true), true, u"CheckState", "T"},
        {3, u"Text", V(u"Renamed"), true, u"Text", "Renamed"},
        {3, u"Type", V(u"popup"), false, u"Type", "string"},
        {1, u"Anything", V(u"x"), true, u"Type", "separator"},  // a separator takes any name
        {2, u"Text", V(u"Files"), true, u"Text", "Files"},
        {2, u"CheckState", B(true), false, u"Type", "popup"},
        {7, u"Text", V(u"X"), false, u"Type", "<failed>"},
    };
    for (const Write& w : writes) {
        EXPECT_EQ(Answer(u"SetMenuProperty", {V(u"root"), V(w.index), V(w.property), w.value}), w.accepted)
            << platform::String(w.property).ToUtf8() << " " << w.value.GetText(0).ToUtf8();
        EXPECT_EQ(Get(u"root", w.index, w.readBack), w.expected) << platform::String(w.property).ToUtf8();
    }
    EXPECT_TRUE(Answer(u"SetMenuProperty", {V(u"root"), V(-1), V(u"Text"), V(u"Top")}));
    EXPECT_EQ(Get(u"root", -1, u"Text"), "Top");
}

TEST_F(MenuTree, AmongSubMenusOfOneNameTheFirstThatAcceptsTakesTheProperty) {
    // root: A "dup" [Inner "in"], B "dup" [Cmd]; B is made first so that it can be filled.
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"popup"), V(u"B"), V(u"dup")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"dup"), V(u"string"), V(u"Cmd"), V(u"cmd")}));
    ASSERT_TRUE(Answer(u"InsertMenu", {V(u"root"), V(0), V(u"popup"), V(u"A"), V(u"dup")}));
    // Making items takes the first sub-menu of the name only.
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"dup"), V(u"popup"), V(u"Inner"), V(u"in")}));
    ASSERT_EQ(Texts(u"dup"), (std::vector<std::string>{"Inner"}));

    // A's item 0 (a sub-menu) refuses "CheckState": B's command takes it.
    EXPECT_TRUE(Answer(u"SetMenuProperty", {V(u"dup"), V(0), V(u"CheckState"), B(true)}));
    const std::vector<platform::MenuEntry> built = menu->BuildMenu(Mode::Popup);
    ASSERT_EQ(built.size(), 2u);
    ASSERT_EQ(built[1].children.size(), 1u);
    EXPECT_TRUE(built[1].children[0].checked);
    EXPECT_EQ(Get(u"dup", 0, u"Type"), "popup");    // A answers
    EXPECT_EQ(Get(u"dup", 0, u"CheckState"), "T");  // A refuses, B answers
    // "Text" A's item takes; an index outside both fails and changes nothing.
    EXPECT_TRUE(Answer(u"SetMenuProperty", {V(u"dup"), V(0), V(u"Text"), V(u"Inside")}));
    EXPECT_EQ(Texts(u"dup"), (std::vector<std::string>{"Inside"}));
    EXPECT_FALSE(Answer(u"SetMenuProperty", {V(u"dup"), V(1), V(u"Text"), V(u"X")}));
    EXPECT_EQ(Get(u"dup", 1, u"Text"), "<failed>");
    EXPECT_EQ(menu->GetBuiltMode(), Mode::None);  // from the successful write
}

TEST_F(MenuTree, BuildNumbersCommandsDepthFirstWithTheirStates) {
    view.states[kPrintCommand] = {0, 1};
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"Open"), V(u"open")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"popup"), V(u"More"), V(u"more")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"more"), V(u"string"), V(u"Gray"), V(u"g"), B(true), V(u"gray")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"more"), V(u"separator")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"more"), V(u"string"), V(u"Print"), V(u"[print]")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"Load"), V(u"xFILE_OPENx"), B(true), V(u"gray")}));

    for (const Mode mode : {Mode::Popup, Mode::MainMenu}) {
        const uint32_t first = mode == Mode::Popup ? 44000 : 44500;
        const std::vector<platform::MenuEntry> built = menu->BuildMenu(mode);
        EXPECT_EQ(menu->GetBuiltMode(), mode);
        ASSERT_EQ(built.size(), 3u);
        EXPECT_EQ(built[0].id, first);
        EXPECT_TRUE(built[0].enabled);
        ASSERT_EQ(built[1].kind, Kind::Popup);
        EXPECT_EQ(built[1].text, platform::String(u"More"));
        const std::vector<platform::MenuEntry>& more = built[1].children;
        ASSERT_EQ(more.size(), 3u);
        EXPECT_EQ(more[0].id, first + 1);
        EXPECT_FALSE(more[0].enabled);
        EXPECT_TRUE(more[0].checked);
        EXPECT_EQ(more[1].kind, Kind::Separator);
        // A built-in command shows the browser's state, not its own.
        EXPECT_EQ(more[2].id, first + 2);
        EXPECT_FALSE(more[2].enabled);
        EXPECT_TRUE(more[2].checked);
        // One the browser does not report shows enabled and unchecked.
        EXPECT_EQ(built[2].id, first + 3);
        EXPECT_TRUE(built[2].enabled);
        EXPECT_FALSE(built[2].checked);
    }
    EXPECT_TRUE(menu->BuildMenu(Mode::None).empty());
}

TEST_F(MenuTree, AMenuBarIsBuiltOnceUntilTheTreeChanges) {
    view.states[kPrintCommand] = {1, 0};
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"Print"), V(u"[print]")}));
    EXPECT_TRUE(menu->BuildMenu(Mode::MainMenu)[0].enabled);
    view.states[kPrintCommand] = {0, 0};
    // Current: the same entries, the browser not asked again.
    EXPECT_TRUE(menu->BuildMenu(Mode::MainMenu)[0].enabled);
    // A pop-up is always built afresh.
    EXPECT_FALSE(menu->BuildMenu(Mode::Popup)[0].enabled);
    EXPECT_FALSE(menu->BuildMenu(Mode::MainMenu)[0].enabled);
    view.states[kPrintCommand] = {1, 0};
    // Every successful change makes the next bar build anew; a failed one does not.
    EXPECT_FALSE(Answer(u"SetMenuProperty", {V(u"root"), V(0), V(u"Bogus"), V(u"x")}));
    EXPECT_EQ(menu->GetBuiltMode(), Mode::MainMenu);
    EXPECT_TRUE(Answer(u"SetMenuProperty", {V(u"root"), V(0), V(u"Text"), V(u"Print!")}));
    EXPECT_EQ(menu->GetBuiltMode(), Mode::None);
    const std::vector<platform::MenuEntry> rebuilt = menu->BuildMenu(Mode::MainMenu);
    EXPECT_TRUE(rebuilt[0].enabled);
    EXPECT_EQ(rebuilt[0].text, platform::String(u"Print!"));
    for (const auto& [method, args] : std::vector<std::pair<const char16_t*, std::vector<CNValue>>>{
             {u"AddMenu", {V(u"root"), V(u"separator")}},
             {u"InsertMenu", {V(u"root"), V(0), V(u"separator")}},
             {u"DelMenu", {V(u"root"), V(9)}},
         }) {
        menu->BuildMenu(Mode::MainMenu);
        EXPECT_TRUE(Answer(method, args));
        EXPECT_EQ(menu->GetBuiltMode(), Mode::None) << platform::String(method).ToUtf8();
    }
}

TEST_F(MenuTree, CommandsPastTheRoutedRangeAreLeftOutOfTheBuild) {
    // 500 commands fit the range of each build; the 501st and what follows are not built.
    for (int i = 0; i < 502; ++i)
        ASSERT_TRUE(
            Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"C"), V(u"c" + std::u16string(1, u'0' + i % 10))}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"separator")}));
    const std::vector<platform::MenuEntry> popup = menu->BuildMenu(Mode::Popup);
    ASSERT_EQ(popup.size(), 500u);
    EXPECT_EQ(popup.back().id, 44499u);
    const std::vector<platform::MenuEntry> bar = menu->BuildMenu(Mode::MainMenu);
    ASSERT_EQ(bar.size(), 500u);
    EXPECT_EQ(bar.back().id, 44999u);
    // No item keeps an id of the pop-up build.
    EXPECT_EQ(menu->FindCommandItem(44000), nullptr);
    EXPECT_NE(menu->FindCommandItem(44999), nullptr);
    EXPECT_EQ(menu->FindCommandItem(45000), nullptr);
}

TEST_F(MenuTree, AChosenCommandFiresOnMenuWithItsName) {
    AddSample();
    menu->BuildMenu(Mode::Popup);
    // Depth first: open 44000, new 44001, a 44002, exit 44003.
    menu->OnMenuCommand(44002);
    menu->OnMenuCommand(44003);
    menu->OnMenuCommand(44004);  // no item: nothing
    menu->OnMenuCommand(0);
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"Mnu.OnMenu(a)", "Mnu.OnMenu(exit)"}));

    // A handler that clears the tree does not pull the item from under the event.
    engine.OnEvent("Mnu.OnMenu", [this](CNObject*, CNValue::ArgumentList&) { Call(u"ClearMenu", {}); });
    menu->OnMenuCommand(44000);
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"Mnu.OnMenu(open)"}));
    EXPECT_TRUE(Texts(u"root").empty());
}

TEST_F(MenuTree, UpdateTellsTheStateOfACommand) {
    view.states[kPrintCommand] = {0, 1};
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"A"), V(u"a"), B(true), V(u"disenable")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"B"), V(u"b")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"P"), V(u"(print)")}));
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"O"), V(u"(file_open)")}));
    menu->BuildMenu(Mode::Popup);
    struct Case {
        int32_t id;
        bool found, enabled, checked;
    };
    const Case cases[] = {
        {44000, true, false, true},  {44001, true, true, false}, {44002, true, false, true},  // the browser's state
        {44003, true, true, false},   // unknown to the browser: as preset
        {44004, false, true, false},  // no item
    };
    for (const Case& c : cases) {
        bool enabled = true, checked = false;
        EXPECT_EQ(menu->UpdateMenuCommand(c.id, enabled, checked), c.found) << c.id;
        EXPECT_EQ(enabled, c.enabled) << c.id;
        EXPECT_EQ(checked, c.checked) << c.id;
    }
}

TEST_F(MenuTree, ClearMenuStartsANewTreeAndGivesUpBothOwners) {
    AddSample();
    menu->BuildMenu(Mode::MainMenu);
    view.popupOwner = view.mainOwner = menu;
    EXPECT_TRUE(Call(u"ClearMenu", {}));
    EXPECT_EQ(view.TakeCalls(), (std::vector<std::string>{"popup:0", "main:0"}));
    EXPECT_EQ(view.popupOwner, nullptr);
    EXPECT_EQ(view.mainOwner, nullptr);
    EXPECT_EQ(menu->GetBuiltMode(), Mode::None);
    EXPECT_FALSE(Answer(u"AddMenu", {V(u"file"), V(u"separator")}));
    EXPECT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"Only"), V(u"only")}));
    EXPECT_EQ(Texts(u"root"), (std::vector<std::string>{"Only"}));

    // HideMenu gives up the owners and keeps the tree.
    menu->BuildMenu(Mode::MainMenu);
    EXPECT_TRUE(Call(u"HideMenu", {}));
    EXPECT_EQ(view.TakeCalls(), (std::vector<std::string>{"popup:0", "main:0"}));
    EXPECT_EQ(Texts(u"root"), (std::vector<std::string>{"Only"}));
    EXPECT_EQ(menu->GetBuiltMode(), Mode::MainMenu);
}

TEST_F(MenuTree, TerminatingGivesUpBothOwners) {
    view.popupOwner = view.mainOwner = menu;
    menu->Terminate(false);
    EXPECT_EQ(view.TakeCalls(), (std::vector<std::string>{"popup:0", "main:0"}));
    EXPECT_EQ(view.popupOwner, nullptr);
    EXPECT_EQ(view.mainOwner, nullptr);
}

TEST_F(MenuTree, ShowingFailsWithoutWindows) {
    ASSERT_TRUE(Answer(u"AddMenu", {V(u"root"), V(u"string"), V(u"Open"), V(u"open")}));
    menus::SetMainFrameLookup([](CNPViewConnectionPoint*) -> platform::MainWindow* { return nullptr; });
    EXPECT_FALSE(Answer(u"ShowMainMenu", {}));
    menus::SetMainFrameLookup(nullptr);
    EXPECT_FALSE(Answer(u"ShowPopupMenu", {V(u"mouse")}));
    EXPECT_FALSE(Answer(u"ShowPopupMenu", {V(u"position"), V(1), V(2)}));
    EXPECT_TRUE(view.TakeCalls().empty());
}

TEST(MenuObject, PropertiesTablesAndBinding) {
    CNPMenu* menu = new CNPMenu();
    EXPECT_EQ(menu->GetClassName(), platform::String(u"Menu"));
    EXPECT_FALSE(menu->IsVisual());
    EXPECT_EQ(menu->GetPropertyTableSize(), 41);
    ASSERT_EQ(menu->GetEventCount(), 21);
    const CNObject::EVENTINFO& last = menu->GetEventTable()[20];
    EXPECT_EQ(std::u16string_view(last.name), u"OnMenu");
    EXPECT_EQ(std::u16string_view(last.category), u"Control");
    EXPECT_EQ(std::u16string_view(last.parameters), u"msg");
    int textRows = 0;
    for (int32_t i = 0; i < menu->GetPropertyTableSize(); ++i)
        if (std::u16string_view(menu->GetPropertyTable()[i].name) == u"Text") ++textRows;
    EXPECT_EQ(textRows, 1);

    CNValue value;
    ASSERT_TRUE(menu->GetPropertyByName(CNPObject::kPropertyCurrent, u"Text", value));
    EXPECT_EQ(value.GetText(0), platform::String(u"Menu"));
    ASSERT_TRUE(menu->SetPropertyByName(u"Text", CNValue(std::u16string_view(u"Context"))));
    ASSERT_TRUE(menu->GetPropertyByName(CNPObject::kPropertyCurrent, u"Text", value));
    EXPECT_EQ(value.GetText(0), platform::String(u"Context"));
    ASSERT_TRUE(menu->GetPropertyByName(1, u"Text", value));
    EXPECT_EQ(value.GetText(0), platform::String(u"Menu"));
    EXPECT_FALSE(menu->SetPropertyByName(u"Items", value));
    EXPECT_FALSE(menu->GetPropertyByName(CNPObject::kPropertyCurrent, u"text", value));
    menu->Release();

    ASSERT_TRUE(menus::BindMenuClasses());
    ASSERT_TRUE(core::RegisterObjectClasses());
    CNObject* made = CPanelControls::CreateObjectByClassId(platform::String(u"Menu"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CNPMenu*>(made), nullptr);
    made->Release();
    core::UnregisterObjectClasses();
    core::BindObjectClass(u"Menu", nullptr);
}

}  // namespace
