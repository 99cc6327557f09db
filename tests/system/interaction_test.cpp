// An operator at work: a button's script changes a bound label, a number typed into a formatted
// edit box reaches its memory tag (and a refused one does not), a theme switch repaints the form,
// a script's loop widens a label a pixel a round, a script over texts, loops, calls and a child's
// properties shows the same answer on every click, and so does one over other objects' properties,
// nested loops and calls, and one whose arithmetic calls script functions.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;
constexpr uint32_t kRed = 0xFF0000;

// A form at the window's top left, so that window coordinates are form coordinates plus the
// form's place, found by its colour.
Rect FormRect(Session& session, const WindowInfo& window, uint32_t rgb) {
    const FormArea area = FindColorArea(session.Capture(window), rgb);
    return area.rect;
}

// The green form "Main" (400 x 300) holding the objects and the button "Run" (20, 20, 120 x 60)
// whose event script is script, written to fileName; the program started on it and the button
// clicked once for each title, which the window must show after that click.
void ExpectTitlesOnClicks(const std::string& fileName, const std::string& objectsXml, const std::string& script,
                          std::initializer_list<const char*> titles) {
    Session session;
    const auto project = session.WriteFile(
        fileName,
        ProjectXml(
            R"(DefaultForm="Main" Stretch="NONE")",
            R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000">)" + objectsXml +
                R"(<OBJ clid="Button" Name="Run" Left="20" Top="20" Width="120" Height="60" Text="Run" Event=")" +
                XmlAttribute(script) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FormRect(session, *window, kGreen);
    size_t left = titles.size();
    for (const char* title : titles) {
        session.Click(*window, form.x + 80, form.y + 50);
        if (--left > 0) {
            ASSERT_TRUE(WaitForTitle(session, *window, title)) << program.Output();
        } else {
            EXPECT_TRUE(WaitForTitle(session, *window, title)) << program.Output();
        }
    }
}

TEST(Interaction, AButtonsScriptChangesABoundLabelWithinATick) {
    Session session;
    const std::string script = "event OnMouseUp(button) { AddTag(\"$S1\"); WriteVal(\"$S1\", \"#FF0000\"); }";
    const auto project = session.WriteFile(
        "button.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                   R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000">)"
                   R"(<OBJ clid="Label" Name="Lamp" Left="20" Top="20" Width="100" Height="60" Fill="T" )"
                   R"(FillColor="#0000C0" Bind="[FillColor]IN:$S1"/>)"
                   R"(<OBJ clid="Button" Name="Go" Left="200" Top="20" Width="120" Height="60" Text="Go" Event=")" +
                       XmlAttribute(script) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FormRect(session, *window, kGreen);
    EXPECT_EQ(session.Capture(*window).Count({form.x + 20, form.y + 20, 100, 60}, kRed), 0);
    session.Click(*window, form.x + 260, form.y + 50);
    EXPECT_TRUE(Session::WaitUntil([&] {
        return session.Capture(*window).Count({form.x + 20, form.y + 20, 100, 60}, kRed) > 4000;
    })) << program.Output();
}

TEST(Interaction, ANumberTypedIntoAFormattedEditBoxReachesItsTagAndARefusedOneDoesNot) {
    Session session;
    // The form shows the tag's value as the window title; the box takes 0 to 100 with one decimal.
    const std::string formScript =
        "event OnInitialize() { AddTag(\"$D2\"); } "
        "event OnTagValueChanged(tagname, value) { root.Title = value; root.UpdateTitle(); }";
    const auto project = session.WriteFile(
        "edit.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                   R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000" Event=")" +
                       XmlAttribute(formScript) +
                       R"("><OBJ clid="EditBox" Name="Setpoint" Left="20" Top="20" Width="160" Height="30" )"
                       R"(TextType="NUMBER" TextFormat="v2:1,0,100" Bind="[Value]INOUT:$D2"/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FormRect(session, *window, kGreen);
    const Rect box{form.x + 20, form.y + 20, 160, 30};
    auto title = [&] {
        const auto now = session.Find(window->id);
        return now ? now->title : std::string();
    };
    ASSERT_TRUE(WaitForTitle(session, *window, "0")) << title();
    const Image before = session.Capture(*window);

    session.Click(*window, box.CenterX(), box.CenterY());
    ASSERT_TRUE(WaitForChange(session, *window, box, before));  // the editor opened
    session.Key("ctrl+a");
    session.Type("42.5");
    session.Key("Return");
    ASSERT_TRUE(WaitForTitle(session, *window, "42.5")) << title() << program.Output();

    // Out of range: refused; the tag keeps its value and the box shows the old text again.
    const Image committed = session.Capture(*window);
    session.Click(*window, box.CenterX(), box.CenterY());
    ASSERT_TRUE(WaitForChange(session, *window, box, committed));
    session.Key("ctrl+a");
    session.Type("250");
    session.Key("Return");
    EXPECT_FALSE(Session::WaitUntil([&] { return title() != "42.5"; }, 5s)) << title();
    // The text "42.5" is wider than "0.0": more dark text pixels in the box than at the start.
    const auto darkPixels = [&](const Image& shot) {
        return shot.Count({box.x + 4, box.y + 4, box.width - 8, box.height - 8}, 0x000000, 100);
    };
    EXPECT_TRUE(Session::WaitUntil([&] { return darkPixels(session.Capture(*window)) > darkPixels(before); }, 10s));
}

