// Global functions (::Name) and object methods called from a script of a real project under the
// run-time root: a call site asks its object by name the first time and by the key it kept
// afterwards, so every round of a loop and every later run of the function must give what the
// first call gave: the results, the root's own names before the common built-ins, the reports of
// a declined call (argument count) with their line, and a site whose object changes between the
// root and another object.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/startup_sequence.h"
#include "browser/root/root_client_browser.h"
#include "builtins/builtin_dispatch.h"
#include "builtins/startup_steps.h"
#include "core/object.h"
#include "core/object_class_registrations.h"
#include "objects/objects_test_support.h"
#include "objects/panel_object.h"
#include "objects/startup_steps.h"
#include "platform/string.h"
#include "platform/xml_dom.h"
#include "project/project.h"
#include "project/startup_steps.h"
#include "script/expression_executer.h"
#include "script/loop_part_in_place.h"
#include "script/number_loop.h"
#include "script/script_engine.h"
#include "util/startup_steps.h"

namespace {

class CollectingSink final : public script::ErrorSink {
public:
    void ShowError(std::u16string_view title, std::u16string_view text) override {
        m_text += platform::Utf16ToUtf8(title) + ": " + platform::Utf16ToUtf8(text) + "\n";
    }
    std::string m_text;
};

std::string XmlAttribute(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '"') {
            out += "&quot;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '\n') {
            out += "&#10;";
        } else {
            out += c;
        }
    }
    return out;
}

// The project "Main" form with the script and a group "G" in it, loaded under a run-time root.
class KeyedCalls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_sequence = new base::StartupSequence();
        util::AddStartupSteps(*s_sequence);
        core::AddStartupSteps(*s_sequence);
        objects::AddStartupSteps(*s_sequence);
        project::AddStartupSteps(*s_sequence);
        builtins::AddStartupSteps(*s_sequence);
        s_ran = s_sequence->Run();
    }
    static void TearDownTestSuite() {
        s_sequence->Shutdown();
        delete s_sequence;
        s_sequence = nullptr;
    }
    void TearDown() override {
        if (!m_engine) return;
        m_view.engine = nullptr;
        m_engine->Terminate();
        m_root->Release();
    }

    // Runs check in each look-up mode, switched back and forth, ending in the default ones; check
    // is told the mode ("heads compiled" as 1 and 0).
    template <typename Check>
    static void InEveryLookUpMode(Check check) {
        for (const bool heads : {true, false, true}) {
            CExpressionExecuter::SetLookedUpHeadsEnabled(heads);
            for (const bool compiled : {true, false, true}) {
                CExpressionExecuter::SetCompiledFormEnabled(compiled);
                check(std::to_string(heads) + std::to_string(compiled));
            }
        }
    }

    // siblings: the XML of the form's children after the group.
    void Load(const std::string& script, const std::string& groupScript = "", const std::string& siblings = "") {
        ASSERT_TRUE(s_ran);
        const std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROJECT>\n<FORMROOT Name=\"p\"/>\n"
            "<OBJ clid=\"Form\" Name=\"Main\" Left=\"0\" Top=\"0\" Width=\"400\" Height=\"300\" Event=\"" +
            XmlAttribute(script) +
            "\">\n<OBJ clid=\"Group\" Name=\"G\" Left=\"10\" Top=\"20\" Width=\"30\" Height=\"40\" Event=\"" +
            XmlAttribute(groupScript) + "\"/>\n" + siblings +
            "</OBJ>\n"
            "</PROJECT>\n";
        // The process's own file: runs of the same test at once (other build folders) must not
        // write or remove each other's.
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           (std::string("keyed_calls_") + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml");
        std::ofstream(file, std::ios::binary) << xml;
        m_engine = CreateScriptEngine();
        m_engine->SetErrorSink(&m_sink);
        m_view.engine = m_engine;
        auto* root = new CNPRootClientBrowser();
        root->SetServerLoginRequired(false);
        m_root = root;
        CNPObject::FromObject(m_root)->AttachToView(nullptr, &m_view, false);
        m_engine->Initialize(m_root, 0);
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(file.string()));
        std::filesystem::remove(file);
        CNPProject project;
        const platform::XmlNode top = doc.DocumentElement();
        project.LoadObjectAttributes(0, top.ChildElement(u"FORMROOT"), m_root, nullptr);
        const platform::XmlNodeList nodes = top.ChildNodes();
        for (size_t i = 0; i < nodes.Length(); ++i) {
            const platform::XmlNode node = nodes.Item(i);
            if (CNObject* form = project.LoadObjectFromNode(0, node, m_root, nullptr, &m_view, nullptr, nullptr)) {
                project.LoadObjectChildren(0, node, form, nullptr, &m_view);
                m_main = form;
            }
        }
        ASSERT_NE(m_main, nullptr);
        ASSERT_EQ(m_sink.m_text, "");
    }
    // The function's result as text ("failed" when the call failed) and the reports it made.
    std::string Run(const char16_t* function) {
        CNValue::ArgumentList none;
        CNValue result;
        const bool ok = m_engine->CallEventWithResult(m_main, function, none, result);
        std::string out = ok ? platform::Utf16ToUtf8(result.GetText(0).view()) : std::string("failed");
        out += "|" + m_sink.m_text;
        m_sink.m_text.clear();
        return out;
    }

    // Run of a function that takes one number.
    std::string RunWith(const char16_t* function, double number) {
        CNValue argument(number);
        CNValue::ArgumentList list{&argument};
        CNValue result;
        const bool ok = m_engine->CallEventWithResult(m_main, function, list, result);
        std::string out = ok ? platform::Utf16ToUtf8(result.GetText(0).view()) : std::string("failed");
        out += "|" + m_sink.m_text;
        m_sink.m_text.clear();
        return out;
    }
    // Each function run twice (their sites pass in the first run), then Deep(n) for n from
    // firstDepth up to 201: deep enough to meet the nesting limit, each level failing from there on.
    template <size_t N>
    std::string RunTwiceThenDeep(const char16_t* const (&functions)[N], int firstDepth) {
        std::string out;
        for (int run = 0; run < 2; ++run) {
            for (const char16_t* function : functions) out += Run(function) + "\n";
        }
        for (int depth = firstDepth; depth < 202; ++depth) out += RunWith(u"Deep", depth) + "\n";
        return out;
    }
    // RunTwiceThenDeep with program calls and direct calls off, then after a reload in each of
    // the four modes, which must give the same; the first run's text, for the test's own checks.
    template <size_t N>
    std::string RunInEveryCallMode(const std::string& script, const char16_t* const (&functions)[N], int firstDepth) {
        struct Modes {
            ~Modes() { Set(true, true); }
            static void Set(bool programCalls, bool direct) {
                CExpressionExecuter::SetProgramCallsEnabled(programCalls);
                CExpressionExecuter::SetDirectCallsEnabled(direct);
            }
        } restore;
        Modes::Set(false, false);
        Load(script);
        const std::string expected = RunTwiceThenDeep(functions, firstDepth);
        for (const bool programCalls : {false, true}) {
            for (const bool direct : {false, true}) {
                Modes::Set(programCalls, direct);
                Reload(script);
                EXPECT_EQ(RunTwiceThenDeep(functions, firstDepth), expected) << programCalls << direct;
            }
        }
        return expected;
    }
    // Load once more, in a project of its own.
    void Reload(const std::string& script, const std::string& groupScript = "", const std::string& siblings = "") {
        TearDown();
        m_engine = nullptr;
        m_main = nullptr;
        Load(script, groupScript, siblings);
    }

    static inline base::StartupSequence* s_sequence = nullptr;
    static inline bool s_ran = false;
    CNScriptImpl* m_engine = nullptr;
    CNObject* m_root = nullptr;
    CNObject* m_main = nullptr;
    objects_test::FakeView m_view;
    CollectingSink m_sink;
};

// Each function joins what one site gives in every round of a loop; the first round asks by
// name, the others by the kept key.
TEST_F(KeyedCalls, EveryRoundOfASiteGivesWhatItsFirstCallGave) {
    struct Case {
        const char16_t* function;
        const char* expected;
    };
    const Case cases[] = {
        {u"Remainder", "2;2;2;|"},   {u"Aliases", "3.14=3.14;3.14=3.14;3.14=3.14;|"},
        {u"Texts", "4bc;4bc;4bc;|"}, {u"RootOwnName", "x;x;x;|"},
        {u"Changing", "1;1;0;|"},    {u"ByName", "17,400;17,400;17,400;|"},
    };
    Load(
        "function Remainder() { var s = \"\"; for (var i = 0; i < 3; i++) s = s + ::CStr(::GetRemainder(17, 5)) + "
        "\";\"; return s; }\n"
        "function Aliases() { var s = \"\"; for (var i = 0; i < 3; i++) s = s + ::NS(3.14159, 2) + \"=\" + "
        "::CNumStr(3.14159, 2) + \";\"; return s; }\n"
        "function Texts() { var s = \"\"; for (var i = 0; i < 3; i++) s = s + ::CStr(::StrLen(\"abcd\")) + "
        "::MidStr(\"abcd\", 1, 2) + \";\"; return s; }\n"
        "function RootOwnName() { var s = \"\"; for (var i = 0; i < 3; i++) s = s + ::L(\"x\") + \";\"; return s; "
        "}\n"
        // One site over the root (one form), then over the group (no children).
        "function Changing() { var s = \"\"; var o = root; for (var i = 0; i < 3; i++) { if (i == 2) o = G; "
        "s = s + ::CStr(o.GetChildObjCount()) + \";\"; } return s; }\n"
        // Object methods of a group and of the form itself.
        "function ByName() { var s = \"\"; var v = 0; var w = 0; for (var i = 0; i < 3; i++) { "
        "G.SetProperty(\"Left\", 17); G.GetProperty(\"Left\", v); this.GetProperty(\"Width\", w); "
        "s = s + ::CStr(v) + \",\" + ::CStr(w) + \";\"; } return s; }\n");
    for (const Case& c : cases) EXPECT_EQ(Run(c.function), c.expected) << platform::Utf16ToUtf8(c.function);
    // The same functions again: the sites hold their keys from the first run.
    for (const Case& c : cases) EXPECT_EQ(Run(c.function), c.expected) << platform::Utf16ToUtf8(c.function);
}

// The places read through every kind of property site (an operand, a call's argument, a
// read-modify-write, a compound assignment, a step, a sibling's through a chained name) give
// what the get by name gives, in every round and in a later run; a set of the value a property
// already has still acts (the group's switch event runs for each).
TEST_F(KeyedCalls, PlacesThroughEverySiteAreWhatTheGetByNameGives) {
    Load(
        "function Places() { var s = \"\"; var v = 0; var w = 0;\n"
        "  for (var i = 0; i < 3; i++) { G.Left = G.Left + 3; G.Top += 2; G.Width++; this.Height = this.Height - 1;\n"
        "    G.GetProperty(\"CenterX\", v); this.GetProperty(\"Height\", w);\n"
        "    s = s + ::CStr(G.Left) + \",\" + ::CStr(G.Top + G.Width) + \",\" + ::CStr(G.CenterX - v) + \",\" +\n"
        "      ::CStr(this.Height - w) + \",\" + ::CStr(G.Chained()) + \";\"; }\n"
        "  return s; }\n",
        "var changed = 0;\nfunction OnSwitchChanged(on) { changed = changed + 1; }\n"
        "function Chained() { this.SwitchValue = this.SwitchValue;\n"
        "  return parent.G.Left - this.Left + parent.G.CenterY + changed; }\n");
    EXPECT_EQ(Run(u"Places"), "13,53,0,0,43;16,56,0,0,46;19,59,0,0,49;|");
    EXPECT_EQ(Run(u"Places"), "22,62,0,0,52;25,65,0,0,55;28,68,0,0,58;|");
}

// Places set through a site's key from numbers past 32 bits, fractions, texts and a bool, on a
// group and on the form (another class chain, whose position the setter leaves as it is): each set
// keeps the edges the rectangle's own conversions give (toward zero, a position outside 32 bits
// as 0, an edge outside it clamped, a half toward zero), and every round and run gives the same.
TEST_F(KeyedCalls, PlacesSetFromEveryKindOfValueKeepTheRectanglesEdges) {
    Load(
        "function Edges() { var all = \"\";\n"
        "  for (var i = 0; i < 3; i++) { var s = \"\";\n"
        "    G.Left = 10; G.Top = 20; G.Width = 30; G.Height = 40; this.Width = 400; this.Height = 300;\n"
        "    G.Left = 7; s = s + ::CStr(G.Left) + \",\" + ::CStr(G.Width) + \";\";\n"
        "    G.Left = 30000 * 1000000; s = s + ::CStr(G.Left) + \",\" + ::CStr(G.Width) + \";\";\n"
        "    G.Left = -5.9; s = s + ::CStr(G.Left) + \",\" + ::CStr(G.Width) + \";\";\n"
        "    G.CenterX = 0.5; s = s + ::CStr(G.Left) + \",\" + ::CStr(G.CenterX) + \";\";\n"
        "    G.Width = \"12.5\"; s = s + ::CStr(G.Width) + \",\" + ::CStr(G.CenterX) + \";\";\n"
        "    G.Top = 2147483647.5; s = s + ::CStr(G.Top) + \",\" + ::CStr(G.Height) + \";\";\n"
        "    G.Top = \"5\"; s = s + ::CStr(G.Top) + \",\" + ::CStr(G.Height) + \";\";\n"
        "    G.Height = -1000000 * 1000000; s = s + ::CStr(G.Height) + \";\";\n"
        "    G.CenterY = \"abc\"; s = s + ::CStr(G.Top) + \",\" + ::CStr(G.CenterY) + \",\" + ::CStr(G.Height) + "
        "\";\";\n"
        "    G.CenterY = 100; s = s + ::CStr(G.Top) + \",\" + ::CStr(G.Height) + \";\";\n"
        "    G.Height = (2 > 1); s = s + ::CStr(G.Height) + \"/\";\n"
        "    this.Left = 7; s = s + ::CStr(this.Left) + \",\" + ::CStr(this.Width) + \";\";\n"
        "    this.Width = 1000000 * 1000000; s = s + ::CStr(this.Width) + \",\" + ::CStr(this.CenterX) + \";\";\n"
        "    this.Width = \"12\"; s = s + ::CStr(this.Width) + \";\";\n"
        "    this.CenterX = 0.5; s = s + ::CStr(this.Left) + \",\" + ::CStr(this.CenterX) + \";\";\n"
        "    this.Height = -1000000 * 1000000; s = s + ::CStr(this.Height) + \";\";\n"
        "    this.Top = 5; s = s + ::CStr(this.Top) + \",\" + ::CStr(this.Height) + \";\";\n"
        "    this.Height = (2 > 1); s = s + ::CStr(this.Height) + \"|\";\n"
        "    all = all + s; }\n"
        "  return all; }\n");
    const std::string round =
        "7,30;0,30;-5,30;-14,1;13,-8;0,40;5,40;-2147483653;1073741826,0,-2147483653;1073741926,-2147483653;1/"
        "0,400;2147483647,1073741823;12;0,6;-2147483648;0,-2147483648;1|";
    EXPECT_EQ(Run(u"Edges"), round + round + round + "|");
    EXPECT_EQ(Run(u"Edges"), round + round + round + "|");
}

