// Fuzz driver: the login server's replies to the login stub over a real loopback connection:
// the user list of "GetLoginUser", the files of "GetLatestBrowser", "ReceiveFile" and
// "GetBrowserFile" (written into a folder of the driver's own), the server's time and version,
// the direct-login project, a server folder listing and the child tags with their count (the
// first byte chooses; the rest is the reply's body behind its header).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/value.h"
#include "fuzz_support.h"
#include "loopback_replies.h"
#include "net/login_test_support.h"
#include "net/login_user_list.h"

namespace {

// The peer and a stub logged in to it, made once for the run.
struct LoginRig {
    LoginRig() : config({peer.Port()}), stub(logintest::MakeStub()) {
        if (!stub || !stub->Login(1, &config.settings, u"u", u"p", false, nullptr, false)) std::abort();
    }
    fuzz::ReplyPeer peer;
    logintest::TestSettings config;
    logintest::StubPtr stub;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path& folder = fuzz::DriverFolder("login_replies");  // before the rig's threads
    static LoginRig* rig = new LoginRig();                                      // lives to the end of the run
    const logintest::Bytes body(data + 1, data + size);
    const platform::String file = platform::String::FromUtf8((folder / "received.bin").string());
    switch (data[0] % 9) {
        case 0: {
            fuzz::AnswerWithBody(rig->peer, u"GetLoginUser", body);
            CNLoginUserList users;
            users.AddUser(u"anna", u"secret", 1, 2);
            (void)rig->stub->GetLoginUser(users);
            break;
        }
        case 1: {
            fuzz::AnswerWithBody(rig->peer, u"GetLatestBrowser", body);
            platform::String name;
            (void)rig->stub->GetLatestBrowser(file.view(), name);
            break;
        }
        case 2:
            fuzz::AnswerWithBody(rig->peer, u"ReceiveFile", body);
            (void)rig->stub->ReceiveFile(u"a", u"b", file.view());
            break;
        case 3: {
            fuzz::AnswerWithBody(rig->peer, u"GetBrowserFile", body);
            platform::SystemTime time{};
            uint32_t unchanged = 0;
            int32_t status = 0;
            (void)rig->stub->GetBrowserFile(u"browser.bin", file.view(), 0, time, unchanged, status);
            break;
        }
        case 4: {
            fuzz::AnswerWithBody(rig->peer, u"GetServerTime", body);
            platform::OleDate time;
            (void)rig->stub->GetServerTime(time);
            break;
        }
        case 5: {
            fuzz::AnswerWithBody(rig->peer, u"GetServerVersion", body);
            platform::String version;
            (void)rig->stub->GetServerVersion(version);
            break;
        }
        case 6: {
            fuzz::AnswerWithBody(rig->peer, u"GetDirectLoginProjectInfo", body);
            platform::String text;
            platform::SystemTime time{};
            (void)rig->stub->GetDirectLoginProjectInfo(text, time);
            break;
        }
        case 7: {
            fuzz::AnswerWithBody(rig->peer, u"ServerBrowseFolder", body);
            std::vector<platform::String> folders, files;
            (void)rig->stub->ServerBrowseFolder(u"a", u"b", u"c", folders, files);
            break;
        }
        default: {
            fuzz::AnswerWithBody(rig->peer, u"GetChildTags", body);
            const CNValue excluded{}, properties{};
            CNValue result, types;
            uint32_t more = 0;
            (void)rig->stub->GetChildTags(10, 0, u"type", u"plant", excluded, properties, result, types, more);
            break;
        }
    }
    fuzz::EmptyFolder(folder);
    return 0;
}