TEST(Interaction, SwitchingTheVisualThemeRepaintsTheForm) {
    Session session;
    const std::string script = "event OnMouseUp(button) { root.VisualTheme = \"BLACK\"; }";
    const auto project = session.WriteFile(
        "theme.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE" VisualTheme="WHITE")",
                   R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="@FormColor">)"
                   R"(<OBJ clid="Button" Name="Dark" Left="20" Top="20" Width="120" Height="60" Text="Dark" )"
                   R"(FillColor="#00C000" Event=")" +
                       XmlAttribute(script) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect button = FormRect(session, *window, kGreen);
    const Rect form{button.x - 20, button.y - 20, 400, 300};
    constexpr uint32_t kWhiteForm = 0xFFFFFF, kBlackForm = 0x252526;
    EXPECT_GT(session.Capture(*window).Count({form.x + 200, form.y + 150, 100, 100}, kWhiteForm, 4), 9000);
    session.Click(*window, button.CenterX(), button.CenterY());
    EXPECT_TRUE(Session::WaitUntil([&] {
        return session.Capture(*window).Count({form.x + 200, form.y + 150, 100, 100}, kBlackForm, 4) > 9000;
    })) << program.Output();
}

// A button's function calls another function of its own script through the object's CallMethod
// and then returns its own value: the title shows both answers.
TEST(Interaction, AFunctionThatRunsAnotherThroughCallMethodStillAnswersItsOwnValue) {
    Session session;
    const std::string script =
        "function Hop() { return 9; } "
        "function Answer() { var x = CallMethod(\"Hop\"); return 5; } "
        "event OnMouseUp(button) { root.Title = ::CStr(Answer()) + \"/\" + ::CStr(CallMethod(\"Hop\")); "
        "root.UpdateTitle(); }";
    const auto project = session.WriteFile(
        "nested.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                   R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000">)"
                   R"(<OBJ clid="Button" Name="Ask" Left="20" Top="20" Width="120" Height="60" Text="Ask" Event=")" +
                       XmlAttribute(script) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FormRect(session, *window, kGreen);
    session.Click(*window, form.x + 80, form.y + 50);
    EXPECT_TRUE(WaitForTitle(session, *window, "5/9")) << program.Output();
}

TEST(Interaction, AScriptsLoopOverAPropertyWidensALabelByEveryRound) {
    Session session;
    const std::string script =
        "event OnMouseUp(button) { var bar = parent.Bar; for (var k = 0; k < 200; k++) { bar.Width = bar.Width + 1; "
        "} root.Title = ::CStr(bar.Width); root.UpdateTitle(); }";
    const auto project = session.WriteFile(
        "widen.xml",
        ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                   R"(<OBJ clid="Form" Name="Main" Width="500" Height="300" FillColor="#00C000">)"
                   R"(<OBJ clid="Label" Name="Bar" Left="20" Top="120" Width="100" Height="40" Fill="T" )"
                   R"(FillColor="#FF0000" Text=""/>)"
                   R"(<OBJ clid="Button" Name="Widen" Left="20" Top="20" Width="120" Height="60" Text="Widen" )"
                   R"(Event=")" +
                       XmlAttribute(script) + R"("/></OBJ>)"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();
    const Rect form = FormRect(session, *window, kGreen);
    const Rect widened{form.x + 130, form.y + 125, 180, 30};
    EXPECT_EQ(session.Capture(*window).Count(widened, kRed), 0);
    session.Click(*window, form.x + 80, form.y + 50);
    ASSERT_TRUE(WaitForTitle(session, *window, "300")) << program.Output();
    // The label is drawn 300 pixels wide: red up to the new edge, none past it.
    EXPECT_TRUE(Session::WaitUntil([&] { return session.Capture(*window).Count(widened, kRed) == 180 * 30; }))
        << program.Output();
    EXPECT_EQ(session.Capture(*window).Count({form.x + 330, form.y + 125, 40, 30}, kRed), 0);
}

