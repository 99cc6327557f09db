// The run-time root: its method table and dispatch chain, the server-login guard, and the
// methods for forms, views, zoom, the login and the server, on real projects opened from files.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browser/root/root_client_browser.h"
#include "net/login_user_list.h"
#include "opening_test_support.h"
#include "project/form.h"
#include "support/scoped_env.h"

namespace {

using openingtest::OpeningBrowser;
using openingtest::Text;

// The call's arguments as the engine passes them: the first at the back.
class Call {
public:
    explicit Call(std::vector<CNValue> values) : m_values(std::move(values)) {
        for (CNValue& value : m_values) m_list.push_front(&value);
    }
    CNValue::ArgumentList& List() { return m_list; }
    CNValue& Arg(size_t i) { return m_values[i]; }

private:
    std::vector<CNValue> m_values;
    CNValue::ArgumentList m_list;
};

CNValue T(const char16_t* text) { return CNValue(text); }
CNValue N(double number) { return CNValue(number); }
CNValue B(bool value) { return CNValue(value); }

// A login stub answering from what a test sets and recording the lists and counts it got.
class RecordingStub : public CNPLoginServer {
public:
    void Delete() override { delete this; }
    bool IsLoggedIn() const override { return loggedIn; }
    bool AddReferenceCounter(std::u16string_view name, uint32_t count, uint32_t& flag) override {
        calls.push_back(platform::String(name).ToUtf8() + ":" + std::to_string(count));
        flag = 1;
        return true;
    }
    bool SetLoginPassword(const CNLoginUserList& list) override { return Record(list); }
    bool DelLoginUser(const CNLoginUserList& list) override { return Record(list); }
    bool GetLoginUser(CNLoginUserList& list) override {
        for (const auto& [name, level] : users) list.AddUser(Text(name).view(), u"", level, 1);
        return true;
    }
    bool Record(const CNLoginUserList& list) {
        for (size_t i = 0; i < list.GetCount(); ++i)
            calls.push_back(list.GetAt(i).name.ToUtf8() + "/" + list.GetAt(i).password.ToUtf8());
        return true;
    }
    bool loggedIn = false;
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, uint32_t>> users;
};

class RootMethods : public openingtest::ClassesSuite {
protected:
    // Opens a project with the forms Main (default), Other and Third, and a child named "a_b".
    CNPRootClientBrowser* Open(OpeningBrowser& browser, const std::string& rootAttributes = std::string()) {
        const std::string path = WriteProject("p.xml", "DefaultForm=\"Main\" " + rootAttributes,
                                              Form("Main") + Form("Other") + Form("Third") + Form("a_b"));
        if (!browser.OpenProject(Text(path), 0)) return nullptr;
        openingtest::ShownForm(browser);
        browser.SetActiveView(browser.GetMainView());
        return browser.GetRootBrowser();
    }
    // The answer of root.name(args) with the result preset to true as the engine does.
    static int32_t Run(CNPRootClientBrowser& root, const char16_t* name, Call& call, CNValue& result) {
        result.SetBool(1);
        return root.CallMethod(name, call.List(), result) ? 1 : 0;
    }
};

TEST(RootMethodTable, HoldsItsNamesCaseSensitivelyWithTheTwoSwappedConfigIndices) {
    ROOTMETHOD& table = browser::RootMethodTable();
    EXPECT_EQ(table.GetSize(), 151);
    const std::pair<const char16_t*, int32_t> cases[] = {
        {u"CallMethod", 0},    {u"OpenForm", 4},         {u"SaveConfig", 136},
        {u"ClearConfig", 137}, {u"GetActionNames", 122}, {u"GetSystemResource", 152},
        {u"clearconfig", -1},  {u"TestFirst", -1},
    };
    for (const auto& [name, index] : cases) EXPECT_EQ(table.Find(name), index) << platform::String(name).ToUtf8();
}

TEST_F(RootMethods, DispatchChainAnswersOwnNamesBuiltinsAndObjectMethodsAndRefusesTheRest) {
    OpeningBrowser browser;
    CNPRootClientBrowser* root = Open(browser);
    ASSERT_NE(root, nullptr);
    CNValue result;

    Call none({});
    EXPECT_EQ(Run(*root, u"TestFirst", none, result), 1);
    EXPECT_EQ(result.GetBool(), 1);

    Call strLen({T(u"abcd")});  // only the common built-ins know it
    EXPECT_EQ(Run(*root, u"StrLen", strLen, result), 1);
    EXPECT_EQ(result.GetNumber(), 4.0);

    Call child({N(0)});  // a method of every panel object
    EXPECT_EQ(Run(*root, u"GetChildObj", child, result), 1);

    Call lower({T(u"s"), T(u"k")});
    EXPECT_EQ(Run(*root, u"clearconfig", lower, result), 0);
    Call unknown({});
    EXPECT_EQ(Run(*root, u"NoSuchMethod", unknown, result), 0);

    Call translate({T(u"hello")});
    EXPECT_EQ(Run(*root, u"L", translate, result), 1);
    EXPECT_EQ(result.GetText().ToUtf8(), "hello");
}

TEST_F(RootMethods, RootMethodTellsItsNamesRefusedFromNamesOfOthers) {
    OpeningBrowser browser;
    CNPRootClientBrowser* root = Open(browser);
    ASSERT_NE(root, nullptr);
    using browser::RootAnswer;
    struct Case {
        const char16_t* name;
        size_t count;
        RootAnswer answer;
    };
    // One of each family with too few arguments; common built-ins and other spellings are not the root's.
    const Case cases[] = {
        {u"TestFirst", 0, RootAnswer::Handled},      {u"L", 1, RootAnswer::Handled},
        {u"GetZoomInRatio", 0, RootAnswer::Handled}, {u"GetLastError", 0, RootAnswer::Handled},
        {u"OpenForm", 0, RootAnswer::Declined},      {u"SendMail", 0, RootAnswer::Declined},
        {u"MAPGET", 1, RootAnswer::Declined},        {u"GetKeyState", 0, RootAnswer::Declined},
        {u"StrLen", 1, RootAnswer::NotMine},         {u"clearconfig", 2, RootAnswer::NotMine},
        {u"NoSuchMethod", 0, RootAnswer::NotMine},
    };
    for (const Case& c : cases) {
        Call call(std::vector<CNValue>(c.count, T(u"x")));
        CNValue result;
        EXPECT_EQ(root->CallRootMethod(c.name, call.List(), result), c.answer)
            << platform::String(c.name).ToUtf8() << c.count;
    }
}

TEST_F(RootMethods, GuardedMethodShowsTheLoginMessageAndGivesFalseUntilTheFlagIsCleared) {
    // The message in the user's language.
    {
        testsupport::ScopedEnv all("LC_ALL", "ja_JP.UTF-8");
        OpeningBrowser browser;
        CNPRootClientBrowser* root = Open(browser);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->RequireServerLogin(u"SaveTextFile"));
        ASSERT_EQ(browser.dialogs.size(), 1u);
        EXPECT_EQ(
            browser.dialogs[0].text,
            "[SaveTextFile] メソッドを呼び出せません。メソッドを呼び出すためにはサーバにログインする必要があります。");
    }
    testsupport::ScopedEnv all("LC_ALL", "en_US.UTF-8");
    OpeningBrowser browser;
    CNPRootClientBrowser* root = Open(browser);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->IsServerLoginRequired());
    CNValue result;
    Call post({T(u"http://127.0.0.1:1/"), T(u"")});
    EXPECT_EQ(Run(*root, u"HTTPPost", post, result), 1);
    EXPECT_EQ(result.GetBool(), 0);
    ASSERT_EQ(browser.dialogs.size(), 1u);
    EXPECT_EQ(browser.dialogs[0].form, "RCMsg");
    EXPECT_EQ(browser.dialogs[0].text, "Can't call [HTTPPost] method. Browser should login server to call the method.");

    root->SetServerLoginRequired(false);
    EXPECT_TRUE(root->RequireServerLogin(u"HTTPPost"));
    EXPECT_EQ(browser.dialogs.size(), 1u);
}