// Places set from numbers by every statement the compiled form runs in rounds of its own ("t = t
// op constant", a number program's "=", a compound assignment, a step) on a group, a group whose
// child follows its size, a form inside a group whose resize handler counts, the form itself and
// through names of a child's child, from numbers cut toward zero and past 32 bits: the places
// read back, the child's, the handler's count and the view's repaint marks are what the tree
// gives, in the view's run mode and in its design mode.
TEST_F(KeyedCalls, PlacesSetFromNumbersGiveWhatTheTreeGives) {
    const std::string script =
        "function Rect(o) { return ::CStr(o.Left) + \",\" + ::CStr(o.Top) + \",\" + ::CStr(o.Width) + \",\" +\n"
        "  ::CStr(o.Height) + \",\" + ::CStr(o.CenterX) + \",\" + ::CStr(o.CenterY) + \";\"; }\n"
        "function All() { return Rect(G) + Rect(H) + Rect(H.K) + Rect(M.F) + ::CStr(M.F.resized) +\n"
        "  Rect(this) + \"/\"; }\n"
        "function Sets(o, k) { var s = \"\";\n"
        "  for (var i = 0; i < 3; i++) {\n"
        "    o.Left = o.Left + 3; o.Top = o.Top - 2.5; o.Width = o.Width * 2; s = s + All();\n"
        "    o.Height = o.Width * k + i; o.CenterX = k * 0.5 - i; o.CenterY = o.Left + k; s = s + All();\n"
        "    o.Left += k * 1000000000; o.Top -= k; o.Width++; o.Height--; s = s + All();\n"
        "    o.Width = o.Width; o.Left = -o.Left * 3000000000; o.Top = o.Top / 3; o.Height = 40 + i; o.Width = 30;\n"
        "    s = s + All(); }\n"
        "  return s; }\n"
        "function Chained(k) { var s = \"\";\n"
        "  for (var i = 0; i < 3; i++) { H.K.Left = H.K.Left * 2 + k; H.K.Width = k * 3.5 + i; M.F.Top = i - k * 0.5;\n"
        "    M.F.Height = M.F.Height * 3 + i; s = s + All(); }\n"
        "  return s; }\n"
        "function Run() { var s = \"\";\n"
        "  for (var k = 1; k < 3; k++) s = s + Sets(G, k) + Sets(H, k) + Sets(M.F, k) + Sets(this, k) + Chained(k);\n"
        "  return s; }\n";
    const std::string siblings =
        "<OBJ clid=\"Group\" Name=\"H\" Left=\"50\" Top=\"50\" Width=\"40\" Height=\"40\">\n"
        "<OBJ clid=\"Group\" Name=\"K\" Left=\"10\" Top=\"10\" Width=\"20\" Height=\"20\"/>\n</OBJ>\n"
        "<OBJ clid=\"Group\" Name=\"M\" Left=\"100\" Top=\"100\" Width=\"100\" Height=\"80\">\n"
        "<OBJ clid=\"Form\" Name=\"F\" Left=\"0\" Top=\"0\" Width=\"100\" Height=\"80\" Event=\"" +
        XmlAttribute("var resized = 0;\nfunction OnResize() { resized = resized + 1; }\n") + "\"/>\n</OBJ>\n";
    struct Restore {
        ~Restore() { CExpressionExecuter::SetPropertyProgramEnabled(true); }
    } restore;
    for (const bool design : {false, true}) {
        std::string runs[2];
        for (const bool program : {false, true}) {
            CExpressionExecuter::SetPropertyProgramEnabled(program);
            m_view.designMode = design;
            Reload(script, "", siblings);
            m_view.dirtyMarks.clear();
            for (int run = 0; run < 2; ++run) runs[program] += Run(u"Run") + "\n";
            runs[program] += "marks " + std::to_string(m_view.dirtyMarks.size());
        }
        EXPECT_EQ(runs[1], runs[0]) << design;
        // Every set answered and repainted: no report, and one mark at least for each.
        EXPECT_EQ(runs[0].find("failed"), std::string::npos) << runs[0].substr(0, 400);
        EXPECT_EQ(runs[0].find("|\n"), runs[0].find('|')) << runs[0].substr(0, 400);
        EXPECT_GE(m_view.dirtyMarks.size(), 2u * 2 * 4 * 3 * 14) << design;
    }
    m_view.designMode = false;
}

// A script's set of a place on a group repaints it once, whichever site sets it (a property site,
// SetProperty by its kept key): the view gets one mark and the group waits for its paint, in every
// round and look-up mode. A group's new width scales its children; a move leaves them as they are.
TEST_F(KeyedCalls, APlaceSetRepaintsItsGroupOnce) {
    Load(
        "function Kid() { return ::CStr(H.K.Left) + \",\" + ::CStr(H.K.Width) + \",\" + ::CStr(H.Width); }\n"
        "function MoveG() { G.Left = G.Left + 3; }\n"
        "function WidenG() { G.Width = G.Width * 2; }\n"
        "function LowerG() { G.SetProperty(\"Top\", G.Top + 1); }\n"
        "function MoveH() { H.Left = H.Left + 3; }\n"
        "function WidenH() { H.Width = H.Width * 2; }\n"
        "function LowerH() { H.SetProperty(\"Top\", H.Top + 1); }\n",
        "",
        "<OBJ clid=\"Group\" Name=\"H\" Left=\"50\" Top=\"50\" Width=\"40\" Height=\"40\">\n"
        "<OBJ clid=\"Group\" Name=\"K\" Left=\"10\" Top=\"10\" Width=\"20\" Height=\"20\"/>\n</OBJ>\n");
    InEveryLookUpMode([&](const std::string& mode) {
        for (const char16_t* name : {u"G", u"H"}) {
            CNPObject* group = CNPObject::FromObject(m_main->FindChild(name));
            ASSERT_NE(group, nullptr);
            for (const char16_t* set : {u"Move", u"Widen", u"Lower"}) {
                const std::u16string function = std::u16string(set) + name;
                for (int round = 0; round < 2; ++round) {
                    m_view.dirtyMarks.clear();
                    group->ClearPaintPending();
                    EXPECT_EQ(Run(function.c_str()), "T|");
                    EXPECT_EQ(m_view.dirtyMarks, std::vector<int32_t>{0}) << platform::Utf16ToUtf8(function) << mode;
                    EXPECT_TRUE(group->IsPaintPending()) << platform::Utf16ToUtf8(function) << mode;
                }
            }
        }
    });
    // H moved and lowered 2 x 9 times, its width doubled as often from 40: the child scaled along
    // with each new width and kept its place through the moves.
    EXPECT_EQ(Run(u"Kid"), "2621440,5242880,10485760|");
}

// A group's children follow every new size of it, whichever set makes it (a property site, a
// compound assignment through a variable, SetProperty by position, a place clamped at the end of
// 32 bits that narrows it), and no set that keeps its size (a move, a centre, the size it has)
// scales them; a group inside follows its own new size with its child. Every look-up mode, from
// a fresh load, gives the same.
TEST_F(KeyedCalls, AGroupsChildrenFollowItsSizeAndNotItsPlace) {
    const std::string script =
        "function Rect(o) { return ::CStr(o.Left) + \",\" + ::CStr(o.Top) + \",\" + ::CStr(o.Width) + \",\" +\n"
        "  ::CStr(o.Height) + \";\"; }\n"
        "function Kids() { return Rect(H) + Rect(H.K) + Rect(H.M) + Rect(H.M.N) + \"/\"; }\n"
        "function Sets() { var s = \"\"; var o = H;\n"
        "  H.Left = 70; H.Top += 5; s = s + Kids(); H.CenterX = 100; H.CenterY = 80; s = s + Kids();\n"
        "  H.Width = 80; s = s + Kids(); o.Height = o.Height * 2; s = s + Kids();\n"
        "  H.SetProperty(\"Width\", 40); H.SetProperty(\"Left\", 3); s = s + Kids();\n"
        "  H.Width = H.Width; H.Height += 0; o.Left = o.Left; s = s + Kids();\n"
        "  H.Left = 2147483640; s = s + Kids(); H.Left = 0; s = s + Kids();\n"
        "  H.SetProperty(\"Top\", 2147483600); s = s + Kids(); H.Top = 10; H.Height = 40; H.Width = 40;\n"
        "  return s + Kids(); }\n";
    const std::string siblings =
        "<OBJ clid=\"Group\" Name=\"H\" Left=\"50\" Top=\"50\" Width=\"40\" Height=\"40\">\n"
        "<OBJ clid=\"Group\" Name=\"K\" Left=\"10\" Top=\"10\" Width=\"20\" Height=\"20\"/>\n"
        "<OBJ clid=\"Group\" Name=\"M\" Left=\"0\" Top=\"20\" Width=\"40\" Height=\"20\">\n"
        "<OBJ clid=\"Group\" Name=\"N\" Left=\"20\" Top=\"0\" Width=\"20\" Height=\"10\"/>\n</OBJ>\n</OBJ>\n";
    // H, K, M and M.N after each step.
    const std::string expected =
        "70,55,40,40;10,10,20,20;0,20,40,20;20,0,20,10;/80,60,40,40;10,10,20,20;0,20,40,20;20,0,20,10;/"
        "80,60,80,40;20,10,40,20;0,20,80,20;40,0,40,10;/80,60,80,80;20,20,40,40;0,40,80,40;40,0,40,20;/"
        "3,60,40,80;10,20,20,40;0,40,40,40;20,0,20,20;/3,60,40,80;10,20,20,40;0,40,40,40;20,0,20,20;/"
        "2147483640,60,7,80;1,20,4,40;0,40,7,40;3,0,4,20;/0,60,7,80;1,20,4,40;0,40,7,40;3,0,4,20;/"
        "0,2147483600,7,47;1,11,4,24;0,23,7,24;3,0,4,11;/0,10,40,40;10,10,20,20;0,20,40,20;20,0,20,10;/|";
    InEveryLookUpMode([&](const std::string& mode) {
        Reload(script, "", siblings);
        EXPECT_EQ(Run(u"Sets"), expected) << mode;
    });
}

// Places read as numbers in one expression beside reads that stop the straight run of the
// expression (a text, a name the object lacks) and beside reads whose value is taken as it is (a
// plain assignment, a compound one, a set, a step): the expression goes on from the reads already
// made and gives, reports and sets what it gives without that run, in every round and mode.
TEST_F(KeyedCalls, PlacesReadAsNumbersGoOnAsTheReadsTheyStandFor) {
    Load(
        // A text is no number: the text "G" adds as 0, as every "+" of a number and a text does.
        "function Texts() { var s = 0; var t = 0; for (var i = 0; i < 2; i++) {\n"
        "  t = t + (G.Left + this.Top + G.Name); s = G.Left * 2 + this.Width - G.Height + G.Top; }\n"
        "  return s * 1000 + t; }\n"
        "function Kinds() { var s = 0; var r = \"\"; for (var i = 0; i < 2; i++) {\n"
        "  s = G.Left; s += G.Top * this.Width; G.Width = G.Left + this.Height - 250 + i; G.Top++;\n"
        "  r = r + ::CStr(s) + \",\" + ::CStr(G.Width) + \",\" + ::CStr(G.Top) + \";\"; }\n"
        "  G.Top = 20; G.Width = 30; return r; }\n"
        "function Missing() { var s = 0;\n"
        "  s = G.Left + this.Width + G.Top + G.Nope;\n"
        "  return s; }\n");
    const std::string missing = Run(u"Missing");
    EXPECT_EQ(missing.substr(0, 7), "failed|") << missing;
    EXPECT_NE(missing.find("Unable to Resolve Identifier G.Nope"), std::string::npos) << missing;
    EXPECT_NE(missing.find("Line : 9\n"), std::string::npos) << missing;
    for (const bool program : {true, false, true}) {
        CExpressionExecuter::SetPropertyProgramEnabled(program);
        InEveryLookUpMode([&](const std::string& mode) {
            const std::string at = mode + (program ? " program" : " tree");
            EXPECT_EQ(Run(u"Texts"), "400020|") << at;
            EXPECT_EQ(Run(u"Kinds"), "8010,60,21;8410,61,22;|") << at;
            EXPECT_EQ(Run(u"Missing"), missing) << at;
        });
    }
}

// Properties given to a built-in with a number form, in every round of a loop: places read as
// numbers, a divisor that makes the number form decline, a text, a property the object lacks, an
// object that changes between the group and the form, and a call that writes back through its
// property arguments. Each gives what the tree without its compiled form gives, sets included.
TEST_F(KeyedCalls, PropertyArgumentsOfNumberFormCallsAreTheReadsTheyStandFor) {
    const std::string script =
        "function Places() { var s = \"\"; var o = G; var t = 4;\n"
        "  for (var i = 0; i < 5; i++) { if (i == 3) o = this; if (i == 2) t = \"7\"; G.Top = 20 - i * 5;\n"
        "    var r = ::GetRemainder(G.Left + i, 4) + ::GetRemainder(this.Width, G.Top) * 10;\n"
        "    s = s + ::CStr(r) + \",\" + ::CStr(::GetRemainder(o.Width, G.Left)) + \",\" +\n"
        "      ::CStr(::GetRemainder(G.Name, 3)) + \",\" + ::CStr(::GetRemainder(G.Left, t)) + \";\"; G.Left = G.Left "
        "+ 1; }\n"
        "  G.Top = 20; G.Left = 10; return s; }\n"
        "function Simple() { var s = \"\"; var t = 7;\n"
        "  for (var i = 0; i < 6; i++) { if (i == 2) t = \"7\"; if (i == 3) t = 0; if (i == 4) t = G.Name;\n"
        "    if (i == 5) t = 7; G.Width = ::GetRemainder(G.Left, 4) + ::GetRemainder(this.Width, t) * 10;\n"
        "    G.Height = ::GetRemainder(G.Name, 3); s = s + ::CStr(G.Width) + \",\" + ::CStr(G.Height) + \";\"; }\n"
        "  G.Width = 30; G.Height = 40; return s; }\n"
        "function Lacks() { var s = 0; for (var i = 0; i < 3; i++) s = s + ::GetRemainder(G.Nope, 3);\n"
        "  return s; }\n"
        "function Writes() { var s = \"\"; for (var i = 0; i < 3; i++) { G.GetProperty(\"Width\", G.Height);\n"
        "    s = s + ::CStr(G.Height) + \",\" + ::CStr(::GetRemainder(G.Height, 7)) + \";\"; G.Width = G.Width + 1; }\n"
        "  G.Width = 30; G.Height = 40; return s; }\n";
    const char16_t* const functions[] = {u"Places", u"Simple", u"Lacks", u"Writes"};
    const auto runAll = [&]() {
        std::string out;
        for (int run = 0; run < 2; ++run) {
            for (const char16_t* function : functions) out += Run(function) + "\n";
        }
        return out;
    };
    // What the tree without its compiled form gives, from a project of its own.
    CExpressionExecuter::SetCompiledFormEnabled(false);
    Load(script);
    const std::string expected = runAll();
    CExpressionExecuter::SetCompiledFormEnabled(true);
    EXPECT_NE(expected.find("Unable to Resolve Identifier G.Nope"), std::string::npos) << expected;
    EXPECT_NE(expected.find("30,2;31,3;32,4;|"), std::string::npos) << expected;
    for (const bool heads : {true, false, true}) {
        CExpressionExecuter::SetLookedUpHeadsEnabled(heads);
        Reload(script);
        EXPECT_EQ(runAll(), expected) << heads;
    }
}