TEST(Interaction, AScriptOverTextsLoopsAndCallsAnswersAlikeOnEveryClick) {
    // Joins onto a shared text and a growing one, a state machine over texts, a sort of texts, a
    // child's property in a loop and by name into an element, a recursive call: each loop runs
    // again on the second click over what the first left.
    const std::string script =
        "function SumSq(k, acc) { if (k <= 0) return acc; return SumSq(k - 1, acc + k * k); } "
        "event OnMouseUp(button) { "
        "var base = \"ab\"; var keep = base; base = base + \"c\" + \"d\"; "
        "var t = \"\"; var snap = \"\"; "
        "for (var i = 0; i < 30; i++) { t = t + ::CStr(::GetRemainder(i, 10)); if (i == 10) snap = t; } "
        "var st = \"idle\"; var moves = 0; "
        "for (var k = 0; k < 20; k++) { if (st == \"idle\") { st = \"run\"; moves = moves + 1; } "
        "else if (st == \"run\") { if (::GetRemainder(k, 3) == 0) st = \"stop\"; } else st = \"idle\"; } "
        "var a[4]; a[0] = \"d\"; a[1] = \"b\"; a[2] = \"c\"; a[3] = \"a\"; "
        "for (var p = 0; p < 3; p++) for (var q = 0; q < 3 - p; q++) "
        "if (a[q] > a[q + 1]) { var x = a[q]; a[q] = a[q + 1]; a[q + 1] = x; } "
        "var box = parent.Box; box.Width = 60; box.Left = box.Left + 1; "
        "for (var j = 0; j < 10; j++) box.Width = ::GetRemainder(box.Width + 7, 90) + 10; "
        "var w[2]; box.GetProperty(\"Width\", w[1]); "
        "root.Title = keep + \" \" + base + \" \" + snap + \" \" + ::CStr(::StrLen(t)) + \" \" + st + ::CStr(moves) + "
        "\" \" + a[0] + a[3] + \" \" + ::CStr(w[1]) + \" \" + ::CStr(SumSq(10, 0)) + \" \" + ::CNumStr(2 / 3, 3) + "
        "\" \" + ::CStr(box.Left); root.UpdateTitle(); }";
    ExpectTitlesOnClicks(
        "texts.xml", R"(<OBJ clid="Label" Name="Box" Left="20" Top="120" Width="60" Height="40" Text=""/>)", script,
        {"ab abcd 01234567890 30 idle6 ad 50 385 0.667 21", "ab abcd 01234567890 30 idle6 ad 50 385 0.667 22"});
}