TEST_F(RootMethods, FormsOpenInTheCurrentViewAndTheHistoryReadsNewestFirst) {
    OpeningBrowser browser;
    CNPRootClientBrowser* root = Open(browser);
    ASSERT_NE(root, nullptr);
    CNValue result;

    Call tooFew({});
    EXPECT_EQ(Run(*root, u"OpenForm", tooFew, result), 0);

    Call single({T(u"MainView")});
    EXPECT_EQ(Run(*root, u"IsHavePrevForm", single, result), 1);
    EXPECT_EQ(result.GetBool(), 0) << "one history entry has no previous form";

    for (const char16_t* form : {u"Other", u"Third"}) {
        Call open({T(form), T(u"")});
        EXPECT_EQ(Run(*root, u"OpenForm", open, result), 1);
        EXPECT_EQ(result.GetBool(), 1);
        openingtest::ShownForm(browser);
    }

    Call current({T(u"MainView")});
    EXPECT_EQ(Run(*root, u"GetCurrentForm", current, result), 1);
    EXPECT_EQ(result.GetText().ToUtf8(), "Third");

    Call count({T(u"")});  // empty: the main view
    EXPECT_EQ(Run(*root, u"GetPrevFormCount", count, result), 1);
    EXPECT_EQ(result.GetNumber(), 3.0);

    Call newest({T(u"MainView"), N(0), CNValue()});
    EXPECT_EQ(Run(*root, u"GetPrevForm", newest, result), 1);
    EXPECT_EQ(result.GetText().ToUtf8(), "Third");
    EXPECT_EQ(newest.Arg(2).GetText().ToUtf8(), "Third");
    Call beyond({T(u"MainView"), N(3)});
    EXPECT_EQ(Run(*root, u"GetPrevForm", beyond, result), 1);
    EXPECT_EQ(result.GetText().ToUtf8(), "");
    Call all({T(u"MainView")});
    EXPECT_EQ(Run(*root, u"GetPrevForm", all, result), 1);
    ASSERT_EQ(result.GetElementCount(), 3u);
    EXPECT_EQ(result.GetText(0).ToUtf8(), "Main");
    EXPECT_EQ(result.GetText(2).ToUtf8(), "Third");

    Call back({T(u"MainView")});
    EXPECT_EQ(Run(*root, u"OpenPrevForm", back, result), 1);
    EXPECT_EQ(result.GetBool(), 1);
    EXPECT_EQ(openingtest::ShownForm(browser), "Other");
    Call next({T(u"MainView")});
    EXPECT_EQ(Run(*root, u"IsHaveNextForm", next, result), 1);
    EXPECT_EQ(result.GetBool(), 1);

    Call clear({T(u"MainView")});
    EXPECT_EQ(Run(*root, u"ClearFormHistory", clear, result), 1);
    Call after({T(u"MainView")});
    EXPECT_EQ(Run(*root, u"GetNextFormCount", after, result), 1);
    EXPECT_EQ(result.GetNumber(), 0.0);

    Call missing({T(u"NoView"), T(u"Other")});
    EXPECT_EQ(Run(*root, u"OpenViewForm", missing, result), 1);
    EXPECT_EQ(result.GetBool(), 0);
    Call basedOnly({T(u"MainView"), T(u""), T(u"Other")});
    EXPECT_EQ(Run(*root, u"OpenViewForm", basedOnly, result), 1);
    EXPECT_EQ(result.GetBool(), 1);
    EXPECT_EQ(openingtest::ShownForm(browser), "Other");
    Call based({T(u"MainView")});
    EXPECT_EQ(Run(*root, u"GetCurrentBasedForm", based, result), 1);
    EXPECT_EQ(result.GetText().ToUtf8(), "Other");

    // The open forms are the root's children.
    Call openChild({T(u"a_b")});
    EXPECT_EQ(Run(*root, u"OpenForm", openChild, result), 1);
    openingtest::ShownForm(browser);
    Call dotted({T(u"a.b")});
    EXPECT_EQ(Run(*root, u"GetForm", dotted, result), 1);
    ASSERT_NE(result.GetObject(), nullptr);
    Call absent({T(u"zz")});
    EXPECT_EQ(Run(*root, u"GetForm", absent, result), 1);
    EXPECT_EQ(result.GetObject(), nullptr);
}