// A sibling's place through a chained name from the group's script while the form has no
// property of the middle name, then a custom property of that name (whose number has no place,
// so the read fails on its line), then none again: the form's own property answers first
// whenever it has one, in every look-up mode, as the look-up by name.
TEST_F(KeyedCalls, AChainedNameAsksItsHeadForTheMiddleWheneverItMayHaveIt) {
    Load(
        "function Plain() { this.SetProperty(\"Customize\", \"\"); return G.Chain(); }\n"
        "function Shadowed() { var s = Plain();\n"
        "  this.SetProperty(\"Customize\", \"G=[number]\"); return s + \"/\" + G.Chain(); }\n"
        // The same names read as operands.
        "function PlainSum() { this.SetProperty(\"Customize\", \"\"); return G.Sum(); }\n"
        "function ShadowedSum() { var s = PlainSum();\n"
        "  this.SetProperty(\"Customize\", \"G=[number]\"); return s + \"/\" + G.Sum(); }\n",
        "function Chain() { var s = \"\"; for (var i = 0; i < 2; i++) s = s + ::CStr(parent.G.Left) + \";\";\n"
        "  return s; }\n"
        "function Sum() { var s = 0; for (var i = 0; i < 2; i++) s = s + parent.G.Left * 2 + parent.G.Top;\n"
        "  return s; }\n");
    const std::string shadowed = Run(u"Shadowed");
    EXPECT_NE(shadowed.find("Unable to Resolve Identifier parent.G.Left"), std::string::npos) << shadowed;
    EXPECT_NE(shadowed.find("Name : Main\nLine : 3\n"), std::string::npos) << shadowed;
    const std::string shadowedSum = Run(u"ShadowedSum");
    EXPECT_NE(shadowedSum.find("Unable to Resolve Identifier parent.G.Left"), std::string::npos) << shadowedSum;
    EXPECT_NE(shadowedSum.find("Name : Main\nLine : 6\n"), std::string::npos) << shadowedSum;
    InEveryLookUpMode([&](const std::string& mode) {
        EXPECT_EQ(Run(u"Plain"), "10;10;|") << mode;
        EXPECT_EQ(Run(u"Shadowed"), shadowed) << mode;
        EXPECT_EQ(Run(u"Plain"), "10;10;|") << mode;
        EXPECT_EQ(Run(u"PlainSum"), "80|") << mode;
        EXPECT_EQ(Run(u"ShadowedSum"), shadowedSum) << mode;
        EXPECT_EQ(Run(u"PlainSum"), "80|") << mode;
    });
}

// Places of a sibling read and set through chained names in whole property statements from the
// group's script: sets, compound sets, a text among the reads, a name the object lacks after a
// chained read, and a custom property of the middle name on the form between runs (its number has
// no place, so the read fails on its line), then none again. Each run gives, sets and reports what
// it gives with the statements walked, in every look-up mode.
TEST_F(KeyedCalls, ChainedNamesInPropertyStatementsGoAsTheTreeGoes) {
    const std::string form =
        "function Plain() { this.SetProperty(\"Customize\", \"\"); return G.Places(); }\n"
        "function Shadowed() { var s = Plain();\n"
        "  this.SetProperty(\"Customize\", \"G=[number]\"); return s + \"/\" + G.Places(); }\n"
        "function Texts() { this.SetProperty(\"Customize\", \"\"); return G.Texts(); }\n"
        "function Missing() { this.SetProperty(\"Customize\", \"\"); return G.Missing(); }\n";
    const std::string group =
        "function Places() { var s = \"\"; for (var i = 0; i < 3; i++) {\n"
        "  parent.G.Width = parent.G.Top * 2 + ::GetRemainder(i, 7) - parent.G.Left;\n"
        "  parent.G.Height += parent.G.Width - i;\n"
        "  s = s + ::CStr(parent.G.Width) + \",\" + ::CStr(parent.G.Height) + \";\"; }\n"
        "  this.Width = 30; this.Height = 40; return s; }\n"
        "function Texts() { var t = 0; for (var i = 0; i < 2; i++) t = t + (parent.G.Left + parent.G.Name + "
        "this.Top);\n"
        "  return t; }\n"
        "function Missing() { var s = 0;\n"
        "  s = parent.G.Left * 2 + this.Width + parent.G.Top + this.Nope;\n"
        "  return s; }\n";
    CExpressionExecuter::SetPropertyProgramEnabled(false);
    Load(form, group);
    const std::string expected[] = {Run(u"Plain"), Run(u"Shadowed"), Run(u"Plain"), Run(u"Texts"), Run(u"Missing")};
    EXPECT_EQ(expected[0], "30,70;31,100;32,130;|");
    EXPECT_NE(expected[1].find("Unable to Resolve Identifier parent.G."), std::string::npos) << expected[1];
    EXPECT_NE(expected[1].find("Line : 2\n"), std::string::npos) << expected[1];
    EXPECT_EQ(expected[2], expected[0]);
    EXPECT_NE(expected[4].find("Unable to Resolve Identifier this.Nope"), std::string::npos) << expected[4];
    EXPECT_NE(expected[4].find("Line : 9\n"), std::string::npos) << expected[4];
    for (const bool program : {true, false, true}) {
        CExpressionExecuter::SetPropertyProgramEnabled(program);
        Reload(form, group);
        InEveryLookUpMode([&](const std::string& mode) {
            const std::string at = mode + (program ? " program" : " tree");
            EXPECT_EQ(Run(u"Plain"), expected[0]) << at;
            EXPECT_EQ(Run(u"Shadowed"), expected[1]) << at;
            EXPECT_EQ(Run(u"Plain"), expected[2]) << at;
            EXPECT_EQ(Run(u"Texts"), expected[3]) << at;
            EXPECT_EQ(Run(u"Missing"), expected[4]) << at;
        });
    }
}

// A sibling read and set through chained names from the group's script, in runs before and
// after the sibling is removed: the runs before give what the walked statements give, the one
// after fails on its line with the same report.
TEST_F(KeyedCalls, AChainedNameWhoseChildIsRemovedFailsAsTheTreeFails) {
    const std::string form =
        "function Places() { return G.Places(); }\n"
        "function Remove() { this.DelObj(\"K\"); return G.Places(); }\n";
    const std::string group =
        "function Places() { var s = \"\"; var v = 0; for (var i = 0; i < 3; i++) {\n"
        "  parent.K.Top = parent.K.Left * 2 + i; v = parent.K.Top - parent.K.Left; s = s + ::CStr(v) + \";\"; }\n"
        "  return s; }\n";
    const std::string sibling = "<OBJ clid=\"Group\" Name=\"K\" Left=\"5\" Top=\"6\" Width=\"7\" Height=\"8\"/>\n";
    CExpressionExecuter::SetPropertyProgramEnabled(false);
    Load(form, group, sibling);
    const std::string removed = (Run(u"Places"), Run(u"Remove"));
    EXPECT_EQ(removed.substr(0, 7), "failed|") << removed;
    EXPECT_NE(removed.find("Unable to Resolve Identifier parent.K."), std::string::npos) << removed;
    EXPECT_NE(removed.find("Line : 2\n"), std::string::npos) << removed;
    for (const bool program : {true, false, true}) {
        CExpressionExecuter::SetPropertyProgramEnabled(program);
        InEveryLookUpMode([&](const std::string& mode) {
            Reload(form, group, sibling);
            for (int run = 0; run < 2; ++run) EXPECT_EQ(Run(u"Places"), "5;6;7;|") << mode << program;
            EXPECT_EQ(Run(u"Remove"), removed) << mode << program;
        });
    }
}

// One SetProperty and one GetProperty site whose name argument changes from round to round (a
// common name, another, a name in the wrong case, a custom property before and after it is
// defined, a number), and a pair of sites whose object changes: each round gives what the call by
// name gives.
TEST_F(KeyedCalls, APropertyNameArgumentIsKeptOnlyForItsTextAndObject) {
    Load(
        "function Names() { var names[6]; names[0] = \"Left\"; names[1] = \"Top\"; names[2] = \"left\";\n"
        "  names[3] = \"Speed\"; names[4] = \"Speed\"; names[5] = 5; var s = \"\"; var v = 0;\n"
        "  for (var i = 0; i < 6; i++) { if (i == 4) G.SetProperty(\"Customize\", \"Speed=[number]\");\n"
        "    G.SetProperty(names[i], 40 + i); v = -1; G.GetProperty(names[i], v); s = s + ::CStr(v) + \";\"; }\n"
        "  return s; }\n"
        "function Objects() { var s = \"\"; var v = 0; var o = G;\n"
        "  for (var i = 0; i < 4; i++) { if (i == 2) o = this; o.SetProperty(\"Height\", 50 + i);\n"
        "    o.GetProperty(\"Height\", v); s = s + ::CStr(v) + \",\" + ::CStr(G.Height) + \";\"; }\n"
        "  return s; }\n");
    EXPECT_EQ(Run(u"Names"), "40;41;-1;-1;44;-1;|");
    EXPECT_EQ(Run(u"Objects"), "50,50;51,51;52,51;53,51;|");
    // Again: the sites start from what the first run kept; Speed is defined from the start now.
    EXPECT_EQ(Run(u"Names"), "40;41;-1;43;44;-1;|");
    EXPECT_EQ(Run(u"Objects"), "50,50;51,51;52,51;53,51;|");
}

// Constant names passed to SetProperty and GetProperty sites go to the method themselves, their
// keys kept for the object: a site whose object changes, a custom property defined between
// rounds, a name in the wrong case, the same name at two sites; and constants where a method
// writes its arguments (GetProperty, GetAbsoluteRect) are written in copies, so every round reads
// the constants it was written with. Each round gives what the calls through the list give.
TEST_F(KeyedCalls, ConstantArgumentsArePassedThemselvesWhereTheMethodOnlyReadsThem) {
    const std::string script =
        "function Constants() { var s = \"\"; var v = 0; var o = G;\n"
        "  for (var i = 0; i < 6; i++) { if (i == 2) o = this; if (i == 3) G.SetProperty(\"Customize\", "
        "\"Speed=[number]\");\n"
        "    if (i == 4) o = G; o.SetProperty(\"Speed\", 40 + i); v = -1; o.GetProperty(\"Speed\", v);\n"
        "    s = s + ::CStr(v) + \",\" + ::CStr(o.SetProperty(\"height\", 1)) + \",\"; o.SetProperty(\"Height\", 50 + "
        "i);\n"
        "    v = -1; G.GetProperty(\"Height\", v); s = s + ::CStr(v) + \",\"; o.GetProperty(\"Height\", v);\n"
        "    s = s + ::CStr(v) + \";\"; }\n"
        "  return s; }\n"
        "function Written() { var s = \"\"; for (var i = 0; i < 3; i++) { G.SetProperty(\"Left\", 10 + i);\n"
        "    s = s + ::CStr(G.GetProperty(\"Left\", \"x\")) + ::CStr(G.GetAbsoluteRect(\"a\", \"b\", 3, \"d\"))\n"
        "      + ::CStr(G.GetProperty(\"x\", \"Left\")) + \";\"; }\n"
        "  return s; }\n";
    // The second run finds Speed defined from the start.
    const char* const expected[] = {"-1,F,50,50;-1,F,51,51;-1,F,51,52;-1,F,51,53;44,F,54,54;45,F,55,55;|",
                                    "40,F,50,50;41,F,51,51;-1,F,51,52;-1,F,51,53;44,F,54,54;45,F,55,55;|",
                                    "TTF;TTF;TTF;|"};
    for (const bool positions : {true, false}) {
        // Off: every call takes the argument list.
        CExpressionExecuter::SetDirectCallsEnabled(positions);
        if (positions) {
            Load(script);
        } else {
            Reload(script);
        }
        EXPECT_EQ(Run(u"Constants"), expected[0]) << positions;
        EXPECT_EQ(Run(u"Constants"), expected[1]) << positions;
        for (int run = 0; run < 2; ++run) EXPECT_EQ(Run(u"Written"), expected[2]) << positions;
    }
    CExpressionExecuter::SetDirectCallsEnabled(true);
}

// A site runs a common method on its object itself once its checks pass; each round answers as
// the call through the list: arguments written back, results of every kind, an object changing
// between rounds, the form's own script function of a method's name (which wins), a call the
// method declines (on its line, each run), a child with and without a script object of its own,
// and a set whose event takes the object it runs on out of the tree.
TEST_F(KeyedCalls, CommonMethodsRunOnTheirObjectAnswerAsThroughTheList) {
    const std::string script =
        "function GetChildObjCount() { return 99; }\n"
        "function Methods() { var s = \"\"; var v = 0; var a = 0; var b = 0; var o = G;\n"
        "  for (var i = 0; i < 6; i++) { if (i == 2) o = this; if (i == 4) o = G;\n"
        "    o.SetProperty(\"Top\", 20 + i); v = -1; o.GetProperty(\"Top\", v); a = -1; b = -1; o.GetAbsoluteRect(a, "
        "b);\n"
        "    s = s + ::CStr(v) + \",\" + ::CStr(a) + \",\" + ::CStr(b) + \",\" + ::CStr(o.HitTest(a + 1, b + 1))\n"
        "      + \",\" + ::CStr(o.GetChildObjCount()) + \",\" + ::CStr(o.GetPropertyName()) + \",\"\n"
        "      + ::CStr(o.Intersect(G)) + \";\"; }\n"
        "  this.SetProperty(\"Top\", 0); return s; }\n"
        "function Declined() { var s = 0; for (var i = 0; i < 3; i++) s = s + G.GetChildObjCount();\n"
        "  s = s + G.HitTest(1, 2, 3);\n"
        "  return s; }\n"
        "function Ended() { var s = \"\"; for (var i = 0; i < 3; i++)\n"
        "  s = s + ::CStr(G.SetProperty(\"SwitchValue\", i == 1)) + \",\" + ::CStr(this.Width) + \";\";\n"
        "  return s + ::CStr(this.DelObj(\"G\")); }\n";
    // G at Top 20, 21, 24 and 25 (Left 10); the form, which stays where its view puts it, at 0 with
    // its own GetChildObjCount answering; the first property name; Intersect's first element.
    const std::string methods =
        "20,10,20,F,0,Name,10;21,10,21,F,0,Name,10;0,0,0,F,99,Name,10;0,0,0,F,99,Name,10;24,10,24,F,0,Name,10;"
        "25,10,25,F,0,Name,10;|";
    const std::string groups[] = {"", "function OnSwitchChanged(on) { parent.Width = 123; parent.DelObj(\"G\"); }\n"};
    const std::string ended[] = {"T,400;T,400;T,400;T", "T,123;T,123;T,123;F"};
    for (const bool positions : {false, true}) {
        // Off: every call takes the argument list.
        CExpressionExecuter::SetDirectCallsEnabled(positions);
        for (size_t g = 0; g < 2; ++g) {
            Reload(script, groups[g]);
            InEveryLookUpMode([&](const std::string& mode) {
                const std::string where = std::to_string(positions) + mode + std::to_string(g);
                for (int run = 0; run < 2; ++run) {
                    EXPECT_EQ(Run(u"Methods"), methods) << where;
                    const std::string declined = Run(u"Declined");
                    EXPECT_EQ(declined.substr(0, 7), "failed|") << declined;
                    EXPECT_NE(declined.find("Line : 10"), std::string::npos) << declined;
                }
            });
            EXPECT_EQ(Run(u"Ended"), ended[g] + "|") << positions << g;
        }
    }
    CExpressionExecuter::SetDirectCallsEnabled(true);
}