TEST(Interaction, AScriptOverObjectsPropertiesNestedLoopsAndCallsAnswersAlikeOnEveryClick) {
    // Two labels' properties read and written in a loop, the button's own width, a label's width
    // set and read by name, an inner loop entered again each outer round, an else-if chain over
    // texts and numbers, a call of four arguments: the same answer on every click, but for the
    // label that moves a pixel a click.
    const std::string script =
        "function Mix(a, b, e, d) { return a * 2 + b - e + ::GetRemainder(d, 3); } "
        "event OnMouseUp(button) { "
        "var A = parent.A; var B = parent.B; A.Left = 10; B.Top = 10; var s = 0; "
        "for (var i = 0; i < 40; i++) { A.Left = B.Top * 2 + ::GetRemainder(i, 7); "
        "B.Top = ::GetRemainder(A.Left, 50) + 1; s = s + A.Left + B.Top; } "
        "this.Width = 120; for (var n = 0; n < 30; n++) this.Width = ::GetRemainder(this.Width * 3, 50) + 100; "
        "var v = 0; var byName = 0; "
        "for (var j = 0; j < 20; j++) { A.SetProperty(\"Width\", ::GetRemainder(j, 9) + 20); "
        "A.GetProperty(\"Width\", v); byName = byName + v; } "
        "var fib = 0; for (var r = 0; r < 5; r++) { var x = 0; var y = 1; "
        "for (var k = 0; k < 10 + r; k++) { var t = x + y; x = y; y = ::GetRemainder(t, 1000); } fib = fib + y; } "
        "var modes[3]; modes[0] = \"auto\"; modes[1] = \"manual\"; modes[2] = \"off\"; var score = 0; "
        "for (var m = 0; m < 30; m++) { var md = modes[::GetRemainder(m, 3)]; var lv = ::GetRemainder(m * 7, 100); "
        "if (md == \"auto\" && lv > 50) score = score + 1; else if (md == \"auto\") score = score + 2; "
        "else if (md == \"manual\" || lv < 10) score = score + 4; else score = score + 8; } "
        "var mix = 0; for (var q = 0; q < 25; q++) mix = Mix(::GetRemainder(mix, 1000), q, ::GetRemainder(q, 7), "
        "::GetRemainder(q, 11)); "
        "B.Left = B.Left + 1; "
        "root.Title = ::CStr(s) + \" \" + ::CStr(this.Width) + \" \" + ::CStr(byName) + \" \" + ::CStr(fib) + \" \" + "
        "::CStr(score) + \" \" + ::CStr(mix) + \" \" + ::UpperStr(::TrimLeftStr(\"  pump\")) + ::CNumStr(A.Left / 7, "
        "2) + "
        "\" \" + ::CStr(B.Left); root.UpdateTitle(); }";
    ExpectTitlesOnClicks("objects.xml",
                         R"(<OBJ clid="Label" Name="A" Left="20" Top="120" Width="60" Height="40" Text=""/>)"
                         R"(<OBJ clid="Label" Name="B" Left="200" Top="120" Width="60" Height="40" Text=""/>)",
                         script,
                         {"2914 130 473 1453 132 1687 PUMP14.29 201", "2914 130 473 1453 132 1687 PUMP14.29 202"});
}

TEST(Interaction, AScriptWhoseArithmeticCallsScriptFunctionsAnswersAlikeOnEveryClick) {
    // Calls inside sums and as a sum's last term, a chain of calls ending in early returns, a
    // recursion, a function that answers a number or a text: the same answer on every click, but
    // for the label that moves a pixel a click.
    const std::string script =
        "function Sq(x) { return x * x; } "
        "function Lerp(a, b, t) { return a + (b - a) * t; } "
        "function Clamp(v, lo, hi) { if (v < lo) return lo; if (v > hi) return hi; return v; } "
        "function Scale(x, k) { return Clamp(x * k, 0, 500); } "
        "function SumTo(k, acc) { if (k <= 0) return acc; return SumTo(k - 1, acc + k * k); } "
        "function Kind(n) { if (n > 2) return \"many\"; return n; } "
        "event OnMouseUp(button) { "
        "var s = 0; for (var i = 0; i < 50; i++) s = Sq(::GetRemainder(i, 3)) + s; "
        "var l = 0; for (var j = 0; j < 20; j++) l = l + Lerp(2, 12, ::GetRemainder(j, 10) / 10); "
        "var cc = 0; for (var k = 0; k < 30; k++) cc = cc + Scale(::GetRemainder(k, 20), 37); "
        "var r = 0; for (var n = 0; n < 3; n++) r = r + SumTo(12, n); "
        "var kinds = \"\"; for (var m = 0; m < 5; m++) kinds = kinds + ::CStr(Kind(m)) + \",\"; "
        "var box = parent.Box; box.Left = box.Left + 1; "
        "root.Title = ::CStr(s) + \" \" + ::CStr(l) + \" \" + ::CStr(cc) + \" \" + ::CStr(r) + \" \" + kinds + "
        "\" \" + ::CStr(box.Left); root.UpdateTitle(); }";
    ExpectTitlesOnClicks("calls.xml",
                         R"(<OBJ clid="Label" Name="Box" Left="20" Top="120" Width="60" Height="40" Text=""/>)", script,
                         {"81 130 8032 1953 0,1,2,many,many, 21", "81 130 8032 1953 0,1,2,many,many, 22"});
}

