// Shared pieces of the project file tests: a temporary folder with file helpers, a settings
// folder of the test's own (XDG_CONFIG_HOME), a real Python HTTP(S) server on loopback run as a
// child process that logs every request, and a recorder for the credentials prompt.
// Not a fake of the client: the downloads go through libcurl to that server.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "platform/string.h"
#include "platform/string_format.h"
#include "project/web_file.h"

extern char** environ;

namespace projxml_test {

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteAll(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs a program with its arguments (no shell) and waits; its exit status, -1 when it cannot run.
inline int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "projxml_XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // Writes the bytes to the named file and returns its path as our text.
    platform::String Write(const std::string& name, std::string_view bytes) const {
        WriteAll(File(name), bytes);
        return platform::String::FromUtf8(File(name));
    }

private:
    std::string m_path;
};

// Points XDG_CONFIG_HOME (and so the settings store) at a folder of its own while it lives.
class ConfigFolder {
public:
    ConfigFolder() {
        if (const char* saved = std::getenv("XDG_CONFIG_HOME")) m_saved = saved;
        setenv("XDG_CONFIG_HOME", m_folder.Path().c_str(), 1);
    }
    ~ConfigFolder() {
        if (m_saved)
            setenv("XDG_CONFIG_HOME", m_saved->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    ConfigFolder(const ConfigFolder&) = delete;
    ConfigFolder& operator=(const ConfigFolder&) = delete;

    const std::string& Path() const { return m_folder.Path(); }

private:
    TempFolder m_folder;
    std::optional<std::string> m_saved;
};

// One request as the server logged it.
struct LoggedRequest {
    std::string requestLine;
    std::vector<std::pair<std::string, std::string>> headers;  // in arrival order

    std::vector<std::string> Values(const std::string& name) const {
        std::vector<std::string> values;
        for (const auto& [headerName, value] : headers)
            if (strcasecmp(headerName.c_str(), name.c_str()) == 0) values.push_back(value);
        return values;
    }
};

// The server's routes (every answer closes its connection):
//   /files/<name>               the file from the served folder (404 when missing)
//   /redirect/<code>/<path>     <code> with "Location: <scheme>://127.0.0.1:<port>/<path>"
//   /redirect-to/<code>/<url>   <code> with "Location: <url>"
//   /nolocation                 302 without a Location header
//   /status/<code>              <code> with a small HTML page
//   /auth/<name>                the file when "Authorization: Basic" carries user:secret,
//                               else 401 with a Basic challenge of realm "projects"
inline constexpr std::string_view kServerScript = R"PY(
import base64, http.server, os, ssl, sys
folder, portfile, logfile = sys.argv[1], sys.argv[2], sys.argv[3]
tls = len(sys.argv) > 5
scheme = "https" if tls else "http"
expected = "Basic " + base64.b64encode(b"user:secret").decode()

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *args):
        pass
    def answer(self, code, body=b"", headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
    def file(self, name):
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            return self.answer(404, b"<html><body>Not Found</body></html>", [("Content-Type", "text/html")])
        with open(path, "rb") as f:
            self.answer(200, f.read(), [("Content-Type", "application/octet-stream")])
    def do_GET(self):
        with open(logfile, "a") as log:
            log.write(self.requestline + "\n")
            for name, value in self.headers.items():
                log.write(name + ": " + value + "\n")
            log.write("\n")
        parts = self.path.split("/", 2)
        kind = parts[1] if len(parts) > 1 else ""
        rest = parts[2] if len(parts) > 2 else ""
        port = self.server.server_address[1]
        if kind == "files":
            self.file(rest)
        elif kind == "redirect":
            code, target = rest.split("/", 1)
            self.answer(int(code), b"", [("Location", "%s://127.0.0.1:%d/%s" % (scheme, port, target))])
        elif kind == "redirect-to":
            code, target = rest.split("/", 1)
            self.answer(int(code), b"", [("Location", target)])
        elif kind == "nolocation":
            self.answer(302, b"moved")
        elif kind == "status":
            self.answer(int(rest), b"<html><body>status page</body></html>", [("Content-Type", "text/html")])
        elif kind == "auth":
            if self.headers.get("Authorization") == expected:
                self.file(rest)
            else:
                self.answer(401, b"denied", [("WWW-Authenticate", 'Basic realm="projects"')])
        else:
            self.answer(400, b"bad route")

server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
if tls:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[4], sys.argv[5])
    server.socket = context.wrap_socket(server.socket, server_side=True)
with open(portfile + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(portfile + ".tmp", portfile)
server.serve_forever()
)PY";

class PythonWebServer {
public:
    enum class Scheme { Http, Https };

