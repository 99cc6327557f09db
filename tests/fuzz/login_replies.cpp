// Fuzz driver: the login server's replies to the login stub over a real loopback connection:
// the user list of "GetLoginUser" and the files of "GetLatestBrowser" and "ReceiveFile" (the
// first byte chooses; the rest is the reply's body behind its header), the files written into a
// folder of the driver's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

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
    static LoginRig* rig = new LoginRig();  // lives to the end of the run
    const std::filesystem::path& folder = fuzz::DriverFolder("login_replies");
    const logintest::Bytes body(data + 1, data + size);
    const platform::String file = platform::String::FromUtf8((folder / "received.bin").string());
    switch (data[0] % 3) {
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
        default:
            fuzz::AnswerWithBody(rig->peer, u"ReceiveFile", body);
            (void)rig->stub->ReceiveFile(u"a", u"b", file.view());
            break;
    }
    fuzz::EmptyFolder(folder);
    return 0;
}
