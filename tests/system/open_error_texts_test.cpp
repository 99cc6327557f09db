// What a failed open tells the operator: a broken file is named with its folder as this system
// writes paths, and a project named by an https address whose server shows a certificate nobody
// vouches for is refused with the certificate named as the reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

// Any GET gets the same small project; the port goes to the port file once it listens.
constexpr const char* kServer = R"PY(
import http.server, os, ssl, sys
body = open(sys.argv[1], "rb").read()
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[3], sys.argv[4])
server.socket = context.wrap_socket(server.socket, server_side=True)
open(sys.argv[2] + ".tmp", "w").write(str(server.server_address[1]))
os.rename(sys.argv[2] + ".tmp", sys.argv[2])
server.serve_forever()
)PY";

// A loopback https server with a self-signed certificate made for this test.
class SelfSignedServer {
public:
    SelfSignedServer(const Session& session, const std::string& project) {
        const std::string key = session.Temp("key.pem").string(), cert = session.Temp("cert.pem").string();
        if (RunCommand({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert}) != 0)
            return;
        const std::string script = session.WriteFile("server.py", kServer).string();
        const std::string port = session.Temp("port").string();
        if (RunCommand({"python3", script, session.WriteFile("served.xml", project).string(), port, cert, key},
                       &m_pid) != 0)
            return;
        Session::WaitUntil([&] {
            std::ifstream in(port);
            return static_cast<bool>(in >> m_port);
        });
    }
    ~SelfSignedServer() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    SelfSignedServer(const SelfSignedServer&) = delete;
    SelfSignedServer& operator=(const SelfSignedServer&) = delete;
    int Port() const { return m_port; }

private:
    int m_pid = 0;
    int m_port = 0;
};

TEST(OpenErrorTexts, ABrokenFileIsNamedWithItsFolderAsThisSystemWritesThem) {
    Session session;
    const auto broken = session.WriteFile("broken.xml", "<ROOT><FORMROOT");
    Program& program = session.Start({broken.string()});
    const auto box = WaitForMessageBox(session, program, "Can't open file. File:");
    ASSERT_TRUE(box) << program.Output();
    const std::string text = session.MessageBoxText(*box);
    EXPECT_NE(text.find("File:" + broken.string() + " Directory:/"), std::string::npos) << text;
    EXPECT_EQ(text.find('\\'), std::string::npos) << text;
}

TEST(OpenErrorTexts, AProjectFromAServerWithAnUnverifiedCertificateIsRefusedForThatReason) {
    Session session;
    SelfSignedServer server(
        session, ProjectXml(R"(DefaultForm="Main")",
                            R"(<OBJ clid="Form" Name="Main" Width="300" Height="200" FillColor="#00C000"/>)"));
    ASSERT_GT(server.Port(), 0) << "the https server did not start";
    const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/p.xml";
    Program& program = session.Start({url});
    const auto box = WaitForMessageBox(session, program, "Can't open file. [GetWebFile]");
    ASSERT_TRUE(box) << program.Output();
    const std::string text = session.MessageBoxText(*box);
    EXPECT_NE(text.find(url), std::string::npos) << text;
    EXPECT_NE(text.find("reason:the server's certificate could not be verified"), std::string::npos) << text;
}

}  // namespace
}  // namespace systemtest