    // Serves the folder; with Https, a self-signed certificate for 127.0.0.1 is made first.
    explicit PythonWebServer(const std::string& servedFolder, Scheme scheme = Scheme::Http) : m_scheme(scheme) {
        WriteAll(m_work.File("server.py"), kServerScript);
        std::vector<std::string> args = {"python3", m_work.File("server.py"), servedFolder, m_work.File("port"),
                                         m_work.File("requests.log")};
        if (scheme == Scheme::Https) {
            const int made = RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                         "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                         m_work.File("key.pem"), "-out", m_work.File("cert.pem")});
            if (made != 0) {
                ADD_FAILURE() << "openssl could not make a certificate";
                return;
            }
            args.push_back(m_work.File("cert.pem"));
            args.push_back(m_work.File("key.pem"));
        }
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            m_pid = 0;
            ADD_FAILURE() << "python3 could not be started";
            return;
        }
        // A generous bound for a loaded machine; the test fails plainly when the server never
        // comes up.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string port = ReadAll(m_work.File("port"));
            if (!port.empty()) {
                m_port = std::stoi(port);
                return;
            }
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "the test server did not start";
    }
    ~PythonWebServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    PythonWebServer(const PythonWebServer&) = delete;
    PythonWebServer& operator=(const PythonWebServer&) = delete;

    int Port() const { return m_port; }
    platform::String Url(const std::string& path) const {
        const std::string scheme = m_scheme == Scheme::Https ? "https" : "http";
        return platform::String::FromUtf8(scheme + "://127.0.0.1:" + std::to_string(m_port) + path);
    }
    std::vector<LoggedRequest> Requests() const {
        std::vector<LoggedRequest> requests;
        std::istringstream log(ReadAll(m_work.File("requests.log")));
        std::string line;
        LoggedRequest current;
        while (std::getline(log, line)) {
            if (line.empty()) {
                requests.push_back(current);
                current = {};
            } else if (current.requestLine.empty()) {
                current.requestLine = line;
            } else {
                const size_t colon = line.find(": ");
                current.headers.emplace_back(line.substr(0, colon),
                                             colon == std::string::npos ? "" : line.substr(colon + 2));
            }
        }
        return requests;
    }

private:
    Scheme m_scheme;
    TempFolder m_work;
    pid_t m_pid = 0;
    int m_port = 0;
};

// Records every question for credentials and answers with the given ones, or cancels.
class CredentialRecorder : public project::WebCredentialPrompt {
public:
    struct Question {
        platform::String url;
        platform::String realm;
        project::WebAuthTarget target = project::WebAuthTarget::Server;
    };

    bool AskCredentials(const platform::String& url, const platform::String& realm, project::WebAuthTarget target,
                        platform::String& user, platform::String& password) override {
        questions.push_back({url, realm, target});
        if (!answer) return false;
        user = answer->first;
        password = answer->second;
        return true;
    }

    std::optional<std::pair<platform::String, platform::String>> answer;  // none: cancel
    std::vector<Question> questions;
};

// Sets the prompt for one scope.
class ScopedPrompt {
public:
    explicit ScopedPrompt(project::WebCredentialPrompt* prompt) : m_previous(project::SetWebCredentialPrompt(prompt)) {}
    ~ScopedPrompt() { project::SetWebCredentialPrompt(m_previous); }
    ScopedPrompt(const ScopedPrompt&) = delete;
    ScopedPrompt& operator=(const ScopedPrompt&) = delete;

private:
    project::WebCredentialPrompt* m_previous;
};

// A minimal project: ROOT with FORMROOT (clid "Client") and one form object.
inline std::string ProjectText(const std::string& formRootAttributes = "clid=\"Client\" Name=\"Root\"") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ROOT><FORMROOT " + formRootAttributes +
           "><OBJ clid=\"Form\" Name=\"Main\"/></FORMROOT></ROOT>";
}

// The UTF-8 text as UTF-16LE bytes after the FF FE mark.
inline std::string Utf16LeWithMark(std::string_view utf8) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : platform::Utf8ToUtf16(utf8)) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// The loader's text for a file that cannot be read or parsed: the file and the current folder
// as this system writes them.
inline platform::String FileFailure(const platform::String& path) {
    const platform::MappedPath mapped = platform::GetPathMapper().Map(path);
    const platform::String file = mapped.IsOk() ? platform::String::FromUtf8(mapped.path) : path;
    return platform::Format(u"Can't open file. File:%s Directory:%s", file,
                            platform::String::FromUtf8(platform::GetCurrentFolder()));
}

}  // namespace projxml_test
