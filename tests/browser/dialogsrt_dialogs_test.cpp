// Form dialogs over a running project: opening by the two argument forms, the view-name rules,
// modality and the window states it brings, closing by request, by the clock and by the user,
// the window operations and the dialog method table's counts.
#include <gtest/gtest.h>

#include "browser/views/view_browser.h"
#include "dialogsrt_test_support.h"
#include "platform/key_codes.h"
#include "project/frame_wnd.h"
#include "project/root_client.h"

namespace {

using dialogsrttest::Args;
using openingtest::Text;

class DialogsRt : public dialogsrttest::DialogSuite {
protected:
    void OpenThree() {
        Open(DialogForm("A") + DialogForm("B") + DialogForm("C"));
        for (const char16_t* name : {u"A", u"B", u"C"}) ASSERT_EQ(Run(u"OpenDialog", Args{CNValue(name)}), "true");
    }
    CNPBasisDialog& Dialog(std::u16string_view name) { return *m_dialogs->FindDialog(name); }
    bool Locked(std::u16string_view name) { return Dialog(name).GetFrame().IsInputLocked(); }
    bool MainLocked() { return m_browser->GetMainView()->GetFrameWindowPtr()->IsInputLocked(); }
};

TEST_F(DialogsRt, OpensByParameterListOrPositionallyAndPlacesTheForm) {
    Open(DialogForm("A", "Title=\"Form title\"") + DialogForm("B"));
    // One argument: the base form under its own view name, with the form's title and size.
    EXPECT_EQ(Run(u"OpenDialog", Args{CNValue(u"A")}), "true");
    EXPECT_EQ(FormOf(u"A"), "A");
    CNPBasisDialog* a = m_dialogs->FindDialog(u"A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetTitle().ToUtf8(), "Form title");
    EXPECT_EQ(a->GetClientSize(), (platform::Size{200, 100}));
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(m_browser->GetActiveView(), &a->GetView());

    // Two texts without a colon: view name and base form.
    EXPECT_EQ(Run(u"OpenDialog", Args{CNValue(u"V2"), CNValue(u"B")}), "true");
    EXPECT_EQ(FormOf(u"V2"), "B");
    // Positional with a title, position and size.
    EXPECT_EQ(Run(u"OpenDialog", Args{CNValue(u"V3"), CNValue(u"B"), CNValue(u""), CNValue(u"Mine"), CNValue(10.0),
                                      CNValue(20.0), CNValue(300.0), CNValue(150.0)}),
              "true");
    EXPECT_EQ(m_dialogs->FindDialog(u"V3")->GetTitle().ToUtf8(), "Mine");
    EXPECT_EQ(m_dialogs->FindDialog(u"V3")->GetClientSize(), (platform::Size{300, 150}));

    // A parameter list: keys set the record, unknown keys are ignored.
    CNValue list;
    const uint32_t size = 4;
    list.SetDimensions(1, &size);
    list.SetStringAt(u"viewName:V4", 0);
    list.SetStringAt(u"title:Listed", 1);
    list.SetStringAt(u"resizable:true", 2);
    list.SetStringAt(u"colour:red", 3);
    EXPECT_EQ(Run(u"OpenDialog", Args{CNValue(u"B"), list}), "true");
    EXPECT_EQ(FormOf(u"V4"), "B");
    EXPECT_EQ(m_dialogs->FindDialog(u"V4")->GetTitle().ToUtf8(), "Listed");
    EXPECT_TRUE(m_dialogs->FindDialog(u"V4")->GetStyle().resizable);

    // A form the project does not have opens nothing.
    EXPECT_EQ(Run(u"OpenDialog", Args{CNValue(u"Missing")}), "false");
    EXPECT_EQ(m_dialogs->FindDialog(u"Missing"), nullptr);
    EXPECT_EQ(m_dialogs->GetCount(), 4u);
}

TEST_F(DialogsRt, AViewNameInUseRefusesUnlessShowIsAskedForTheSameForm) {
    Open(DialogForm("A") + DialogForm("B"));
    ASSERT_EQ(Run(u"OpenDialog", Args{CNValue(u"A")}), "true");
    CNPBasisDialog* first = m_dialogs->FindDialog(u"A");
    first->Show(platform::DialogWindow::kHide);
    const auto listOf = [](std::initializer_list<const char16_t*> items) {
        CNValue list;
        const uint32_t size = static_cast<uint32_t>(items.size());
        list.SetDimensions(1, &size);
        uint32_t i = 0;
        for (const char16_t* item : items) list.SetStringAt(item, i++);
        return list;
    };
    struct Case {
        const char* what;
        CNValue second;
        const char* answer;
    };
    const Case cases[] = {
        {"error (the default)", listOf({u"viewName:A", u"formName:A"}), "false"},
        {"reopen behaves as error", listOf({u"viewName:A", u"alreadyOpened:reopen"}), "false"},
        {"show with another base form", listOf({u"viewName:A", u"baseFormName:B", u"alreadyOpened:show"}), "false"},
        {"show with the same base form", listOf({u"viewName:A", u"alreadyOpened:show"}), "true"},
        {"the main view's name", listOf({u"viewName:MainView", u"alreadyOpened:show"}), "false"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(u"OpenDialog", Args{CNValue(u"A"), c.second}), c.answer) << c.what;
        EXPECT_EQ(m_dialogs->FindDialog(u"A"), first) << c.what;
    }
    EXPECT_TRUE(first->IsVisible());  // shown again by the "show" case
    EXPECT_EQ(m_dialogs->GetCount(), 1u);
    EXPECT_EQ(m_dialogs->FindView(u"MainView"), m_browser->GetMainView());
    EXPECT_EQ(m_dialogs->FindView(u"A"), &first->GetView());
    EXPECT_EQ(m_dialogs->FindView(u""), nullptr);
    EXPECT_EQ(m_dialogs->FindView(u"Nope"), nullptr);
}

TEST_F(DialogsRt, ModalityTakesTheOldestRemainingDialogAndLocksTheOthers) {
    OpenThree();
    for (const char16_t* name : {u"A", u"B", u"C", u"C"})
        EXPECT_EQ(Run(u"SetModalDialog", Args{CNValue(name)}), "true");
    EXPECT_EQ(m_dialogs->GetModalList().size(), 3u);  // twice modal, listed once
    EXPECT_EQ(m_dialogs->GetCurrentModalView(), &Dialog(u"C").GetView());
    EXPECT_TRUE(Locked(u"A") && Locked(u"B"));
    EXPECT_FALSE(Locked(u"C"));
    EXPECT_FALSE(Dialog(u"A").IsEnabled());
    EXPECT_TRUE(Dialog(u"C").IsEnabled());
    EXPECT_TRUE(MainLocked());
    EXPECT_EQ(Run(u"BringDialogToTop", Args{CNValue(u"C")}), "false");  // also the modal one itself

    // Modeless while listed but not current: nothing else changes.
    EXPECT_EQ(Run(u"SetModalDialog", Args{CNValue(u"B"), CNValue(false)}), "true");
    EXPECT_EQ(m_dialogs->GetCurrentModalView(), &Dialog(u"C").GetView());
    EXPECT_TRUE(Locked(u"B"));

    // Closing C: A (the first listed) takes over, not B.
    ASSERT_TRUE(m_dialogs->CloseDialog(Text("C"), true));
    EXPECT_EQ(m_dialogs->GetCurrentModalView(), &Dialog(u"A").GetView());
    EXPECT_FALSE(Locked(u"A"));
    EXPECT_TRUE(Locked(u"B"));
    EXPECT_TRUE(MainLocked());

    // Showing the modal dialog ends its modality whatever the command.
    EXPECT_EQ(Run(u"ShowDialog", Args{CNValue(u"A"), CNValue(u"show")}), "true");
    EXPECT_EQ(m_dialogs->GetCurrentModalView(), nullptr);
    EXPECT_FALSE(Locked(u"A") || Locked(u"B"));
    EXPECT_FALSE(MainLocked());
    EXPECT_EQ(Run(u"BringDialogToTop", Args{CNValue(u"A")}), "true");
}

TEST_F(DialogsRt, CloseRequestsOnlyMarkAndTheNextTickCloses) {
    OpenThree();
    // From a dialog's own script without a name: that dialog.
    EXPECT_EQ(Run(u"CloseDialog", Args{}, u"B"), "true");
    // From a frame of the main frameset: no dialog has its name.
    EXPECT_EQ(Run(u"CloseDialog", Args{}, u"MainView"), "false");
    EXPECT_EQ(m_dialogs->GetCount(), 3u);
    EXPECT_TRUE(Dialog(u"B").GetView().IsClosing());
    m_dialogs->OnProjectTick(0);
    EXPECT_EQ(m_dialogs->GetNames(), (std::vector<platform::String>{Text("A"), Text("C")}));

    // A pattern; an empty pattern closes none.
    EXPECT_EQ(Run(u"CloseDialog", Args{CNValue(u""), CNValue(true)}), "false");
    EXPECT_EQ(Run(u"CloseDialog", Args{CNValue(u"%"), CNValue(true)}), "true");
    m_dialogs->OnProjectTick(0);
    EXPECT_EQ(m_dialogs->GetCount(), 0u);
    EXPECT_EQ(Run(u"CloseDialog", Args{CNValue(u"A")}), "false");
    // The forms went with their dialogs.
    EXPECT_EQ(m_browser->GetRoot()->FindChild(u"A"), nullptr);
    platform::test::ProcessEvents();
}

TEST_F(DialogsRt, TheFormCanRefuseTheUsersCloseAndKeysNeverEndTheDialog) {
    const std::string refuse = openingtest::Script("event OnDialogClose(&bClose) { bClose = root.Title == 'go'; }");
    Open(DialogForm("A", "Event=\"" + refuse + "\""),
         "Event=\"" + openingtest::Script("event OnKeyDown(key, flag) { root.Title = key; }") + "\"");
    ASSERT_EQ(Run(u"OpenDialog", Args{CNValue(u"A")}), "true");
    m_browser->OnProjectCommand(browser::projectcode::kFastTick, {});
    CNPBasisDialog& dialog = Dialog(u"A");
    EXPECT_TRUE(dialog.RequestClose());
    EXPECT_EQ(m_dialogs->FindDialog(u"A"), &dialog);  // refused

    // Enter and Escape reach the root's key event and leave the dialog open.
    for (int32_t key : {platform::vk::kReturn, platform::vk::kEscape, platform::vk::kTab}) {
        EXPECT_TRUE(platform::test::SendKeyDown(dialog.GetFrame(), key));
        EXPECT_TRUE(platform::test::SendKeyUp(dialog.GetFrame(), key));
        EXPECT_EQ(m_browser->GetRoot()->GetSettings().title.ToUtf8(), std::to_string(key));
    }
    EXPECT_EQ(m_dialogs->FindDialog(u"A"), &dialog);

    m_browser->GetRoot()->GetSettings().title = Text("go");
    EXPECT_TRUE(dialog.RequestClose());
    EXPECT_EQ(m_dialogs->FindDialog(u"A"), nullptr);
    EXPECT_EQ(m_browser->GetRoot()->FindChild(u"A"), nullptr);
    // A close from the project after the user's close finds nothing more to do.
    EXPECT_FALSE(m_dialogs->CloseDialog(Text("A"), true));
    platform::test::ProcessEvents();
}

TEST_F(DialogsRt, WindowOperationsAndTheirRefusals) {
    OpenThree();
    EXPECT_EQ(Run(u"EnableDialogMenu", Args{CNValue(u"A"), CNValue(u"MAX"), CNValue(true)}), "true");
    EXPECT_EQ(Run(u"EnableDialogMenu", Args{CNValue(u"A"), CNValue(u"CLOSE"), CNValue(false)}), "true");
    EXPECT_FALSE(Dialog(u"A").IsCloseEnabled());
    EXPECT_FALSE(Dialog(u"A").GetStyle().maximizeBox);
    EXPECT_EQ(Run(u"SetDialogState", Args{CNValue(u"A"), CNValue(u"minimum")}), "true");
    EXPECT_TRUE(Dialog(u"A").IsMinimized());
    EXPECT_EQ(Run(u"ShowDialog", Args{CNValue(u"B"), CNValue(u"hide")}), "true");
    EXPECT_FALSE(Dialog(u"B").IsVisible());

    EXPECT_EQ(Run(u"BringDialogToTop", Args{CNValue(u"A")}), "true");
    Args zorder{CNValue(u"A"), CNValue(0.0)};
    CNValue out;
    ASSERT_EQ(Call(u"GetDialogZOrder", zorder, out), 1);
    EXPECT_EQ(zorder.At(1).GetNumber(), 0.0);  // topmost
    Args second{CNValue(u"C"), CNValue(0.0)};
    ASSERT_EQ(Call(u"GetDialogZOrder", second, out), 1);
    EXPECT_EQ(second.At(1).GetNumber(), 1.0);

    struct Case {
        const char16_t* method;
        std::vector<const char16_t*> args;
        const char* answer;
    };
    const Case cases[] = {
        {u"SetDialogState", {u"A", u"SIDEWAYS"}, "false"},
        {u"SetDialogState", {u"", u"NORMAL"}, "false"},
        {u"SetDialogState", {u"A"}, "0"},
        {u"EnableDialogMenu", {u"A", u"HELP"}, "false"},
        {u"EnableDialogMenu", {u"Z", u"MIN"}, "false"},
        {u"ShowDialog", {u"A", u"show", u"x"}, "0"},
        {u"ShowDialog", {u"A", u"up"}, "false"},
        {u"ShowDialog", {u"Z", u"show"}, "false"},
        {u"SetModalDialog", {}, "0"},
        {u"SetModalDialog", {u"Z"}, "false"},
        {u"GetDialogZOrder", {u"Z", u"x"}, "false"},
        {u"OpenYesNoMsg", {u"one"}, "0"},
        {u"OpenYesNoMsg", {u"one", u"two", u"three"}, "0"},
        {u"OpenYesNoMsg", {u"one", u"two"}, "true"},  // the built-in system project has "RCYesNoMsg"
        {u"CloseCommonDialog", {}, "0"},
        {u"NoSuchMethod", {}, "0"},
    };
    for (const Case& c : cases) {
        Args args;
        for (const char16_t* a : c.args) args.Add(CNValue(a));
        EXPECT_EQ(Run(c.method, std::move(args)), c.answer) << platform::String(c.method).ToUtf8();
    }
}

TEST_F(DialogsRt, BuiltInDialogsOpenUnderTheirNamesAndGetTheirFunction) {
    const std::string setInfo = openingtest::Script("function SetInfo(a, b) { root.Title = a + '/' + b; }");
    Open("<OBJ clid=\"Form\" Name=\"RCYesNoMsg\" Width=\"120\" Height=\"80\" Event=\"" + setInfo + "\"/>" +
         DialogForm("RCCalendar"));
    EXPECT_EQ(Run(u"OpenModalYesNoMsg", Args{CNValue(u"q"), CNValue(u"r")}), "true");
    EXPECT_EQ(FormOf(u"ViewRCYesNoMsg"), "FormRCYesNoMsg");
    EXPECT_EQ(m_dialogs->GetCurrentModalView(), m_dialogs->FindDialogView(u"ViewRCYesNoMsg"));
    EXPECT_EQ(m_browser->GetRoot()->GetSettings().title.ToUtf8(), "q/r");
    EXPECT_EQ(Run(u"CloseYesNoMsg", Args{}), "true");
    m_dialogs->OnProjectTick(0);
    EXPECT_EQ(m_dialogs->FindDialog(u"ViewRCYesNoMsg"), nullptr);
    EXPECT_EQ(m_dialogs->GetCurrentModalView(), nullptr);
    platform::test::ProcessEvents();
}

// The project browser's own list: scripts reach it through the root, its clock ticks it, a
// login message opens as a built-in dialog and closing the project ends every dialog.
TEST_F(DialogsRt, TheProjectBrowserRunsTicksAndClosesItsDialogs) {
    const std::string setInfo = openingtest::Script("function SetInfo(a) { root.Title = a; }");
    Open(DialogForm("A") + "<OBJ clid=\"Form\" Name=\"RCMsg\" Width=\"120\" Height=\"80\" Event=\"" + setInfo + "\"/>");
    Args open{CNValue(u"A")};
    CNValue out(true);
    ASSERT_TRUE(m_browser->GetRoot()->CallMethod(u"OpenDialog", open.List(), out));
    EXPECT_TRUE(out.GetBool());
    EXPECT_EQ(FormOf(u"A"), "A");

    Args close;
    ASSERT_TRUE(m_browser->CallDialogMethod(u"CloseDialog", close.List(), out, u"A"));
    m_browser->OnProjectCommand(browser::projectcode::kFastTick, std::monostate{});
    EXPECT_EQ(m_dialogs->FindDialog(u"A"), nullptr);

    m_browser->openDialogs = true;
    EXPECT_TRUE(m_browser->ShowLoginMessage(Text("no server"), 1));
    EXPECT_EQ(FormOf(u"ViewRCMsg"), "FormRCMsg");
    EXPECT_EQ(m_browser->GetRoot()->GetSettings().title.ToUtf8(), "no server");
    EXPECT_EQ(m_dialogs->GetCurrentModalView(), m_dialogs->FindDialogView(u"ViewRCMsg"));

    m_browser->CloseProject();
    EXPECT_EQ(m_dialogs->GetCount(), 0u);
    platform::test::ProcessEvents();
}

}  // namespace

TEST(DialogOpenParams, KeysAndWordsSetTheRecord) {
    METHODPARAM_OpenDialog params;
    EXPECT_EQ(params.SetParam(Text("left"), CNValue(12.9)), 1);
    EXPECT_EQ(params.SetParam(Text("showState"), CNValue(u"MAX")), 1);
    EXPECT_EQ(params.SetParam(Text("basePosX"), CNValue(u"Parent")), 1);
    EXPECT_EQ(params.SetParam(Text("alreadyOpened"), CNValue(u"show")), 1);
    EXPECT_EQ(params.SetParam(Text("Left"), CNValue(5.0)), 0);  // keys are case-sensitive
    EXPECT_EQ(params.left, 12);
    EXPECT_EQ(params.showState, 3);
    EXPECT_EQ(params.basePosX, 1);
    EXPECT_EQ(params.alreadyOpened, 1);

    struct Case {
        const char16_t* text;
        int32_t basePos, already, show;
    };
    const Case cases[] = {
        {u"browser", 0, 0, 5}, {u"DESKTOP", 2, 0, 5}, {u"reopen", 3, 2, 5}, {u"hide", 3, 0, 0},
        {u"min", 3, 0, 2},     {u"normal", 3, 0, 4},  {u"", 3, 0, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(browser::ParseDialogBasePos(c.text), c.basePos) << platform::String(c.text).ToUtf8();
        EXPECT_EQ(browser::ParseAlreadyOpened(c.text), c.already) << platform::String(c.text).ToUtf8();
        EXPECT_EQ(browser::ParseShowState(c.text), c.show) << platform::String(c.text).ToUtf8();
    }
    EXPECT_EQ(browser::FindDialogMethod(u"OpenDialog"), 0);
    EXPECT_EQ(browser::FindDialogMethod(u"OpenCalender"), 30);
    EXPECT_EQ(browser::FindDialogMethod(u"GetDialogZOrder"), 53);
    EXPECT_EQ(browser::FindDialogMethod(u"opendialog"), -1);
}
