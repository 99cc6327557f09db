// Forms open in the project's language: the texts a form lists in "TranslationProp" come from the
// project's translation file when the form opens, and a form with a language of its own keeps its
// texts. Each form writes its caption's text into the window's title when it starts.
#include <gtest/gtest.h>

#include "system/dialog_caller.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

std::string CaptionForm(const std::string& name, const std::string& ownLanguage) {
    const std::string script =
        "event OnInitialize() { root.Title = \"[" + name + ":\" + Caption.Text + \"]\"; root.UpdateTitle(); }";
    return "<OBJ clid=\"Form\" Name=\"" + name + "\" Width=\"400\" Height=\"300\" FillColor=\"#00C000\"" + ownLanguage +
           " Event=\"" + XmlAttribute(script) +
           "\"><OBJ clid=\"Label\" Name=\"Caption\" Left=\"160\" Top=\"20\" Width=\"200\" Height=\"30\" Text=\"Start\" "
           "TranslationProp=\"Text\"/>"
           "<OBJ clid=\"Button\" Name=\"English\" Left=\"20\" Top=\"20\" Width=\"120\" Height=\"40\" Text=\"English\" "
           "Event=\"" +
           XmlAttribute("event OnMouseUp(button) { root.LocaleLanguage = \"en\"; root.OpenForm(\"Main\"); }") +
           "\"/><OBJ clid=\"Button\" Name=\"Fixed\" Left=\"145\" Top=\"20\" Width=\"120\" Height=\"40\" Text=\"Fixed\" "
           "Event=\"" +
           XmlAttribute("event OnMouseUp(button) { root.OpenForm(\"Fixed\"); }") + "\"/></OBJ>";
}

TEST(Translation, AFormOpensInTheProjectsLanguage) {
    Session session;
    session.WriteFile("translation/ja.tra",
                      "\xEF\xBB\xBF\"Start\",\"\xE3\x82\xB9\xE3\x82\xBF\xE3\x83\xBC\xE3\x83\x88\"\n");
    Running running(session, ProjectXml("DefaultForm=\"Main\" Stretch=\"NONE\" LocaleLanguage=\"ja\" Title=\"-\"",
                                        CaptionForm("Main", "") + CaptionForm("Fixed", " LocaleLanguage=\"en\"")));
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    EXPECT_TRUE(running.WaitForTitle("[Main:\xE3\x82\xB9\xE3\x82\xBF\xE3\x83\xBC\xE3\x83\x88]")) << running.Title();

    // A form in English of its own keeps its text in a Japanese project.
    running.Press(1);
    EXPECT_TRUE(running.WaitForTitle("[Fixed:Start]")) << running.Title();

    // Switched to English, the form opens with the text as written.
    running.Press(0);
    EXPECT_TRUE(running.WaitForTitle("[Main:Start]")) << running.Title();
}

}  // namespace
}  // namespace systemtest