// The property methods take exactly a name and a value: a call with one argument less or more is
// declined on its own line in its first round and in every later one (a set leaves the property as
// it was, a get its variable), by position and through the list, in every look-up mode; the calls
// with both arguments beside them go on answering.
TEST_F(KeyedCalls, PropertyMethodsDeclineAnyOtherArgumentCountOnTheirLine) {
    const std::string script =
        "var v = 0;\n"
        "function Counted(k) { var s = \"\"; for (var i = 0; i < 3; i++) { v = 7; G.SetProperty(\"Left\", 30 + i);\n"
        "    if (k == 0) s = s + ::CStr(G.SetProperty(\"Left\"));\n"
        "    if (k == 1) s = s + ::CStr(G.SetProperty(\"Left\", 50 + i, 1));\n"
        "    if (k == 2) s = s + ::CStr(G.GetProperty(\"Left\"));\n"
        "    if (k == 3) s = s + ::CStr(G.GetProperty(\"Left\", v, 1));\n"
        "    if (k == 4) s = s + ::CStr(G.WriteProperty(\"Left\", 50 + i, 1));\n"
        "    if (k == 5) s = s + ::CStr(G.ReadProperty(\"Left\", v, 1));\n"
        "    if (k == 6) s = s + ::CStr(G.SetProperty(\"Left\", 50 + i)) + ::CStr(G.GetProperty(\"Left\", v));\n"
        "    s = s + \",\" + ::CStr(G.Left) + \",\" + ::CStr(v) + \";\"; }\n"
        "  return s; }\n"
        "function Left() { return ::CStr(G.Left) + \",\" + ::CStr(v); }\n";
    struct Case {
        int k;
        const char* answer;  // null: declined on the line
        const char* line;
    };
    const Case cases[] = {{0, nullptr, "Line : 3"},
                          {1, nullptr, "Line : 4"},
                          {2, nullptr, "Line : 5"},
                          {3, nullptr, "Line : 6"},
                          {4, nullptr, "Line : 7"},
                          {5, nullptr, "Line : 8"},
                          {6, "TT,50,50;TT,51,51;TT,52,52;|", nullptr}};
    for (const bool positions : {false, true}) {
        CExpressionExecuter::SetDirectCallsEnabled(positions);
        Reload(script);
        InEveryLookUpMode([&](const std::string& mode) {
            for (const Case& c : cases) {
                const std::string where = std::to_string(positions) + mode + std::to_string(c.k);
                for (int run = 0; run < 2; ++run) {
                    const std::string got = RunWith(u"Counted", c.k);
                    if (c.answer) {
                        EXPECT_EQ(got, c.answer) << where;
                        continue;
                    }
                    EXPECT_EQ(got.substr(0, 7), "failed|") << where << got;
                    EXPECT_NE(got.find(c.line), std::string::npos) << where << got;
                    // Declined before it set anything: the set before it stands, the variable too.
                    EXPECT_EQ(Run(u"Left"), "30,7|") << where;
                }
            }
        });
    }
    CExpressionExecuter::SetDirectCallsEnabled(true);
}

// The name argument of SetProperty and GetProperty is the name the call was given all through
// the call: the group's "OnSwitchChanged", which its set runs, gives the variable that holds the
// name a number (its text's storage goes), and a GetProperty writes its answer into the very
// variable that named the property.
TEST_F(KeyedCalls, ANameArgumentStaysWhatItWasThroughItsOwnCall) {
    Load("function Renamed() { return G.Renamed(); }\n",
         "var n = \"\"; var changed = 0;\n"
         "function OnSwitchChanged(on) { changed = changed + 1; n = 0; }\n"
         "function Renamed() { var s = \"\"; var v = 0; var m = 0;\n"
         "  for (var i = 0; i < 3; i++) { n = ::LeftStr(\"SwitchValues\", 11); this.SetProperty(n, i == 1);\n"
         "    this.GetProperty(\"SwitchValue\", v); m = ::LeftStr(\"Widths\", 5); this.GetProperty(m, m);\n"
         "    s = s + ::CStr(v) + \",\" + ::CStr(n) + \",\" + ::CStr(m) + \";\"; }\n"
         "  return s + ::CStr(changed); }\n");
    EXPECT_EQ(Run(u"Renamed"), "F,0,30;T,0,30;F,0,30;3|");
    EXPECT_EQ(Run(u"Renamed"), "F,0,30;T,0,30;F,0,30;6|");
}

// A call a built-in declines (too few arguments) and a site whose object answers no such method
// (also one that ran the root's number form in the rounds before) report as the call by name
// does, on their own lines, in the first run and in every later one.
TEST_F(KeyedCalls, ADeclinedCallReportsAsTheCallByNameOnItsLine) {
    Load(
        "var n = 0;\n"
        "function Declined() { var s = ::GetRemainder(9, 4);\n"
        "  n = n + 1; if (n > 1) s = ::GetRemainder(9);\n"
        "  return s; }\n"
        "function OtherObject() { var o = root; var s = o.GetRemainder(9, 4);\n"
        "  o = G; s = o.GetRemainder(9, 4);\n"
        "  return s; }\n"
        "function Switched() { var o = root; var s = \"\"; for (var i = 0; i < 4; i++) { if (i == 3) o = G;\n"
        "  s = s + ::CStr(o.GetRemainder(9 + i, 4)) + \";\"; }\n"
        "  return s; }\n"
        // The same through an object without a script object.
        "function SwitchedMath() { var o = new Math; var s = \"\"; for (var i = 0; i < 4; i++) { if (i == 3) o = G;\n"
        "  s = s + ::CStr(o.Sqrt(16 + i)) + \";\"; }\n"
        "  return s; }\n");
    const struct {
        const char16_t* function;
        const char* line;
    } switches[] = {{u"Switched", "Line : 9"}, {u"SwitchedMath", "Line : 12"}};
    for (const auto& c : switches) {
        const std::string switched = Run(c.function);
        EXPECT_EQ(switched.substr(0, 7), "failed|") << switched;
        EXPECT_NE(switched.find(c.line), std::string::npos) << switched;
        EXPECT_EQ(Run(c.function), switched);
    }
    EXPECT_EQ(Run(u"Declined"), "1|");
    const std::string declined = Run(u"Declined");
    EXPECT_NE(declined.find("Line : 3"), std::string::npos) << declined;
    EXPECT_EQ(Run(u"Declined"), declined);
    const std::string other = Run(u"OtherObject");
    EXPECT_NE(other.find("Line : 6"), std::string::npos) << other;
    EXPECT_EQ(Run(u"OtherObject"), other);
}

// Built-ins take their arguments by position from the second round of a site on: a variable is
// passed itself (a function that writes its argument writes the variable), a number, a bool and a
// constant as values of the call's own, a call's text or array result as that value; each round
// gives what the first gave, and the same as the calls through the argument list.
TEST_F(KeyedCalls, ArgumentsByPositionAreWhatTheListWouldHold) {
    Load(
        "function Tokens() { var parts = 0; var s = \"\"; for (var i = 0; i < 3; i++) {\n"
        "  ::TokenizeStr(parts, \"a;\" + ::CStr(i * 2), \";\"); s = s + parts[1] + \";\"; } return s; }\n"
        "function Mixed() { var t = \"pump\"; var v[2]; v[0] = 7; v[1] = -9; var s = \"\";\n"
        "  for (var i = 0; i < 3; i++) { var r = ::GetRemainder(v, 4);\n"
        "    s = s + ::MidStr(::UpperStr(t), i, 2) + ::CStr(i > 0) + ::CStr(r[1]) + ::CStr(::GetRemainder(i, 0))\n"
        "      + ::CStr(::StrLen(::MidStr(\"abcdef\", i))) + ::CStr(::GetRemainder(i + 0.5, 2)) + \";\"; }\n"
        "  return s; }\n"
        // The objects' common methods: a property into a variable and into a member, an unknown
        // name, a hit test, the children, a timer.
        "function Methods() { var s = \"\"; var v = 0; var ok = 0;\n"
        "  for (var i = 0; i < 3; i++) { G.SetProperty(\"Left\", 10 + i); G.GetProperty(\"Left\", v);\n"
        "    this.GetProperty(\"Top\", G.Top); ok = G.SetProperty(\"NoSuch\", 1);\n"
        "    s = s + ::CStr(v) + \",\" + ::CStr(G.Top) + \",\" + ::CStr(ok) + \",\" + ::CStr(G.HitTest(12 + i, 25))\n"
        "      + \",\" + ::CStr(this.GetChildObjCount()) + \",\" + ::CStr(G.SetTimer(1, 1000)) + "
        "::CStr(G.KillTimer(1))\n"
        "      + \";\"; }\n"
        "  return s; }\n");
    const char* const expected[] = {"0;2;4;|", "PUF-1N/A60;UMT-1N/A51;MPT-1N/A40;|", nullptr};
    std::string methods;
    for (const bool positions : {true, false}) {
        // Off: every call takes the argument list, as the postfix loop gives it.
        CExpressionExecuter::SetDirectCallsEnabled(positions);
        EXPECT_EQ(Run(u"Tokens"), expected[0]) << positions;
        EXPECT_EQ(Run(u"Mixed"), expected[1]) << positions;
        EXPECT_EQ(Run(u"Tokens"), expected[0]) << positions;
        const std::string answer = Run(u"Methods");
        if (methods.empty()) methods = answer;
        EXPECT_EQ(answer, methods) << positions;
        EXPECT_EQ(Run(u"Methods"), methods) << positions;
    }
    EXPECT_EQ(methods.substr(0, 6), "10,0,F") << methods;
    CExpressionExecuter::SetDirectCallsEnabled(true);
}

// The places of a group and of the form set by position over a table of values (fractions
// of either sign, past the 32-bit range, a text), each set moving the rectangle by the edges
// it keeps, and read back by position into a variable, an element and another object's property:
// each read gives what the property itself gives, and every round what the calls through the
// argument list give.
TEST_F(KeyedCalls, PlacesSetAndReadByPositionAreWhatThePropertiesGive) {
    const std::string script =
        "function Check(o) { var r = \"\"; var v = 0; var a[2];\n"
        "  o.GetProperty(\"Top\", v); if (v != o.Top) r = r + \"Top \";\n"
        "  o.GetProperty(\"Left\", a[1]); if (a[1] != o.Left) r = r + \"Left \";\n"
        "  o.GetProperty(\"Width\", H.Left); if (H.Left != o.Width) r = r + \"Width \";\n"
        "  o.GetProperty(\"Height\", v); if (v != o.Height) r = r + \"Height \";\n"
        "  o.GetProperty(\"CenterX\", a[0]); if (a[0] != o.CenterX) r = r + \"CenterX \";\n"
        "  o.GetProperty(\"CenterY\", v); if (v != o.CenterY) r = r + \"CenterY \";\n"
        "  return r + ::CStr(o.Left) + \",\" + ::CStr(o.Top) + \",\" + ::CStr(o.Width) + \",\" + ::CStr(o.Height) + "
        "\";\"; }\n"
        "function Places(o) { var values[7]; values[0] = 12.75; values[1] = -3.5; values[2] = 5000000000;\n"
        "  values[3] = \"41\"; values[4] = 0; values[5] = -2147483649; values[6] = -0.25; var s = \"\";\n"
        "  o.Left = 10; o.Top = 20; o.Width = 30; o.Height = 40;\n"
        "  for (var i = 0; i < 7; i++) {\n"
        "    o.SetProperty(\"Left\", values[i]); s = s + Check(o); o.SetProperty(\"Top\", values[i]); s = s + "
        "Check(o);\n"
        "    o.SetProperty(\"Width\", values[i]); s = s + Check(o); o.SetProperty(\"Height\", values[i]); s = s + "
        "Check(o);\n"
        "    o.SetProperty(\"CenterX\", values[i]); s = s + Check(o); o.SetProperty(\"CenterY\", values[i]);\n"
        "    s = s + Check(o) + \"|\"; o.SetProperty(\"Width\", 30 + i); o.SetProperty(\"Height\", 40 + i); }\n"
        "  return s; }\n"
        "function OnGroup() { return Places(G); }\n"
        "function OnForm() { return Places(this); }\n";
    const std::string siblings = "<OBJ clid=\"Group\" Name=\"H\" Left=\"0\" Top=\"0\" Width=\"9\" Height=\"9\"/>\n";
    const char16_t* const functions[] = {u"OnGroup", u"OnForm"};
    std::vector<std::string> throughLists;
    CExpressionExecuter::SetDirectCallsEnabled(false);
    Load(script, "", siblings);
    for (const char16_t* function : functions) throughLists.push_back(Run(function));
    CExpressionExecuter::SetDirectCallsEnabled(true);
    // A move keeps the size; a size keeps the place.
    EXPECT_EQ(throughLists[0].substr(0, 24), "12,20,30,40;12,12,30,40;") << throughLists[0];
    for (const std::string& answer : throughLists) {
        EXPECT_EQ(std::count(answer.begin(), answer.end(), ';'), 42) << answer;
        for (const char* name : {"Top ", "Left ", "Width ", "Height ", "Center", "failed"})
            EXPECT_EQ(answer.find(name), std::string::npos) << name << answer;
    }
    for (int run = 0; run < 2; ++run) {
        Reload(script, "", siblings);
        for (size_t k = 0; k < std::size(functions); ++k) {
            EXPECT_EQ(Run(functions[k]), throughLists[k]) << k;
            EXPECT_EQ(Run(functions[k]), throughLists[k]) << k;
        }
    }
}

// Sets of a group's place by position, the last one scaling a form inside the group whose resize
// handler takes the group out of the tree: every set answers, through the list and by position,
// and the group is gone after the last one.
TEST_F(KeyedCalls, APlaceSetWhoseEventTakesTheGroupOutAnswers) {
    const std::string script =
        "function Shrink() { var s = \"\";\n"
        "  for (var i = 0; i < 3; i++) { G.SetProperty(\"Left\", 5 + i); s = s + ::CStr(G.Left) + \",\"; }\n"
        "  K.SetProperty(\"Width\", 300); return s + ::CStr(this.GetChildObjCount()); }\n";
    const std::string siblings =
        "<OBJ clid=\"Group\" Name=\"K\" Left=\"50\" Top=\"60\" Width=\"100\" Height=\"80\">\n"
        "<OBJ clid=\"Form\" Name=\"F\" Left=\"0\" Top=\"0\" Width=\"100\" Height=\"80\" Event=\"" +
        XmlAttribute("function OnResize() { root.Main.DelObj(\"K\"); }\n") + "\"/>\n</OBJ>\n";
    for (const bool positions : {false, true}) {
        CExpressionExecuter::SetDirectCallsEnabled(positions);
        Reload(script, "", siblings);
        m_view.designMode = true;
        EXPECT_EQ(Run(u"Shrink"), "5,6,7,1|") << positions;
    }
    CExpressionExecuter::SetDirectCallsEnabled(true);
}