TEST(Interaction, AScriptOverObjectsTextsAndNestedLoopsAnswersAlikeOnEveryClick) {
    // An inner loop entered again on every outer round, a label's place read and set in a loop and
    // by name, an if chain over texts taken from an array, text built-ins nested: the same answer
    // on every click, but for the label that moves ten pixels a click.
    const std::string script =
        "event OnMouseUp(button) { "
        "var box = parent.Box; "
        "var f = 0; for (var r = 0; r < 4; r++) { var a = 0; var b = 1; "
        "for (var k = 0; k < 10 + r; k++) { var t = a + b; a = b; b = ::GetRemainder(t, 1000); } f = f + b; } "
        "var p = 0; for (var i = 0; i < 30; i++) { box.Left = ::GetRemainder(box.Left + 7, 50) + 10; "
        "p = p + box.Left; } "
        "var v = 0; for (var j = 0; j < 5; j++) { box.SetProperty(\"Top\", 100 + j); box.GetProperty(\"Top\", v); } "
        "var modes[3]; modes[0] = \"auto\"; modes[1] = \"manual\"; modes[2] = \"off\"; var q = 0; "
        "for (var m = 0; m < 9; m++) { var md = modes[::GetRemainder(m, 3)]; "
        "if (md == \"auto\" && m > 4) q = q + 1; else if (md == \"auto\") q = q + 2; "
        "else if (md == \"manual\" || m < 2) q = q + 4; else q = q + 8; } "
        "var names[2]; names[0] = \"  pump\"; names[1] = \"valve\"; var last = \"\"; "
        "for (var n = 0; n < 3; n++) { var tt = ::UpperStr(::TrimLeftStr(names[::GetRemainder(n, 2)])); "
        "last = last + ::LeftStr(tt, 2); } "
        "root.Title = ::CStr(f) + \" \" + ::CStr(p) + \" \" + ::CStr(v) + \" \" + ::CStr(q) + \" \" + last + "
        "\" \" + ::CStr(box.Left); root.UpdateTitle(); }";
    ExpectTitlesOnClicks("objects.xml",
                         R"(<OBJ clid="Label" Name="Box" Left="20" Top="120" Width="60" Height="40" Text=""/>)", script,
                         {"843 1055 104 41 PUVAPU 30", "843 1055 104 41 PUVAPU 40"});
}

TEST(Interaction, ScriptFunctionsOwnPlaceAndTextBuiltInsAnswerAlikeOnEveryClick) {
    // Calls of script functions with four arguments, recursion, a chain of calls ending in an if
    // chain, the button's own size set in a loop and its place set by name, text built-ins nested
    // in a loop: the same answer on every click but for the size and place the button keeps.
    const std::string script =
        "function Mix(a, b, e, d) { return ::GetRemainder(a * 3 + b * e + d, 9973); } "
        "function SumTo(k, acc) { if (k <= 0) return acc; return SumTo(k - 1, acc + k * k); } "
        "function Clamp(v, lo, hi) { if (v < lo) return lo; if (v > hi) return hi; return v; } "
        "function Scale(x, k) { return Clamp(x * k, 0, 50); } "
        "function Sq(x) { return x * x; } "
        "event OnMouseUp(button) { "
        "var s = 0; for (var i = 0; i < 40; i++) "
        "s = Mix(::GetRemainder(s, 1000), i, ::GetRemainder(i, 7), ::GetRemainder(i, 11)); "
        "var r = SumTo(30, 0); "
        "var ch = 0; for (var j = 0; j < 25; j++) ch = ch + Scale(::GetRemainder(j, 10), 7); "
        "var q = 0; for (var n = 1; n <= 20; n++) q = Sq(::GetRemainder(n, 3)) + q; "
        "var w = 0; for (var k = 0; k < 12; k++) { this.Width = ::GetRemainder(this.Width + 13, 40) + 100; "
        "this.Height = ::GetRemainder(this.Width, 20) + 40; w = w + this.Height; } "
        "this.SetProperty(\"Top\", this.Top + 5); var tp = 0; this.GetProperty(\"Top\", tp); "
        "var names[3]; names[0] = \"  pump\"; names[1] = \" valve\"; names[2] = \"fan\"; "
        "var last = \"\"; var ln = 0; "
        "for (var m = 0; m < 7; m++) { var t = ::UpperStr(::TrimLeftStr(names[::GetRemainder(m, 3)])); "
        "last = ::LeftStr(t, 2) + ::RightStr(t, 1); ln = ln + ::StrLen(last); } "
        "root.Title = ::CStr(s) + \" \" + ::CStr(r) + \" \" + ::CStr(ch) + \" \" + ::CStr(q) + \" \" + ::CStr(w) + "
        "\" \" + ::CStr(this.Width) + \" \" + ::CStr(tp) + \" \" + last + ::CStr(ln); root.UpdateTitle(); }";
    ExpectTitlesOnClicks("calls.xml", "", script,
                         {"1911 9455 662 35 614 116 25 PUP21", "1911 9455 662 35 586 112 30 PUP21"});
}

}  // namespace
}  // namespace systemtest
