// The scripts of an opened project: a script that only holds functions is compiled at the open
// (its errors shown then) and compiled again when first needed, from the text of the open even
// when a script has changed the text since.
#include <gtest/gtest.h>

#include "opening_test_support.h"
#include "project/form.h"
#include "script/script_engine.h"

namespace {

using openingtest::OpeningBrowser;
using openingtest::Script;
using openingtest::ShownForm;
using openingtest::Text;

class OpeningScripts : public openingtest::ClassesSuite {
protected:
    // Opens a project whose form Main holds the group Lamp with that script, the root with its own.
    void OpenLampProject(const std::string& lampScript, const std::string& rootScript) {
        const std::string lamp = "<OBJ clid=\"Group\" Name=\"Lamp\" Event=\"" + Script(lampScript) + "\"/>";
        const std::string path = WriteProject("p.xml", "DefaultForm=\"Main\" Event=\"" + Script(rootScript) + "\"",
                                              "<OBJ clid=\"Form\" Name=\"Main\">" + lamp + "</OBJ>");
        ASSERT_TRUE(browser.OpenProject(Text(path), 0)) << (browser.ui.messages.empty() ? "" : browser.ui.messages[0]);
        ASSERT_EQ(ShownForm(browser), "Main");
    }
    CNScriptImpl* Engine() { return static_cast<CNScriptImpl*>(browser.GetScript()); }
    // The root's function called with the argument (none when it is empty); its result's text.
    std::string CallRoot(std::u16string_view name, const platform::String& argument = platform::String()) {
        CNValue text(argument);
        CNValue::ArgumentList arguments;
        if (!argument.IsEmpty()) arguments.push_back(&text);
        CNValue result;
        EXPECT_TRUE(Engine()->CallEventWithResult(browser.GetRoot(), name, arguments, result));
        return result.GetText().ToUtf8();
    }

    OpeningBrowser browser;
};

TEST_F(OpeningScripts, AScriptRunsAsOpenedAfterItsTextChangedAndTheNewTextShowsAtTheNextCompile) {
    ASSERT_NO_FATAL_FAILURE(OpenLampProject(
        "function Answer() { return 1; }\nevent OnA() { root.Title = 'a'; }",
        "function Change() { Main.Lamp.SetEventScript('function Answer() { return 2; }'); return Main.Lamp.Answer(); "
        "}\n"
        "function Ask() { return Main.Lamp.Answer(); }"));
    CNPForm* form = browser.GetMainView()->GetForm();
    ASSERT_EQ(form->GetChildCount(), 1);
    CNObject* object = form->GetChild(0);
    CNScriptImpl* engine = Engine();
    ASSERT_TRUE(engine->FindScript(object)->IsResting());
    EXPECT_TRUE(engine->HasEventHandler(object, u"OnA"));
    EXPECT_FALSE(engine->HasEventHandler(object, u"OnB"));

    EXPECT_EQ(CallRoot(u"Change"), "1");
    EXPECT_EQ(object->GetEventScript().ToUtf8(), "function Answer() { return 2; }");
    EXPECT_EQ(CallRoot(u"Ask"), "1");
    // Compiled again (as when the object is added anew), the new text answers.
    engine->RemoveObject(object);
    engine->AddObject(object);
    EXPECT_EQ(CallRoot(u"Ask"), "2");
    EXPECT_TRUE(browser.ui.messages.empty()) << browser.ui.messages[0];
}

// Texts of one byte a unit and texts beyond U+00FF read back and compile as they were written,
// whichever form a text had before.
TEST_F(OpeningScripts, AnEventTextReadsBackAndRunsUnitForUnitWhateverItsCharacters) {
    const std::string word = "caf\xC3\xA9 \xC3\xBF \xCE\xA9 \xF0\x9F\x98\x80";  // é ÿ Ω and one pair
    ASSERT_NO_FATAL_FAILURE(OpenLampProject("function Word() { return 'x " + word + "'; }",
                                            "function Read() { return Main.Lamp.GetEventScript(); }\n"
                                            "function Put(text) { return Main.Lamp.SetEventScript(text); }\n"
                                            "function Ask() { return Main.Lamp.Word(); }"));
    CNObject* lampObject = browser.GetMainView()->GetForm()->GetChild(0);
    EXPECT_EQ(CallRoot(u"Read"), "function Word() { return \"x " + word + "\"; }");
    EXPECT_EQ(CallRoot(u"Ask"), "x " + word);  // compiled from the kept text

    // From narrow to wide and back, at the edge of one byte a unit.
    const std::vector<std::string> texts = {
        "function Word() { return \"plain\"; }",
        "function Word() { return \"\xC4\x80\"; }",      // U+0100, the first unit above one byte
        "function Word() { return \"\xC3\xBF\x01\"; }",  // U+00FF and U+0001
        "function Word() { return \"\xEF\xBF\xBD " + word + "\"; }",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(CallRoot(u"Put", Text(text)), "T") << text;
        EXPECT_EQ(CallRoot(u"Read"), text);
        EXPECT_EQ(lampObject->GetEventScript(), Text(text));
    }
    Engine()->RemoveObject(lampObject);
    Engine()->AddObject(lampObject);
    EXPECT_EQ(CallRoot(u"Ask"), "\xEF\xBF\xBD " + word);
    EXPECT_TRUE(browser.ui.messages.empty()) << browser.ui.messages[0];
}

}  // namespace