// Sets of places through property sites in statements that read places of other objects, the
// group's width in the rounds of a loop (by the general run, or by the update "t = s op constant")
// scaling a form inside the group whose resize handler takes the group out of the tree with its
// last reference in the third round: that set goes on to its end on the group, which ends behind
// it, with the property programs and in the tree alike.
TEST_F(KeyedCalls, APlaceSetThroughASiteWhoseEventTakesTheGroupOutEndsBehindIt) {
    const std::string siblings =
        "<OBJ clid=\"Group\" Name=\"K\" Left=\"50\" Top=\"60\" Width=\"100\" Height=\"80\">\n"
        "<OBJ clid=\"Form\" Name=\"F\" Left=\"0\" Top=\"0\" Width=\"100\" Height=\"80\" Event=\"" +
        XmlAttribute("var n = 0;\nfunction OnResize() { n = n + 1; if (n == 3) root.Main.DelObj(\"K\"); }\n") +
        "\"/>\n</OBJ>\n";
    const char* const widths[] = {
        "K.Width = G.Left * 10 + K.Height + k;",
        "K.Width = K.Width + 7; s = s + \"\";",
    };
    for (const char* width : widths) {
        const std::string script =
            std::string(
                "function Shrink() { var s = \"\";\n"
                "  for (var i = 0; i < 3; i++) { G.Left = G.Top + i * 2; s = s + ::CStr(G.Left) + \",\"; }\n"
                "  for (var k = 0; k < 3; k++) { ") +
            width + " }\n  return s + ::CStr(this.GetChildObjCount()); }\n";
        for (const bool programs : {false, true}) {
            CExpressionExecuter::SetPropertyProgramEnabled(programs);
            Reload(script, "", siblings);
            m_view.designMode = true;
            EXPECT_EQ(Run(u"Shrink"), "20,22,24,1|") << programs << " " << width;
        }
    }
    CExpressionExecuter::SetPropertyProgramEnabled(true);
}

// Elements passed by position: texts, numbers and bools of one and two dimensions, outside the
// array and by a text index, to built-ins and methods that only read them and to ones that write
// through them; an element a later argument changes before the call; a site whose object comes to
// have a script function of the method's name that writes through its by-reference parameter.
// Every round gives what the calls through the argument list give.
TEST_F(KeyedCalls, ElementArgumentsAreTheSelectionsTheListWouldPass) {
    const std::string script =
        "function Bump(&x) { x = \"zz\"; return 1; }\n"
        "function Reads() { var t[3]; t[0] = \"  pump\"; t[1] = 42; t[2] = 1 == 1; var g[2, 2]; g[0, 1] = \"abc\";\n"
        "  g[1, 1] = 7; var s = \"\";\n"
        "  for (var i = 0; i < 3; i++) {\n"
        "    s = s + ::UpperStr(::TrimLeftStr(t[0])) + ::CStr(::StrLen(t[i])) + ::MidStr(g[0, 1], i, 2)\n"
        "      + ::CStr(::GetRemainder(g[1, 1], 4)) + ::CStr(t[2]) + ::CStr(::StrLen(t[i + 5])) + ::CStr(t[\"1\"])\n"
        "      + ::LeftStr(t[0], i + 3) + \";\"; }\n"
        "  return s; }\n"
        "function Order() { var t[1]; var s = \"\";\n"
        "  for (var i = 0; i < 3; i++) { t[0] = \"abcd\" + ::CStr(i); s = s + ::MidStr(t[0], Bump(t[0]), 3) + t[0] + "
        "\";\"; }\n"
        "  return s; }\n"
        "function Writes() { var a[3]; var b[2, 3]; var s = \"\";\n"
        "  for (var i = 0; i < 3; i++) { G.SetProperty(\"Left\", 10 + i); G.GetProperty(\"Left\", a[i]);\n"
        "    this.GetProperty(\"Width\", b[1, i]); G.SetProperty(\"Top\", a[i]);\n"
        "    s = s + ::CStr(a[i]) + \",\" + ::CStr(b[1, i]) + \",\" + ::CStr(G.Top) + \";\"; }\n"
        "  return s; }\n"
        // The sites' object is the form twice, whose methods only read the values, then the
        // group, whose own functions write them (one after a later argument wrote the element).
        "function Put(&a, i) { a[i] = 1000 + i; return 25; }\n"
        "function Switches() { var a[3]; a[0] = 5; a[1] = 6; a[2] = 7; var b[3]; b[0] = 1; b[1] = 2; b[2] = 3;\n"
        "  var o = this; var s = \"\";\n"
        "  for (var i = 0; i < 3; i++) { if (i == 2) o = G; o.SetProperty(\"Tag\", a[i]);\n"
        "    var hit = o.HitTest(b[i], Put(b, i)); s = s + ::CStr(a[i]) + \",\" + ::CStr(b[i]) + \";\";\n"
        "    if (i == 2) s = s + ::CStr(hit); }\n"
        "  return s; }\n";
    const std::string group =
        "function SetProperty(n, &v) { v = 99; return 1; }\n"
        "function HitTest(&x, y) { var r = x; x = 98; return r; }\n";
    const char16_t* const functions[] = {u"Reads", u"Order", u"Writes", u"Switches"};
    std::vector<std::string> throughLists;
    CExpressionExecuter::SetDirectCallsEnabled(false);
    Load(script, group);
    for (const char16_t* function : functions) throughLists.push_back(Run(function));
    CExpressionExecuter::SetDirectCallsEnabled(true);
    EXPECT_EQ(throughLists[0], "PUMP6ab3T342  p;PUMP2bc3T342  pu;PUMP1c3T342  pum;|");
    // The text as it was read, before the later argument wrote the element.
    EXPECT_EQ(throughLists[1], "bcdzz;bcdzz;bcdzz;|");
    EXPECT_EQ(throughLists[3], "5,1000;6,1001;99,98;3|");
    for (int run = 0; run < 2; ++run) {
        Reload(script, group);
        for (size_t k = 0; k < std::size(functions); ++k) {
            EXPECT_EQ(Run(functions[k]), throughLists[k]) << k;
            EXPECT_EQ(Run(functions[k]), throughLists[k]) << k;
        }
    }
}

// Stand-ins for a call whose site's function changes while its arguments are evaluated: the
// remainder, from its third call on, puts a function in place of LeftStr that writes its first
// argument and writes it back as a selection takes it.
int g_remaindersBeforeSwap = 0;

int32_t WritingLeft(CNArgumentStack& args, CNValue& result, const BUILTINCONTEXT*) {
    CNValue& text = *args.back();
    result.SetString(u"w");
    text.SetString(u"written");
    text.WriteBack();
    args.clear();
    return 1;
}

int32_t SwappingRemainder(CNArgumentStack& args, CNValue& result, const BUILTINCONTEXT*) {
    if (--g_remaindersBeforeSwap == 0)
        builtins::SetCommonFunction({builtins::CommonMethod::LeftStr, builtins::Exactly(2), WritingLeft});
    args.clear();
    result.SetPlainNumber(2);
    return 1;
}

// An element passed to a built-in that only reads it, whose call goes to a function that writes
// through it after all: a later argument's call puts that function in place in the third round,
// once the site has passed for the reading one. The element is written where it lives, in that
// round already, as through the argument list.
TEST_F(KeyedCalls, AnElementArgumentOfAFunctionReplacedMidCallIsWrittenThrough) {
    const std::string script =
        "function Swap() { var t[2]; t[0] = \"abcdef\"; var s = \"\";\n"
        "  for (var i = 0; i < 8; i++) s = s + ::LeftStr(t[0], ::GetRemainder(i, 9)) + \",\" + t[0] + \";\";\n"
        "  return s; }\n";
    const builtins::CommonFunctionEntry left = builtins::GetCommonFunction(builtins::CommonMethod::LeftStr);
    const builtins::CommonFunctionEntry remainder = builtins::GetCommonFunction(builtins::CommonMethod::GetRemainder);
    struct Restore {
        builtins::CommonFunctionEntry left;
        builtins::CommonFunctionEntry remainder;
        ~Restore() {
            builtins::SetCommonFunction(left);
            builtins::SetCommonFunction(remainder);
            CExpressionExecuter::SetDirectCallsEnabled(true);
        }
    } restore{left, remainder};
    for (const bool positions : {false, true}) {
        // Off: every call takes the argument list, as the postfix loop gives it.
        CExpressionExecuter::SetDirectCallsEnabled(positions);
        if (positions) {
            Reload(script);
        } else {
            Load(script);
        }
        builtins::SetCommonFunction(left);
        builtins::SetCommonFunction({builtins::CommonMethod::GetRemainder, builtins::Exactly(2), SwappingRemainder});
        g_remaindersBeforeSwap = 6;
        EXPECT_EQ(Run(u"Swap"), "ab,abcdef;ab,abcdef;ab,abcdef;ab,abcdef;ab,abcdef;w,written;w,written;w,written;|")
            << positions;
    }
}

// The built-ins with a number form, each site called over a table of arguments (numbers, NaN and
// infinities, a divisor of 0 and of -1, numbers past the 32-bit range, texts that read as numbers
// and one that does not, a bool, an array, an element read in place), and calls whose made
// arguments a function writes over (a number, a text constant) or whose results change kind from
// round to round: every run gives what the calls through the argument list give.
TEST_F(KeyedCalls, NumberFormsAndMadeArgumentsAnswerAsTheList) {
    const std::string table =
        "var m = new Math; var v[2]; v[0] = 9; v[1] = -4; var a[14]; a[0] = 7; a[1] = -7.5; a[2] = 0; a[3] = -1;\n"
        "  a[4] = 2147483648; a[5] = 3; a[6] = m.Sqrt(-1); a[7] = m.VALUEHUGE(); a[8] = -m.VALUEHUGE();\n"
        "  a[9] = \"12\"; a[10] = \" 3.5\"; a[11] = \"abc\"; a[12] = 1 == 1; a[13] = 2.5;\n";
    const std::string script =
        "function D(r) { return ::CStr(::GetValueTotalElement(r)) + \"/\" + ::CStr(::GetValueType(r)) + \"/\" +\n"
        "  ::CStr(r) + \";\"; }\n"
        "function One() { " +
        table +
        "  var s = \"\"; for (var i = 0; i < 15; i++) { var x = v; if (i < 14) x = a[i];\n"
        "    s = s + D(::CInt(x)) + D(::CInt(x, 1)) + D(m.Abs(x)) + D(m.Ceil(x)) + D(m.Floor(x)) + D(m.Log(x))\n"
        "      + D(m.Log10(x)) + D(m.Sqrt(x)) + D(m.Sin(x)) + D(m.Cos(x)) + D(m.Tan(x)) + D(m.Asin(x))\n"
        "      + D(m.Acos(x)) + D(m.Atan(x)) + D(m.Exp(x)) + \"|\"; }\n"
        "  for (var k = 0; k < 14; k++) s = s + D(m.Floor(a[k])) + D(::CInt(a[k])) + D(m.Pow(a[k], 2));\n"
        "  return s; }\n"
        "function Two() { " +
        table +
        "  var s = \"\"; for (var i = 0; i < 15; i++) for (var j = 0; j < 15; j++) {\n"
        "    var x = v; if (i < 14) x = a[i]; var y = v; if (j < 14) y = a[j];\n"
        "    s = s + D(::GetRemainder(x, y)) + D(m.Pow(x, y)) + D(::GetRemainder(x, 3)) + D(m.Pow(2, y)); }\n"
        "  return s; }\n"
        "function Made() { var m = new Math; var v[2]; v[0] = 9; v[1] = -4; var e; var s = \"\";\n"
        "  for (var i = 0; i < 4; i++) { var w = v; if (i == 2) w = e;\n"
        "    var t = ::TokenizeStr(7, \"a;\" + ::CStr(i), \";\"); var u = ::TokenizeStr(\"keep\", \"b;c\", \";\");\n"
        "    s = s + D(t) + D(u) + D(::MidStr(\"abcdef\", i, 2)) + D(::UpperStr(::MidStr(\"pump\", i)))\n"
        "      + D(::StrLen(\"keep\")) + D(::GetRemainder(i, 2 - i)) + D(::CNum(::MidStr(\"12x\", 0, i))) + "
        "D(m.Max(w)) + \"|\"; }\n"
        "  return s; }\n";
    // The project loaded twice: its scripts plan their calls when they first run, through the
    // argument list the first time, by position (and by the number forms) the second.
    std::string expected[3];
    CExpressionExecuter::SetDirectCallsEnabled(false);
    Load(script);
    for (int k = 0; k < 3; ++k) expected[k] = Run(k == 0 ? u"One" : k == 1 ? u"Two" : u"Made");
    CExpressionExecuter::SetDirectCallsEnabled(true);
    TearDown();
    m_engine = nullptr;
    Load(script);
    // A remainder by 0 leaves no number; the maximum of an array, then of a number.
    EXPECT_NE(expected[1].find("/N/A;"), std::string::npos) << expected[1];
    EXPECT_NE(expected[2].find("1/number/9;|"), std::string::npos) << expected[2];
    EXPECT_NE(expected[2].find("1/number/0;|"), std::string::npos) << expected[2];
    for (const std::string& e : expected) EXPECT_EQ(e.find("failed"), std::string::npos) << e;
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Run(u"One"), expected[0]) << run;
        EXPECT_EQ(Run(u"Two"), expected[1]) << run;
        EXPECT_EQ(Run(u"Made"), expected[2]) << run;
    }
}

// Statements that read and set places of the group and the form around calls with number forms:
// a divisor that turns into a text, 0 (the number form declines) and a text property, an object
// that changes between rounds, a call of a call whose site has no number form, a missing
// property's error and line, and recursion across the nesting limit. Each gives what the tree
// gives, with the calls in the property programs and without.
TEST_F(KeyedCalls, CallsInPropertyProgramsAnswerAsTheTree) {
    const std::string script =
        "function Places() { var s = \"\"; var o = G; var t = 7;\n"
        "  for (var i = 0; i < 8; i++) { if (i == 2) t = \"7\"; if (i == 3) t = 0; if (i == 4) o = this;\n"
        "    if (i == 5) t = G.Name; if (i == 6) t = 7; if (i == 7) o = G;\n"
        "    G.Left = G.Top * 2 + ::GetRemainder(i, t); this.Width = ::GetRemainder(this.Width + i, 500) + 1;\n"
        "    G.Height = ::GetRemainder(o.Width, G.Top) + ::GetRemainder(G.Left, 3) * 10; G.Top += ::GetRemainder(i, "
        "3);\n"
        "    G.Width = ::GetRemainder(::GetRemainder(G.Name, 3), 2) - ::GetRemainder(o.Height + G.Top, t);\n"
        "    s = s + ::CStr(G.Left) + \",\" + ::CStr(this.Width) + \",\" + ::CStr(G.Height) + \",\" + ::CStr(G.Top) +\n"
        "      \",\" + ::CStr(G.Width) + \";\"; }\n"
        "  G.Left = 10; G.Top = 20; G.Width = 30; G.Height = 40; this.Width = 400; return s; }\n"
        "function Texts() { var s = 0;\n"
        "  for (var i = 0; i < 4; i++) { G.Height = ::GetRemainder(::CStr(G.Left + i), 7) + G.Top; s = s + G.Height; "
        "}\n"
        "  G.Height = 40; return s; }\n"
        "function Lacks() { var s = 0; for (var i = 0; i < 3; i++) { G.Left = ::GetRemainder(G.Nope, 3) + G.Top;\n"
        "    s = s + G.Left; }\n"
        "  G.Left = 10; return s; }\n"
        "function Deep(n) { if (n > 0) return Deep(n - 1);\n"
        "  G.Left = ::GetRemainder(G.Top + n, 7) + G.Width; var v = G.Left; G.Left = 10; return v; }\n";
    const char16_t* const functions[] = {u"Places", u"Texts", u"Lacks"};
    struct Restore {
        ~Restore() {
            CExpressionExecuter::SetCompiledFormEnabled(true);
            CExpressionExecuter::SetPropertyCallsEnabled(true);
        }
    } restore;
    const auto runAll = [&]() { return RunTwiceThenDeep(functions, 188); };
    // What the tree without its compiled form gives, from a project of its own.
    CExpressionExecuter::SetCompiledFormEnabled(false);
    Load(script);
    const std::string expected = runAll();
    CExpressionExecuter::SetCompiledFormEnabled(true);
    EXPECT_NE(expected.find("Unable to Resolve Identifier G.Nope"), std::string::npos) << expected;
    EXPECT_NE(expected.find("Line : 13\n"), std::string::npos) << expected;
    EXPECT_NE(expected.find("\nfailed"), std::string::npos) << expected;
    for (const bool calls : {true, false, true}) {
        CExpressionExecuter::SetPropertyCallsEnabled(calls);
        Reload(script);
        EXPECT_EQ(runAll(), expected) << calls;
    }
}