TEST_F(RootMethods, ZoomStretchAndMouseModes) {
    OpeningBrowser browser;
    CNPRootClientBrowser* root = Open(browser);
    ASSERT_NE(root, nullptr);
    CNValue result;

    Call ratio({N(0.5)});
    EXPECT_EQ(Run(*root, u"SetZoomInRatio", ratio, result), 1);
    Call get({});
    EXPECT_EQ(Run(*root, u"GetZoomInRatio", get, result), 1);
    EXPECT_EQ(result.GetNumber(), 1.0);

    Call zoom({T(u"MainView")});
    EXPECT_EQ(Run(*root, u"GetZoom", zoom, result), 1);
    EXPECT_EQ(result.GetNumber(), 1.0) << "never zoomed";
    Call byDefault({T(u"")});  // the zoom methods search by name only
    EXPECT_EQ(Run(*root, u"GetZoom", byDefault, result), 1);
    EXPECT_EQ(result.GetBool(), 0);
    Call stretchTooFew({T(u"MainView")});
    EXPECT_EQ(Run(*root, u"SetStretch", stretchTooFew, result), 0);
    Call stretch({T(u"MainView"), T(u"STRETCH_KEEPRATE")});
    EXPECT_EQ(Run(*root, u"SetStretch", stretch, result), 1);
    EXPECT_EQ(browser.GetMainView()->GetStretchMode(), 2);

    const std::pair<const char16_t*, int32_t> modes[] = {{u"StartMouseSelection", 3}, {u"StopMouseSelection", 0}};
    for (const auto& [name, mode] : modes) {
        Call call({});
        EXPECT_EQ(Run(*root, name, call, result), 1);
        EXPECT_EQ(browser.GetMouseMode(), mode);
    }
    Call on({B(true)});
    EXPECT_EQ(Run(*root, u"ZoomIn", on, result), 1);
    EXPECT_EQ(browser.GetMouseMode(), 1);
    Call noArg({});
    EXPECT_EQ(Run(*root, u"ZoomIn", noArg, result), 0);

    Call active({B(false)});
    EXPECT_EQ(Run(*root, u"GetActiveViewName", active, result), 1);
    EXPECT_EQ(result.GetText().ToUtf8(), "MainView");
}

