// A "FileTransfer" over the SOAP transport in the running program, against a relay of ours on
// loopback that restarts and no longer knows the session: the next request goes once over a new
// session. The relay answers each frame with the frame itself, which the file service reads as
// accepted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/soap_test_support.h"
#include "system/script_button.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

// The session ids that the relay's frames went to, in order.
std::vector<std::string> FrameSessions(const soaptest::SoapRelay& relay) {
    std::vector<std::string> sessions;
    for (const std::string& text : relay.TextsOfType(3)) {
        const size_t at = text.find("|3:") + 3;
        sessions.push_back(text.substr(at, text.find(':', at) - at));
    }
    return sessions;
}

TEST(SoapReconnect, AfterTheRelayRestartsTheNextSendFileGoesOnceOverANewSession) {
    Session session;
    soaptest::SoapRelay relay;
    const std::string local = session.WriteFile("recipe.txt", "flow=12").string();
    const std::string files = R"(<OBJ clid="FileTransfer" Name="Files" Left="20" Top="100" Width="120" Height="40" )"
                              R"(PSCommunicationType="HTTP" PSHTTPServer=")" +
                              relay.Url() +
                              R"(" PSNode="panel-node" PSPanelPort="6001" PSTimeOut="4" PSTimeOutConnect="3"/>)";
    // The first click connects and sends, the second sends again.
    const std::string script =
        "var ft = parent.Files; if (root.Title == \"first TT\") { root.Title = \"second \" + "
        "::CStr(ft.SendFile(\"" +
        local +
        "\", \"/in/second.txt\")); } else { var linked = ft.Connect(\"Files1\"); "
        "var ok = ft.SendFile(\"" +
        local + "\", \"/in/first.txt\"); root.Title = \"first \" + ::CStr(linked) + ::CStr(ok); }";
    const auto project = session.WriteFile("soap.xml", ScriptButtonProject(files, script, "Title=\"start\""));
    Program& program = session.Start({project.string()});
    const auto button = WaitForRunButton(session, program);
    ASSERT_TRUE(button) << program.Output();
    ClickRun(session, *button);
    ASSERT_TRUE(WaitForTitle(session, button->window, "first TT"))
        << TitleOf(session, button->window) << program.Output();

    relay.SetConfig(R"({"session": "S43", "strict": true})");
    ClickRun(session, *button);
    EXPECT_TRUE(WaitForTitle(session, button->window, "second T"))
        << TitleOf(session, button->window) << program.Output();
    // Connect and the first file on the old session, the refused frame, then connect and the second
    // file on the new one.
    EXPECT_EQ(FrameSessions(relay), (std::vector<std::string>{"S42", "S42", "S42", "S43", "S43"}));
}

}  // namespace
}  // namespace systemtest