// Calls inside the number programs of whole expressions, of subtrees and of loops' rounds give
// what the same scripts give with every call left to the tree, in every mode of the loops: an
// argument that turns into a text, an array and a bool, number forms that decline (a divisor of
// 0, the root of a negative), nested calls, calls as an element's position, in a condition and a
// selector, a site whose object changes to one without the method, and recursion up to the
// nesting limit and past it. Each function runs twice: the sites pass in the first run.
TEST_F(KeyedCalls, CallsInNumberProgramsAnswerAsTheTree) {
    const std::string script =
        "function Kinds() { var v[2]; v[0] = 9; v[1] = -4; var x = 5; var s = \"\"; var t = 0;\n"
        "  for (var i = 0; i < 7; i++) { if (i == 2) x = \"7\"; if (i == 3) x = v; if (i == 4) x = 1 == 1;\n"
        "    if (i == 5) x = \"abc\"; if (i == 6) x = 11;\n"
        "    var r = ::GetRemainder(x, 4); t = ::GetRemainder(i, 4) * 2 + ::GetRemainder(x, 3);\n"
        "    s = s + ::CStr(r) + \",\" + ::CStr(t) + \";\"; }\n"
        "  return s; }\n"
        "function Declines() { var m = new Math; var t = 0; var u = 0; var s = \"\";\n"
        "  for (var i = 0; i < 5; i++) { t = ::GetRemainder(10, 2 - i) + 1; u = u + t; }\n"
        "  for (var k = 0; k < 4; k++) { var w = m.Sqrt(1 - k) * 2; s = s + ::CStr(w) + \";\"; }\n"
        "  return ::CStr(u) + \"/\" + ::CStr(t) + \"/\" + s; }\n"
        "function Shapes() { var a[3]; a[0] = 0; a[1] = 0; a[2] = 0; var s = 0; var n = 0;\n"
        "  for (var i = 0; i < 12; i++) {\n"
        "    if (::GetRemainder(i, 3) == 0 && i > 1) s = s + i; else s = s - 1;\n"
        "    switch (::GetRemainder(i, 4)) { case 0: n = n + 1; break; case 1: n = n * 2; break; default: n = n - 1; "
        "}\n"
        "    a[::GetRemainder(i, 3)] = ::GetRemainder(::GetRemainder(i * 7, 11) + 1, 5);\n"
        "    s = s + a[::GetRemainder(i + 1, 3)] - ::GetRemainder(-i, 4); }\n"
        "  return ::CStr(s) + \",\" + ::CStr(n) + \",\" + ::CStr(a[0]) + ::CStr(a[1]) + ::CStr(a[2]); }\n"
        "function Loops() { var t = 0; var b = 1; var e = 0;\n"
        "  for (var k = 0; k < 30; k++) { e = t + b; t = b; b = ::GetRemainder(e, 97); }\n"
        "  var j = 0; while (j < 20) { j = j + 1; e = e + ::GetRemainder(j * 3, 7) * ::GetRemainder(j, 2); }\n"
        "  for (var q = 0; q < 6; q++) { b = ::GetRemainder(b * 5, 3 - q); e = e + 1; }\n"
        "  return ::CStr(b) + \",\" + ::CStr(e); }\n"
        "function Switched() { var o = new Math; var t = 0;\n"
        "  for (var i = 0; i < 4; i++) { if (i == 3) o = G; t = t + o.Sqrt(16 + i * 9); }\n"
        "  return t; }\n"
        "function Deep(n) { if (n > 0) return Deep(n - 1);\n"
        "  var t = 0; for (var i = 0; i < 3; i++) t = t + ::GetRemainder(i + 7, 4);\n"
        "  return t + ::GetRemainder(n + 5, 3); }\n"
        // Arguments whose registers do not follow one another: in the other order, a constant
        // first, one register twice, among ones that do.
        "function Gathered() { var m = new Math; var s = \"\"; var a = 3; var b = 2;\n"
        "  for (var i = 1; i < 6; i++) { var t = m.Pow(b, a) * 1000 + m.Pow(a, b) * 10 + ::GetRemainder(17, i)\n"
        "      - ::GetRemainder(i, i) + ::GetRemainder(a * 10 + i, b + i) + ::GetRemainder(i + 40, a);\n"
        "    s = s + ::CStr(t) + \";\"; a = a + 1; b = b + 2; }\n"
        "  return s; }\n"
        // A later call of the same expression that declines or whose site changes after an
        // earlier one has answered: the tree then runs every call again.
        "function Later() { var o = new Math; var s = \"\"; var t = 0;\n"
        "  for (var i = 0; i < 6; i++) { t = ::GetRemainder(i + 5, 4) * 10 + ::GetRemainder(9, 3 - i) + i;\n"
        "    if (i == 4) o = G; s = s + ::CStr(t) + \",\" + ::CStr(::GetRemainder(i, 3) + o.Sqrt(i * 4)) + \";\"; }\n"
        "  return s; }\n";
    const char16_t* const functions[] = {u"Kinds",    u"Declines", u"Shapes", u"Loops",
                                         u"Switched", u"Gathered", u"Later"};
    struct Modes {
        ~Modes() { Set(true, true, true); }
        static void Set(bool calls, bool loops, bool inPlace) {
            CExpressionExecuter::SetProgramCallsEnabled(calls);
            script::NumberLoop::SetEnabled(loops);
            script::LoopPartInPlace::SetEnabled(inPlace);
        }
    } restore;
    const auto runAll = [&]() { return RunTwiceThenDeep(functions, 188); };
    Modes::Set(false, true, true);
    Load(script);
    const std::string expected = runAll();
    EXPECT_NE(expected.find("Line : 24"), std::string::npos) << expected;  // Switched
    EXPECT_NE(expected.find("\nfailed"), std::string::npos) << expected;
    EXPECT_NE(expected.find("\n6|"), std::string::npos) << expected;  // a Deep that ended well
    for (const bool loops : {true, false}) {
        for (const bool inPlace : {true, false}) {
            Modes::Set(true, loops, inPlace);
            Reload(script);
            EXPECT_EQ(runAll(), expected) << loops << inPlace;
        }
    }
}

// Arguments of script function calls that are calls of numbers or subtrees of numbers run as
// number programs where the call is made directly: every result, report and line must be what the
// same scripts give with the calls through the argument list and with no call in a program, for an
// argument that turns into a text, an array and a bool, a number form that declines, nested and
// method calls (one meeting an object without the method), by-reference and written parameters,
// and recursion up to the nesting limit and past it.
TEST_F(KeyedCalls, ScriptCallArgumentsAsNumberProgramsAnswerAsTheTree) {
    const std::string script =
        "function Mix4(a, b, e, d) { return a * 2 + b - e + ::GetRemainder(d, 3); }\n"
        "function Show(v) { return ::CStr(v) + \";\"; }\n"
        "function Bump(a, b) { a = a + b; return a * 10 + b; }\n"
        "function Inc(&a, b) { a = a + b; return a; }\n"
        "function Mixed() { var s = 0; var t = 0;\n"
        "  for (var i = 0; i < 40; i++) { s = Mix4(::GetRemainder(s, 1000), i, ::GetRemainder(i, 7),\n"
        "      ::GetRemainder(::GetRemainder(i * 7, 11) + 1, 5)); t = t + Bump(::GetRemainder(i, 4), i + 1);\n"
        "    t = t + Inc(s, ::GetRemainder(i, 3)) - s; }\n"
        "  return ::CStr(s) + \",\" + ::CStr(t); }\n"
        "function Kinds() { var v[2]; v[0] = 9; v[1] = -4; var x = 5; var s = \"\";\n"
        "  for (var i = 0; i < 7; i++) { if (i == 2) x = \"7\"; if (i == 3) x = v; if (i == 4) x = 1 == 1;\n"
        "    if (i == 5) x = \"abc\"; if (i == 6) x = 11;\n"
        "    s = s + Show(::GetRemainder(x, 4)) + Show(x + 1) + Show(Bump(::GetRemainder(i, 3), x * 2)); }\n"
        "  return s; }\n"
        "function Declines() { var m = new Math; var s = \"\";\n"
        "  for (var i = 0; i < 4; i++) s = s + Show(::GetRemainder(10, 2 - i) + 1) + Show(m.Sqrt(1 - i));\n"
        "  return s; }\n"
        "function Switched() { var o = new Math; var t = 0;\n"
        "  for (var i = 0; i < 4; i++) { if (i == 3) o = G; t = t + Bump(o.Sqrt(16 + i * 9), i); }\n"
        "  return t; }\n"
        "function Deep(n) { if (n > 0) return Deep(::GetRemainder(n - 1 + 1000, 1000));\n"
        "  return Bump(::GetRemainder(n + 5, 3), n * 2); }\n";
    const char16_t* const functions[] = {u"Mixed", u"Kinds", u"Declines", u"Switched"};
    const std::string expected = RunInEveryCallMode(script, functions, 186);
    EXPECT_NE(expected.find("Line : 19"), std::string::npos) << expected;  // Switched
    EXPECT_NE(expected.find("\nfailed"), std::string::npos) << expected;
    EXPECT_NE(expected.find("\n20|"), std::string::npos) << expected;  // a Deep that ended well
}

// Arguments of script function calls that are calls without a number program of their own (a
// built-in on names and constants or on texts, one writing its argument, an object's method, a
// script function called directly, one of too few arguments, an unknown function or method) give,
// report and leave what the same calls give through the argument list, whatever their names come
// to hold, and recursion through such an argument up to the nesting limit and past it.
TEST_F(KeyedCalls, ScriptCallArgumentsThatAreCallsAnswerAsTheTree) {
    const std::string script =
        "function Pair(a, b) { return ::CStr(a) + \"/\" + ::CStr(b) + \";\"; }\n"
        "function Sq(x) { return x * x; }\n"
        "function Two(a, b) { return a * 10 + b; }\n"
        "function Dec(v) { return v - 1; }\n"
        "function Kinds() { var s = \"\"; var t = \"abcdef\"; var k = 1; var parts = 0; var m = new Math;\n"
        "  for (var i = 0; i < 6; i++) { if (i == 2) k = \"x\"; if (i == 3) t = 12345;\n"
        "    if (i == 4) { k = 2; t = \"p;q\"; } if (i == 5) k = 1 == 1;\n"
        "    s = s + Pair(::GetRemainder(i, k), ::MidStr(t, k, 2)) + Pair(Sq(::GetRemainder(i, 4)), m.Pow(i, 2))\n"
        "      + Pair(::TokenizeStr(parts, t, \";\"), parts) + Pair(G.GetProperty(\"Left\", k), k)\n"
        "      + Pair(Sq(Sq(i)), Two(Dec(i), Sq(Dec(i)))); }\n"
        "  return s; }\n"
        "function Short() { var s = 0; for (var i = 0; i < 3; i++) s = s + Sq(::GetRemainder(i, 2));\n"
        "  return s + Sq(Two(1)); }\n"
        "function Unknown() { var s = Sq(Dec(3));\n"
        "  return s + Sq(Nope(1)); }\n"
        "function Method() { var s = Sq(G.GetProperty(\"Top\", 0));\n"
        "  return s + Sq(G.Nope(2)); }\n"
        "function Deep(n) { if (n > 0) return Deep(Dec(n));\n"
        "  return Two(::GetRemainder(n + 5, 3), Dec(n)); }\n";
    const char16_t* const functions[] = {u"Kinds", u"Short", u"Unknown", u"Method"};
    const std::string expected = RunInEveryCallMode(script, functions, 90);
    EXPECT_NE(expected.find("Line : 13"), std::string::npos) << expected;  // Short
    EXPECT_NE(expected.find("Line : 15"), std::string::npos) << expected;  // Unknown
    EXPECT_NE(expected.find("Line : 17"), std::string::npos) << expected;  // Method
    EXPECT_NE(expected.find("\nfailed"), std::string::npos) << expected;
}

// Calls by position whose arguments are calls themselves (a built-in's, a method's, a script
// function's, one that writes its argument back, an unknown one, one of a number form inside
// numbers) give, report and leave what the tree through the postfix loop gives: a method of a
// group whose object changes to the form, a call whose object its argument's call changes, a site
// its argument's call runs again, texts and numbers that change kind on the way, the failures on
// their lines, and recursion with nested calls across the nesting limit.
TEST_F(KeyedCalls, PositionalCallsOfCallsAnswerAsThePostfixLoop) {
    const std::string script =
        "function Sq(x) { return x * x; }\n"
        "function Bump(&w) { w = w + 1; return w; }\n"
        "function Nested() { var v = 0; var s = \"\"; var t = \"  ab\"; var k = 2; var m = new Math; var o = G;\n"
        "  for (var i = 0; i < 6; i++) { if (i == 2) t = 12; if (i == 3) { t = \" xyz\"; k = \"q\"; }\n"
        "    if (i == 4) { o = this; k = 3; } if (i == 5) t = 1 == 1;\n"
        "    o.SetProperty(\"Left\", ::GetRemainder(i, 5) + Sq(i)); o.GetProperty(\"Left\", v);\n"
        "    G.SetProperty(\"Top\", Sq(::GetRemainder(i, 3)));\n"
        "    s = s + ::CStr(v) + \",\" + ::UpperStr(::TrimLeftStr(t)) + \",\" + ::LeftStr(::MidStr(t, 1, k), 1)\n"
        "      + \",\" + ::CStr(m.Pow(::GetRemainder(i, 4), Sq(2))) + \",\" + ::CStr(::StrLen(::CStr(Bump(v))))\n"
        "      + \",\" + ::CStr(G.GetProperty(\"Top\", v)) + \",\" + ::CStr(v) + \";\"; }\n"
        "  return s; }\n"
        "function Unknown() { var s = 0; for (var i = 0; i < 3; i++) s = s + ::GetRemainder(::StrLen(\"abc\"), 2);\n"
        "  G.SetProperty(\"Left\", Nope(1));\n"
        "  return s; }\n"
        "function Method() { var s = ::StrLen(::CStr(G.GetProperty(\"Left\", 0)));\n"
        "  G.SetProperty(\"Left\", G.Nope(2));\n"
        "  return s; }\n"
        "function Deep(n) { if (n > 0) return Deep(::GetRemainder(n + 1000, 1000) - 1);\n"
        "  return ::UpperStr(::LeftStr(::CStr(::GetRemainder(n + 7, 4)), 1)); }\n"
        // The call's own object changed by its argument's call, and a site called again by it.
        "var oo; var w = 0;\n"
        "function Swap() { w = w + 1; if (w == 2) oo = this; if (w == 4) oo = G; return w * 10; }\n"
        "function Paths() { var s = \"\"; var v = 0; oo = G; w = 0;\n"
        "  for (var i = 0; i < 5; i++) { oo.SetProperty(\"Left\", Swap()); oo.GetProperty(\"Left\", v);\n"
        "    s = s + ::CStr(v) + \",\" + ::CStr(G.SetProperty(\"Top\", Again(i) + i)) + \",\"; }\n"
        "  return s + ::CStr(G.Left) + \",\" + ::CStr(G.Top) + \",\" + ::CStr(this.Left); }\n"
        "function Again(n) { if (n > 0) return G.SetProperty(\"Top\", Again(n - 1) + 1) + G.Top; return 5; }\n"
        // Leaf calls met again before the declaration of their name in a later run.
        "function Late(first) { var s = \"\"; for (var i = 0; i < 3; i++) {\n"
        "    if (i > 0 || !first) s = s + ::LeftStr(t, 1) + ::CStr(G.GetProperty(\"Left\", t)) + t; var t = \"ab\"; }\n"
        "  return s; }\n";
    const char16_t* const functions[] = {u"Nested", u"Unknown", u"Method", u"Paths"};
    const auto runAll = [&]() {
        std::string out;
        for (int run = 0; run < 2; ++run) {
            for (const char16_t* function : functions) out += Run(function) + "\n";
        }
        for (int depth = 188; depth < 202; ++depth) out += RunWith(u"Deep", depth) + "\n";
        for (const double first : {1.0, 0.0, 1.0}) out += RunWith(u"Late", first) + "\n";
        return out;
    };
    CExpressionExecuter::SetCompiledFormEnabled(false);
    Load(script);
    const std::string expected = runAll();
    EXPECT_NE(expected.find("0,AB, ,0,1,T,0;2,AB, ,1,1,T,1;6,12,2,16,1,T,4;12,XYZ,,81,2,T,0;"), std::string::npos)
        << expected;  // Nested
    // The object of the call is the one its path names once the argument's call has run.
    EXPECT_NE(expected.find("\n10,T,0,T,0,T,40,T,50,T,50,17,0|"), std::string::npos) << expected;  // Paths
    EXPECT_NE(expected.find("Line : 13"), std::string::npos) << expected;                          // Unknown
    EXPECT_NE(expected.find("Line : 16"), std::string::npos) << expected;                          // Method
    EXPECT_NE(expected.find("\n3|"), std::string::npos) << expected;      // a Deep that ended well
    EXPECT_NE(expected.find("\nfailed"), std::string::npos) << expected;  // Deep past the limit
    struct Restore {
        ~Restore() {
            CExpressionExecuter::SetLeafArgumentCallsEnabled(true);
            CExpressionExecuter::SetCompiledFormEnabled(true);
        }
    } restore;
    for (const bool leaves : {false, true}) {
        CExpressionExecuter::SetLeafArgumentCallsEnabled(leaves);
        InEveryLookUpMode([&](const std::string& mode) {
            Reload(script);
            EXPECT_EQ(runAll(), expected) << mode << leaves;
        });
    }
}