TEST_F(RootMethods, LoginAndServerMethodsPassTheirArgumentsAndFailWithoutAServer) {
    OpeningBrowser browser;
    CNPRootClientBrowser* root = Open(browser, "PSLoginUser=\"operator\"");
    ASSERT_NE(root, nullptr);
    CNValue result;

    // The real stub, not logged in: remote calls fail, counts are checked first.
    Call isLogin({});
    EXPECT_EQ(Run(*root, u"IsLogin", isLogin, result), 1);
    EXPECT_EQ(result.GetBool(), 0);
    Call time({CNValue()});
    EXPECT_EQ(Run(*root, u"GetServerTime", time, result), 1);
    EXPECT_EQ(result.GetBool(), 0);
    Call sendTwo({T(u"a"), T(u"b")});
    EXPECT_EQ(Run(*root, u"SendFile", sendTwo, result), 0);
    Call noTime({T(u"TIME")});
    EXPECT_EQ(Run(*root, u"SetServerTime", noTime, result), 1);
    EXPECT_EQ(result.GetBool(), 0);

    CNPLoginServer* real = browser.GetLoginServer();
    auto* stub = new RecordingStub();
    browser.SetLoginServer(stub);
    stub->users = {{"op", 3}, {"admin", 9}};

    Call counter({T(u"pump")});
    EXPECT_EQ(Run(*root, u"AddServerReferenceCounter", counter, result), 1);
    EXPECT_EQ(result.GetBool(), 1);
    Call emptyName({T(u"")});
    EXPECT_EQ(Run(*root, u"AddServerReferenceCounter", emptyName, result), 1);
    EXPECT_EQ(result.GetBool(), 0);
    Call password({T(u""), T(u"secret")});
    EXPECT_EQ(Run(*root, u"SetLoginPassword", password, result), 1);
    Call del({T(u"op")});
    EXPECT_EQ(Run(*root, u"DelLoginUser", del, result), 1);
    EXPECT_EQ(stub->calls, (std::vector<std::string>{"pump:1", "operator/secret", "op/"}));

    Call users({CNValue()});
    EXPECT_EQ(Run(*root, u"GetLoginUser", users, result), 1);
    EXPECT_EQ(result.GetBool(), 1);
    ASSERT_EQ(users.Arg(0).GetElementCount(), 6u);
    EXPECT_EQ(users.Arg(0).GetText(3).ToUtf8(), "admin");
    EXPECT_EQ(users.Arg(0).GetNumber(4), 9.0);
    stub->users.clear();
    Call noUsers({N(5)});
    EXPECT_EQ(Run(*root, u"GetLoginUser", noUsers, result), 1);
    EXPECT_EQ(result.GetBool(), 1);
    EXPECT_TRUE(noUsers.Arg(0).IsEmpty());

    // The guard lets the call through once logged in.
    stub->loggedIn = true;
    EXPECT_TRUE(root->RequireServerLogin(u"HTTPPost"));

    browser.SetLoginServer(real);
    stub->Delete();
}

}  // namespace