// Calls whose arguments are only names and constants, read after the site's checks straight into
// the number form or the call's operands: what they give, report and leave is what the call
// through the evaluated arguments gives, wherever the call stands (an element position, an
// argument of a script function and of another built-in, a condition, a switch, an assignment)
// and whatever its names come to hold (a text, an array, a bool, nothing declared), with
// declining divisors, text built-ins, one that writes its argument, a group's method, an object
// of the site changing from the Math object to a group, a function table entry swapped, and
// recursion across the nesting limit; text constants as property names (known, unknown, a
// number), as a number form's argument and a built-in's, at a site whose object changes between
// the group and the form, and a built-in that declines on its line.
TEST_F(KeyedCalls, LeafArgumentCallsAnswerAsCallsThroughValues) {
    const std::string script =
        "function Add(a, b) { return a + b; }\n"
        "function Kinds() { var v[2]; v[0] = 9; v[1] = -4; var x = 5; var d = 3; var s = \"\"; var a[4];\n"
        "  var m = new Math;\n"
        "  a[0] = 1; a[1] = 2; a[2] = 3; a[3] = 4;\n"
        "  for (var i = 0; i < 9; i++) { if (i == 2) x = \"7\"; if (i == 3) x = v; if (i == 4) x = 1 == 1;\n"
        "    if (i == 5) { x = \"abc\"; d = 0; } if (i == 6) { x = 11; d = 0.5; } if (i == 7) d = -2;\n"
        "    var r = ::GetRemainder(x, d); var e = a[::GetRemainder(i, 4)];\n"
        "    if (::GetRemainder(i, 2) == 1) e = e + 10;\n"
        "    switch (::GetRemainder(i, 3)) { case 0: e = e * 2; break; case 1: e = e - 1; break; }\n"
        "    s = s + ::CStr(r) + \",\" + ::CStr(e) + \",\" + ::CStr(Add(::GetRemainder(i, 5), 1)) + \",\"\n"
        "      + ::CStr(m.Pow(d, 2)) + \";\"; }\n"
        "  return s; }\n"
        "function Switched() { var o = new Math; var t = 0; var k = 16;\n"
        "  for (var i = 0; i < 4; i++) { if (i == 3) o = G; t = t + o.Sqrt(k); k = k + 9; }\n"
        "  return t; }\n"
        "function Undeclared() { var t = 0; for (var i = 0; i < 2; i++) t = t + ::GetRemainder(i, 3);\n"
        "  t = t + ::GetRemainder(nope, 3);\n"
        "  return t; }\n"
        "function Deep(n) { if (n > 0) return Deep(n - 1);\n"
        "  var t = 0; for (var i = 0; i < 3; i++) t = t + ::GetRemainder(i, 4);\n"
        "  return t + ::GetRemainder(n, 3); }\n"
        "function Texts() { var t = \"abcdef\"; var k = 1; var n = 2; var parts = 0; var sep = \";\"; var s = \"\";\n"
        "  for (var i = 0; i < 6; i++) { if (i == 2) t = 12345; if (i == 3) k = \"x\";\n"
        "    if (i == 4) { t = \"p;q\"; k = 9; } if (i == 5) t = parts;\n"
        "    ::TokenizeStr(parts, t, sep); s = s + ::MidStr(t, k, n) + \",\" + ::CStr(::StrLen(t)) + \",\"\n"
        "      + ::UpperStr(t) + \",\" + ::CStr(G.HitTest(k, n)) + \",\" + parts[0] + \";\"; }\n"
        "  return s; }\n"
        "function Constants() { var v = 0; var w = \"\"; var parts = 0; var s = \"\"; var o = G; var x = 3; var d = "
        "4;\n"
        "  for (var i = 0; i < 6; i++) { if (i == 2) x = \"21\"; if (i == 3) { o = this; d = \"2\"; }\n"
        "    if (i == 4) x = 1 == 1; if (i == 5) { o = G; d = 0; }\n"
        "    o.SetProperty(\"Left\", x); o.GetProperty(\"Left\", v); G.GetProperty(\"Nope\", w); G.GetProperty(5, w);\n"
        "    ::TokenizeStr(parts, \"a;b;c\", \";\");\n"
        "    s = s + ::CStr(v) + \",\" + ::CStr(o.SetProperty(\"Top\", x)) + \",\" + ::CStr(G.GetProperty(\"Nope\", "
        "w))\n"
        "      + \",\" + w + \",\" + ::LeftStr(\"abcdef\", d) + \",\" + ::CStr(::StrLen(\"abc\")) + \",\"\n"
        "      + ::CStr(::GetRemainder(\"7\", d)) + \",\" + ::CStr(::GetRemainder(7, d)) + \",\" + parts[1] + \";\"; "
        "}\n"
        "  return s; }\n"
        "function Declined() { var v = 0; for (var i = 0; i < 3; i++) { G.GetProperty(\"Left\", v);\n"
        "    if (i == 2) v = ::LeftStr(\"abc\"); }\n"
        "  return v; }\n"
        // Names and constants in every place of a call, the names meeting other kinds and a
        // divisor of 0 on the way.
        "function Places() { var m = new Math; var x = 9; var d = 4; var s = \"\";\n"
        "  for (var i = 0; i < 7; i++) { if (i == 2) x = \"5\"; if (i == 3) { x = 23; d = 5; } if (i == 4) d = 0;\n"
        "    if (i == 5) { d = 3; x = v0; } if (i == 6) x = 8;\n"
        "    s = s + ::CStr(::GetRemainder(29, x)) + \",\" + ::CStr(::GetRemainder(x, 7)) + \",\"\n"
        "      + ::CStr(::GetRemainder(d, x)) + \",\" + ::CStr(m.Pow(2, d)) + \",\" + ::CStr(m.Pow(x, 0.5)) + \",\"\n"
        "      + ::CStr(m.Pow(d, x)) + \";\"; }\n"
        "  return s; }\n"
        "var v0;\n";
    const char16_t* const functions[] = {u"Kinds",     u"Switched", u"Undeclared", u"Texts",
                                         u"Constants", u"Declined", u"Places"};
    struct Restore {
        ~Restore() {
            CExpressionExecuter::SetLeafArgumentCallsEnabled(true);
            CExpressionExecuter::SetProgramCallsEnabled(true);
        }
    } restore;
    const auto runAll = [&]() {
        std::string out;
        for (int run = 0; run < 2; ++run) {
            for (const char16_t* function : functions) out += Run(function) + "\n";
        }
        const builtins::CommonFunctionEntry original =
            builtins::GetCommonFunction(builtins::CommonMethod::GetRemainder);
        builtins::SetCommonFunction({builtins::CommonMethod::GetRemainder, builtins::Exactly(2),
                                     [](CNArgumentStack& args, CNValue& result, const BUILTINCONTEXT*) -> int32_t {
                                         args.clear();
                                         result.SetPlainNumber(99);
                                         return 1;
                                     }});
        out += Run(u"Kinds") + "\n";
        builtins::SetCommonFunction(original);
        out += Run(u"Kinds") + "\n";
        for (int depth = 188; depth < 202; ++depth) out += RunWith(u"Deep", depth) + "\n";
        return out;
    };
    CExpressionExecuter::SetLeafArgumentCallsEnabled(false);
    Load(script);
    const std::string expected = runAll();
    EXPECT_NE(expected.find("99,"), std::string::npos) << expected;
    EXPECT_NE(expected.find("Unable to Resolve Identifier nope"), std::string::npos) << expected;
    EXPECT_NE(expected.find("Line : 17"), std::string::npos) << expected;     // Undeclared
    EXPECT_NE(expected.find("Line : 14"), std::string::npos) << expected;     // Switched
    EXPECT_NE(expected.find("\nfailed"), std::string::npos) << expected;      // Deep past the limit
    EXPECT_NE(expected.find("\n3|"), std::string::npos) << expected;          // a Deep that ended well
    EXPECT_NE(expected.find("bc,6,ABCDEF,"), std::string::npos) << expected;  // Texts
    EXPECT_NE(expected.find("21,T,F,,abcd,3,3,3,b;0,T,F,,ab,3,1,1,b;"), std::string::npos) << expected;  // Constants
    EXPECT_NE(expected.find("Line : 38"), std::string::npos) << expected;                                // Declined
    EXPECT_NE(expected.find("2,2,4,16,3,262144;2,2,4,16,3,262144;4,5,4,16,"), std::string::npos) << expected;  // Places
    CExpressionExecuter::SetLeafArgumentCallsEnabled(true);
    for (const bool programCalls : {true, false}) {
        CExpressionExecuter::SetProgramCallsEnabled(programCalls);
        InEveryLookUpMode([&](const std::string& mode) {
            Reload(script);
            EXPECT_EQ(runAll(), expected) << mode << programCalls;
        });
    }
}

// A site runs the built-in's function itself once it has its key: a stand-in installed between
// runs answers the next run, one that declines sends the call on as the call by name does (no
// other name answers: reported on its line), and the function put back answers again.
TEST_F(KeyedCalls, ASiteFollowsTheFunctionTable) {
    Load(
        "function Remainder() { var s = \"\"; for (var i = 0; i < 3; i++)\n"
        "  s = s + ::CStr(::GetRemainder(17, 5)) + \";\"; return s; }\n"
        // The site inside a number program of the loop's rounds.
        "function InProgram() { var t = 0; for (var i = 0; i < 3; i++)\n"
        "  t = t + ::GetRemainder(17 + i, 5) * 2; return t; }\n");
    EXPECT_EQ(Run(u"Remainder"), "2;2;2;|");
    EXPECT_EQ(Run(u"InProgram"), "18|");
    EXPECT_EQ(Run(u"InProgram"), "18|");
    const builtins::CommonFunctionEntry original = builtins::GetCommonFunction(builtins::CommonMethod::GetRemainder);
    ASSERT_NE(original.function, nullptr);
    const auto answer = [](CNArgumentStack& args, CNValue& result, const BUILTINCONTEXT*) -> int32_t {
        args.clear();
        result.SetPlainNumber(99);
        return 1;
    };
    const auto decline = [](CNArgumentStack&, CNValue&, const BUILTINCONTEXT*) -> int32_t { return 0; };
    builtins::SetCommonFunction({builtins::CommonMethod::GetRemainder, builtins::Exactly(2), answer});
    EXPECT_EQ(Run(u"Remainder"), "99;99;99;|");
    EXPECT_EQ(Run(u"InProgram"), "594|");
    builtins::SetCommonFunction({builtins::CommonMethod::GetRemainder, builtins::Exactly(2), decline});
    const std::string declined = Run(u"Remainder");
    EXPECT_NE(declined.find("Line : 2"), std::string::npos) << declined;
    EXPECT_EQ(declined.find("2;"), std::string::npos) << declined;
    const std::string declinedInProgram = Run(u"InProgram");
    EXPECT_EQ(declinedInProgram.substr(0, 7), "failed|") << declinedInProgram;
    EXPECT_NE(declinedInProgram.find("Line : 4"), std::string::npos) << declinedInProgram;
    builtins::SetCommonFunction(original);
    EXPECT_EQ(Run(u"Remainder"), "2;2;2;|");
    EXPECT_EQ(Run(u"InProgram"), "18|");
}

// Every built-in whose table entry says it only reads its arguments is run on text constants,
// from its least count of them (one at least) to four or that least count, in three rounds of
// one site: a constant it changed would show in a later round (in the literal of the result,
// whatever its shape), and the rounds give what the calls through the list (copies) give. A
// stand-in that writes its argument gets a copy under the default record.
TEST_F(KeyedCalls, BuiltinsPassedConstantsThemselvesLeaveThemAsTheyWere) {
    // Texts, and numbers after the first text.
    const char* const texts[] = {"\" pUmp.1 \"", "\"p\"", "\"2\"", "\"x\"", "\"-1\"", "\"\"", "\"3\""};
    const char* const numbers[] = {"\" pUmp.1 \"", "2", "1", "0", "-1", "3", "0.5"};
    std::string script;
    std::vector<std::u16string> functions;
    for (const auto* const constants : {texts, numbers}) {
        for (int32_t id = 0; id < builtins::kCommonMethodCount; ++id) {
            const builtins::CommonFunctionEntry entry =
                builtins::GetCommonFunction(static_cast<builtins::CommonMethod>(id));
            if (!entry.function || builtins::GetCanonicalCommonId(id) != id ||
                entry.changedArguments == builtins::kChangesEveryArgument)
                continue;
            const std::string name = platform::Utf16ToUtf8(builtins::GetCommonMethodName(id));
            const uint32_t most = std::max(entry.count.min, std::min(entry.count.max, 4u));
            ASSERT_LE(most, std::size(texts)) << name;
            for (uint32_t count = std::max(1u, entry.count.min); count <= most; ++count) {
                std::string call = "::" + name + "(";
                for (uint32_t k = 0; k < count; ++k) call += std::string(k ? ", " : "") + constants[k];
                call += ")";
                const std::string function = "F" + std::to_string(functions.size());
                script += "function " + function +
                          "() { var s = \"\"; for (var i = 0; i < 3; i++)\n  s = s + ::CScript(" + call +
                          ") + \";\"; return s; }\n";
                functions.push_back(platform::Utf8ToUtf16(function));
            }
        }
    }
    // The text, number text, conversion, colour, value and system built-ins that only read.
    ASSERT_GE(functions.size(), 200u);
    std::vector<std::string> throughLists;
    CExpressionExecuter::SetDirectCallsEnabled(false);
    Load(script);
    for (const std::u16string& function : functions) throughLists.push_back(Run(function.c_str()));
    CExpressionExecuter::SetDirectCallsEnabled(true);
    Reload(script);
    for (size_t k = 0; k < functions.size(); ++k) {
        const std::string out = Run(functions[k].c_str());
        EXPECT_EQ(out, throughLists[k]) << k;
        const size_t first = out.find(';');
        ASSERT_NE(first, std::string::npos) << out;
        // Three rounds alike.
        const std::string round = out.substr(0, first + 1);
        EXPECT_EQ(out.substr(0, 3 * round.size()), round + round + round) << out;
        EXPECT_EQ(Run(functions[k].c_str()), out) << k;
    }

    const builtins::CommonFunctionEntry original = builtins::GetCommonFunction(builtins::CommonMethod::StrLen);
    const auto writer = [](CNArgumentStack& args, CNValue& result, const BUILTINCONTEXT*) -> int32_t {
        CNValue& text = *args.back();
        result.SetPlainNumber(text.GetText(0).GetLength());
        text.SetString(u"written");
        args.clear();
        return 1;
    };
    Reload(
        "function W() { var s = \"\"; var n = 0;\n"
        "  for (var i = 0; i < 3; i++) { n = ::StrLen(\"ab\"); s = s + ::CStr(n) + ::CStr(::StrLen(125)) + \";\"; }\n"
        "  return s; }\n");
    builtins::SetCommonFunction({builtins::CommonMethod::StrLen, builtins::Exactly(1), writer});
    EXPECT_EQ(Run(u"W"), "23;23;23;|");
    EXPECT_EQ(Run(u"W"), "23;23;23;|");
    builtins::SetCommonFunction(original);
    EXPECT_EQ(Run(u"W"), "23;23;23;|");
}

// The values a call by position makes of its own (its plain result and its number arguments)
// start each call as new ones would, whatever the last call left in them: a built-in that reports
// what it is handed and then leaves texts, arrays, qualities, times and flags in both sees the
// same in every round, by position and through the argument list.
TEST_F(KeyedCalls, TheValuesACallMakesStartAfreshEveryRound) {
    const builtins::CommonFunctionEntry original = builtins::GetCommonFunction(builtins::CommonMethod::StrLen);
    static const auto state = [](const CNValue& v) {
        return std::to_string(v.GetElementCount()) + ":" + std::to_string(static_cast<int>(v.GetKindAt(0))) + ":" +
               std::to_string(v.GetQuality()) + ":" + std::to_string(v.GetTimestamp()) + ":" +
               std::to_string(v.HasKeywordFlag()) + ":" + platform::Utf16ToUtf8(v.GetTextOrEmpty(0).view());
    };
    static std::string seen;
    seen.clear();
    const auto writer = [](CNArgumentStack& args, CNValue& result, const BUILTINCONTEXT*) -> int32_t {
        CNValue& argument = *args.back();
        seen += state(argument) + "/" + state(result) + ";";
        const double number = argument.GetNumber(0);
        // What the last round leaves: the argument a long text of its own or an array, the
        // result a plain number, each with a quality, a time and a flag.
        if (static_cast<int64_t>(number) % 2 == 0) {
            argument.SetString(u"a text longer than any kept inline in its element");
        } else {
            uint32_t sizes[] = {3};
            argument.SetDimensions(1, sizes);
        }
        argument.SetQuality(CNValue::kQualityGood);
        argument.SetTimestamp(77);
        argument.SetKeywordFlag(true);
        result.SetPlainNumber(number * 10);
        result.SetQuality(CNValue::kQualityGood);
        result.SetTimestamp(99);
        result.SetKeywordFlag(true);
        args.clear();
        return 1;
    };
    const std::string script =
        "function W() { var s = \"\"; var n = 0;\n"
        "  for (var i = 0; i < 4; i++) { n = ::StrLen(i * 1); s = s + ::CStr(n) + \",\" + ::CStr(::StrLen(i + 1) + 1)\n"
        "    + \",\" + ::CStr(::CQuality(::StrLen(i - 1))) + \";\"; }\n"
        "  return s; }\n";
    std::string expected;
    std::string expectedSeen;
    for (const bool positions : {false, true}) {
        CExpressionExecuter::SetDirectCallsEnabled(positions);
        Reload(script);
        builtins::SetCommonFunction({builtins::CommonMethod::StrLen, builtins::Exactly(1), writer});
        seen.clear();
        const std::string first = Run(u"W");
        const std::string again = Run(u"W");
        builtins::SetCommonFunction(original);
        if (!positions) {
            expected = first;
            expectedSeen = seen;
            continue;
        }
        EXPECT_EQ(first, expected);
        EXPECT_EQ(again, expected);
        EXPECT_EQ(seen, expectedSeen);
    }
    CExpressionExecuter::SetDirectCallsEnabled(true);
    EXPECT_EQ(expected.substr(0, 12), "0,11,1;10,21") << expected;
    // Every argument handed over as a new number, every result as a new true.
    const std::string round = "1:2:2:0:0:0/1:1:2:0:0:T;";
    EXPECT_EQ(expectedSeen.substr(0, round.size()), round) << expectedSeen;
}

// A site's own result starts afresh each round whatever the round before left in it: a plain
// number, a plain bool (the true it was handed, or a false), a text, a number with a quality, or
// nothing after a failed call; every round is handed a new true and gives what the calls through
// the list give.
TEST_F(KeyedCalls, ASiteResultStartsAfreshAfterEveryKindOfAnswer) {
    const builtins::CommonFunctionEntry original = builtins::GetCommonFunction(builtins::CommonMethod::StrLen);
    static std::string seen;
    const auto answers = [](CNArgumentStack& args, CNValue& result, const BUILTINCONTEXT*) -> int32_t {
        const int64_t round = static_cast<int64_t>(args.back()->GetNumber(0));
        // Declined, nothing touched: the call fails.
        if (round % 6 == 5) return 0;
        seen += std::to_string(result.GetElementCount()) + ":" + std::to_string(static_cast<int>(result.GetKindAt(0))) +
                ":" + std::to_string(result.GetQuality()) + ":" + std::to_string(result.HasKeywordFlag()) + ":" +
                platform::Utf16ToUtf8(result.GetTextOrEmpty(0).view()) + ";";
        args.clear();
        if (round % 6 == 0) result.SetPlainNumber(static_cast<double>(round));
        if (round % 6 == 2) result.SetBool(0);
        if (round % 6 == 3) {
            result.SetString(u"a text longer than any kept inline in its element");
            result.SetKeywordFlag(true);
        }
        if (round % 6 == 4) {
            result.SetPlainNumber(7);
            result.SetQuality(CNValue::kQualityGood);
        }
        return 1;
    };
    // Each site's rounds in turn: a leaf argument and one worked out; the last round fails, and
    // the next run starts from what it left.
    const std::string script =
        "var s = \"\";\n"
        "function W() { s = \"\"; var n = 0;\n"
        "  for (var i = 0; i < 6; i++) { n = i; s = s + ::CStr(::StrLen(n)) + \",\" + ::CStr(::StrLen(i + 0)) + \";\"; "
        "}\n"
        "  return s; }\n"
        "function S() { return s; }\n";
    std::string expected;
    std::string expectedSeen;
    for (const bool positions : {false, true}) {
        CExpressionExecuter::SetDirectCallsEnabled(positions);
        Reload(script);
        builtins::SetCommonFunction({builtins::CommonMethod::StrLen, builtins::Exactly(1), answers});
        seen.clear();
        std::string runs;
        for (int run = 0; run < 3; ++run) {
            // W first: the operands of one + may run in either order.
            const std::string w = Run(u"W").substr(0, 7);
            runs += w + Run(u"S") + "\n";
        }
        builtins::SetCommonFunction(original);
        if (!positions) {
            expected = runs;
            expectedSeen = seen;
            continue;
        }
        EXPECT_EQ(runs, expected);
        EXPECT_EQ(seen, expectedSeen);
    }
    CExpressionExecuter::SetDirectCallsEnabled(true);
    const std::string rounds =
        "0,0;T,T;F,F;a text longer than any kept inline in its element,"
        "a text longer than any kept inline in its element;7,7;|";
    EXPECT_EQ(expected, "failed|" + rounds + "\nfailed|" + rounds + "\nfailed|" + rounds + "\n") << expected;
    // Every call handed a new true.
    std::string trues;
    for (int k = 0; k < 30; ++k) trues += "1:1:2:0:T;";
    EXPECT_EQ(expectedSeen, trues) << expectedSeen;
}

// Texts that built-ins and joins make and drop round by round reuse the storage of those let go
// before, and a join assigned to a name moves there: each text keeps its own units while another
// holds it, across the inline limit, the kept sizes and past them, with surrogate pairs and empty
// texts, in every look-up mode.
TEST_F(KeyedCalls, TextsMadeAndDroppedEachRoundKeepTheirOwnValues) {
    const std::string script =
        // Cuts of growing length, each kept by an element while the name moves on.
        "function Cuts() { var keep[40]; var t = \"\"; var u = \"\";\n"
        "  var all = \"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!?\";\n"
        "  for (var i = 0; i < 40; i++) { t = ::LeftStr(all, i * 2); keep[i] = t; u = t + ::CStr(i);"
        " t = ::UpperStr(u); }\n"
        "  var s = \"\"; for (var j = 0; j < 40; j = j + 3) s = s + ::CStr(::StrLen(keep[j])) + \",\";\n"
        "  return keep[39] + \"|\" + keep[7] + \"|\" + keep[1] + \"|\" + keep[0] + \"|\" + t + \"|\" + s; }\n"
        // Number texts into one name, one of them kept by another name; joins compared with the
        // same joins made again.
        "function Numbers() { var a = \"\"; var b = \"\"; var joined = \"\"; var n = 0;\n"
        "  var abc = \"abcdefghijklmnopqrstuvwxyz\";\n"
        "  for (var i = 0; i < 30; i++) { a = ::CNumStr(i * 1000.5, 2); if (i == 10) b = a;\n"
        "    joined = a + \"/\" + ::MidStr(abc, i, 7); if (joined != a + \"/\" + ::MidStr(abc, i, 7)) n++; }\n"
        "  return b + \"|\" + joined + \"|\" + a + \"|\" + ::CStr(n); }\n"
        // Cuts of a text of surrogate pairs, whole pairs kept, and empty cuts past its end.
        "function Pairs() { var e = \"\xF0\x9F\x98\x80"
        "a\xF0\x9F\x98\x80"
        "bc\xF0\x9F\x98\x80\"; var t = \"\";\n"
        "  var k = \"\"; var kk = \"\"; var s = \"\";\n"
        "  for (var i = 0; i < 12; i++) { t = ::MidStr(e + e, i * 2, 4); if (i == 1) k = t; if (i == 7) kk = t;\n"
        "    s = s + ::CStr(::StrLen(t)); }\n"
        "  return k + \"|\" + kk + \"|\" + s + \"|\" + t + ::LeftStr(k, 0); }\n"
        // Joins assigned to a name and read through it in the same statement, the name copied.
        "function Joins() { var t = \"pumping\"; var last = \"\"; var other = \"\"; var r = \"\";\n"
        "  for (var i = 0; i < 3; i++) { last = ::LeftStr(t, 3) + ::RightStr(t, 2) + ::CStr(i); other = last;\n"
        "    r = r + (last = ::UpperStr(last) + \"|\") + last; }\n"
        "  return r + other; }\n";
    Load(script);
    InEveryLookUpMode([&](const std::string& mode) {
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(Run(u"Cuts"),
                      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!?|0123456789abcd|01||"
                      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ!?39|"
                      "0,6,12,18,24,30,36,42,48,54,60,64,64,64,|")
                << mode;
            EXPECT_EQ(Run(u"Numbers"), "10005.00|29014.50/|29014.50|0|") << mode;
            EXPECT_EQ(Run(u"Joins"), "PUMNG0|PUMNG0|PUMNG1|PUMNG1|PUMNG2|PUMNG2|pumng2|") << mode;
            EXPECT_EQ(Run(u"Pairs"),
                      "a\xF0\x9F\x98\x80"
                      "b|bc\xF0\x9F\x98\x80|444444442000||")
                << mode;
        }
    });
}

// A site checks what it found once per call: its path's object through a variable that changes
// between rounds (back and forth between the root and a group), a child's and the form's own
// methods, a call whose built-in writes its argument, and the same sites again after the
// look-up modes were switched between runs; every run gives what the first one gave.
TEST_F(KeyedCalls, ASiteChecksItsPathEveryCall) {
    Load(
        "function Switching() { var o = root; var s = \"\"; for (var i = 0; i < 6; i++) {\n"
        "  if (i == 1 || i == 4) o = G; if (i == 2 || i == 5) o = root;\n"
        "  s = s + ::CStr(o.GetChildObjCount()) + \",\" + ::CStr(G.HitTest(10 + i * 5, 25)) + \",\"\n"
        "    + ::CStr(this.GetChildObjCount()) + \";\"; } return s; }\n"
        "function Written() { var parts = 0; var s = \"\"; for (var i = 0; i < 3; i++) {\n"
        "  ::TokenizeStr(parts, \"x;y\", \";\"); s = s + parts[::GetRemainder(i, 2)] + ::CStr(::GetRemainder(7, 4)) + "
        "\";\"; }\n"
        "  return s; }\n");
    const std::string switching = "1,F,1;0,F,1;1,F,1;1,F,1;0,F,1;1,F,1;|";
    const std::string written = "x3;y3;x3;|";
    InEveryLookUpMode([&](const std::string& mode) {
        EXPECT_EQ(Run(u"Switching"), switching) << mode;
        EXPECT_EQ(Run(u"Written"), written) << mode;
    });
}

// A site whose path's object (with a script of its own) ends between two rounds: the next round
// finds no object and reports as the call by name does on its line, through a variable that still
// names the object and through the child's name (each in a project of its own).
TEST_F(KeyedCalls, ASiteWhoseObjectEndedFindsNone) {
    const char* const scripts[] = {
        "function Ended() { var o = G; var s = \"\"; for (var i = 0; i < 3; i++) {\n"
        "  if (i == 2) delete G;\n"
        "  s = s + ::CStr(o.GetChildObjCount()) + \";\"; } return s; }\n",
        "function Ended() { var s = \"\"; for (var i = 0; i < 3; i++) {\n"
        "  if (i == 2) delete G;\n"
        "  s = s + ::CStr(G.GetChildObjCount()) + \";\"; } return s; }\n",
    };
    for (const char* script : scripts) {
        Load(script, "function Count() { return 1; }\n");
        const std::string ended = Run(u"Ended");
        EXPECT_EQ(ended.substr(0, 7), "failed|") << ended;
        EXPECT_NE(ended.find("Line : 3"), std::string::npos) << ended;
        TearDown();
        m_engine = nullptr;
        m_main = nullptr;
    }
}

}  // namespace
