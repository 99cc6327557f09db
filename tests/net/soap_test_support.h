// A SOAP relay for the SOAP transport tests: a real Python HTTP(S) server on loopback, run as a
// child process, that speaks the relay's message texts (open, close, chunked data with an echo
// of the frame as the answer, continuations, polls that hand out pushed bytes), keeps every
// request as a file, and can be told to answer the next requests with canned bodies.
// Not a panel server: the answer to a frame is the same frame, retyped as a main frame.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace soaptest {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Written under a temporary name and renamed, so the server never reads half a file.
inline void WriteAll(const std::filesystem::path& path, std::string_view data) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    std::filesystem::rename(temporary, path);
}

// The relay's config (config.json, read on every request):
//   session: the session id handed out on opening (default "S42"; "" answers with no data)
//   split:   answers to a frame go out in parts of this many bytes (0: one part)
//   marker:  "return" wraps the reply text in <ns:return> instead of <ProcessResult>
//   auth:    "user:password" that Basic authentication must carry (else 401 with a challenge)
//   strict:  true refuses (type 7) every message named with another session than "session", as
//            a relay that restarted and handed out a new id refuses the old one
//   hang:    seconds to wait before answering a frame (type 3), as a relay whose panel server
//            is slow; the file "answered" shows that the wait is over
// Every request is kept as requests/NNNNNN: the request line and headers, a blank line, the body.
inline constexpr std::string_view kRelayScript = R"PY(
import base64, http.server, json, os, ssl, sys, time
work, portfile = sys.argv[1], sys.argv[2]
tls = len(sys.argv) > 4
NS = "http://trellane.local/webrelay/"
incoming, pending, seen = {}, {}, [0]

def config():
    try:
        with open(os.path.join(work, "config.json")) as f:
            return json.load(f)
    except Exception:
        return {}

def next_file(folder):
    path = os.path.join(work, folder)
    if not os.path.isdir(path):
        return None
    for name in sorted(os.listdir(path)):
        if name.endswith(".tmp"):
            continue
        full = os.path.join(path, name)
        with open(full, "rb") as f:
            data = f.read()
        os.remove(full)
        return data
    return None

def reply(kind, name, first, more, counter, data):
    return "%d:%s:%s%s%d:%d:%s" % (kind, name, "T" if first else "F", "T" if more else "F", counter,
                                   len(data), data.hex().upper())

def handle(text, cfg):
    rest = text.split("|", 1)[1]
    kind, name, flags, length, data = rest.split(":", 4)
    kind, counter, more = int(kind), int(flags[2:]), flags[1] == "T"
    raw = bytes.fromhex(data)
    if kind == 1:
        return reply(1, "*", True, False, counter, cfg.get("session", "S42").encode())
    if cfg.get("strict") and name != cfg.get("session", "S42"):
        return reply(7, name, True, False, counter, b"")
    if kind == 3 and cfg.get("hang"):
        time.sleep(cfg["hang"])
        open(os.path.join(work, "answered"), "w").close()
    if kind == 2:
        return reply(2, name, True, False, counter, b"")
    if kind == 3:
        frame = incoming.get(name, b"") + raw
        if more:
            incoming[name] = frame
            return reply(3, name, True, False, counter, b"")
        incoming.pop(name, None)
        answer = frame[:4] + b"N" + frame[5:]
        split = cfg.get("split", 0)
        parts = [answer[i:i + split] for i in range(0, len(answer), split)] if split else [answer]
        pending[name] = parts[1:]
        return reply(3, name, True, len(parts) > 1, counter, parts[0])
    if kind == 4:
        parts = pending.get(name, [])
        part = parts.pop(0) if parts else b""
        return reply(4, name, False, len(parts) > 0, counter, part)
    if kind == 5:
        return reply(5, name, True, False, counter, next_file("push") or b"")
    return reply(7, name, True, False, counter, b"")

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *args):
        pass
    def answer(self, code, body, headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        cfg = config()
        seen[0] += 1
        folder = os.path.join(work, "requests")
        os.makedirs(folder, exist_ok=True)
        head = self.requestline + "\r\n" + "".join("%s: %s\r\n" % kv for kv in self.headers.items())
        with open(os.path.join(folder, "%06d.tmp" % seen[0]), "wb") as f:
            f.write(head.encode() + b"\r\n" + body)
        os.rename(os.path.join(folder, "%06d.tmp" % seen[0]), os.path.join(folder, "%06d" % seen[0]))
        if "auth" in cfg:
            expected = "Basic " + base64.b64encode(cfg["auth"].encode()).decode()
            if self.headers.get("Authorization") != expected:
                return self.answer(401, b"denied", [("WWW-Authenticate", 'Basic realm="relay"')])
        canned = next_file("overrides")
        if canned is not None:
            return self.answer(200, canned, [("Content-Type", "text/xml; charset=utf-8")])
        text = body.decode("utf-8")
        text = text[text.find("<strIn>") + 7:text.find("</strIn>")]
        result = handle(text, cfg)
        if cfg.get("marker") == "return":
            inner = "<ns:return>%s</ns:return>" % result
        else:
            inner = "<ProcessResult>%s</ProcessResult>" % result
        page = ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap='
                '"http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><ProcessResponse xmlns="%s">%s'
                '</ProcessResponse></soap:Body></soap:Envelope>') % (NS, inner)
        self.answer(200, page.encode(), [("Content-Type", "text/xml; charset=utf-8")])

server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
if tls:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    server.socket = context.wrap_socket(server.socket, server_side=True)
with open(portfile + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(portfile + ".tmp", portfile)
server.serve_forever()
)PY";

// One request as the relay kept it.
struct RelayRequest {
    std::string head;  // request line and header lines, CRLF-separated
    std::string body;

    // The value of the first header of the name (ASCII case ignored); empty when absent.
    std::string Header(const std::string& name) const {
        std::istringstream lines(head);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() > name.size() && line[name.size()] == ':' &&
                strncasecmp(line.c_str(), name.c_str(), name.size()) == 0)
                return line.substr(name.size() + 2);
        }
        return {};
    }
    // The content of strIn.
    std::string Text() const {
        const size_t start = body.find("<strIn>");
        const size_t end = body.find("</strIn>");
        if (start == std::string::npos || end == std::string::npos) return {};
        return body.substr(start + 7, end - start - 7);
    }
};

class SoapRelay {
public:
    enum class Scheme { Http, Https };

    explicit SoapRelay(Scheme scheme = Scheme::Http) : m_scheme(scheme) {
        std::string pattern = (std::filesystem::temp_directory_path() / "soap_relay_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "no temporary folder";
            return;
        }
        m_dir = pattern;
        WriteAll(m_dir / "relay.py", kRelayScript);
        std::vector<std::string> args = {"python3", (m_dir / "relay.py").string(), m_dir.string(),
                                         (m_dir / "port").string()};
        if (scheme == Scheme::Https) {
            const std::vector<std::string> openssl = {"openssl",  "req",
                                                      "-x509",    "-newkey",
                                                      "rsa:2048", "-nodes",
                                                      "-days",    "1",
                                                      "-subj",    "/CN=127.0.0.1",
                                                      "-addext",  "subjectAltName=IP:127.0.0.1",
                                                      "-keyout",  (m_dir / "key.pem").string(),
                                                      "-out",     (m_dir / "cert.pem").string()};
            if (Run(openssl) != 0) {
                ADD_FAILURE() << "openssl could not make a certificate";
                return;
            }
            args.push_back((m_dir / "cert.pem").string());
            args.push_back((m_dir / "key.pem").string());
        }
        m_pid = Spawn(args, true);
        if (m_pid <= 0) {
            m_pid = 0;
            ADD_FAILURE() << "python3 could not be started";
            return;
        }
        // Generous: a loaded machine may take a while to start the interpreter.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string port = ReadAll(m_dir / "port");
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
        ADD_FAILURE() << "the relay did not start";
    }
    ~SoapRelay() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        std::error_code ignored;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
    }
    SoapRelay(const SoapRelay&) = delete;
    SoapRelay& operator=(const SoapRelay&) = delete;

    std::string Url() const {
        return std::string(m_scheme == Scheme::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) +
               "/webrelay/relay.asmx";
    }
    // The HTTP connect text: settings, url, user, password, node, port, connect and receive
    // time-outs, fifth number, ping.
    std::u16string ConnectText(const std::string& user = "", const std::string& password = "") const {
        const std::string text = "cfg," + Url() + "," + user + "," + password + ",panel-node,6001,4,7,0,N";
        return std::u16string(text.begin(), text.end());
    }

    void SetConfig(const std::string& json) { WriteAll(m_dir / "config.json", json); }
    // Whether a frame the relay was told to hang on has been answered.
    bool AnsweredAHungFrame() const { return std::filesystem::exists(m_dir / "answered"); }
    // The next request gets this whole body as its answer.
    void AddCannedBody(const std::string& body) { WriteAll(Next("overrides"), body); }
    // The canned body of a relay answer whose reply text is the given one.
    static std::string Envelope(const std::string& replyText) {
        return "<?xml version=\"1.0\"?><soap:Envelope><soap:Body><ProcessResponse><ProcessResult>" + replyText +
               "</ProcessResult></ProcessResponse></soap:Body></soap:Envelope>";
    }
    // Bytes that the next poll hands out.
    void Push(const std::vector<uint8_t>& bytes) { WriteAll(Next("push"), std::string(bytes.begin(), bytes.end())); }

    std::vector<RelayRequest> Requests() const {
        std::vector<RelayRequest> requests;
        std::vector<std::filesystem::path> files;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir / "requests", ignored))
            if (entry.path().extension() != ".tmp") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const std::string all = ReadAll(file);
            const size_t split = all.find("\r\n\r\n");
            requests.push_back({all.substr(0, split), split == std::string::npos ? "" : all.substr(split + 4)});
        }
        return requests;
    }
    // The strIn texts of the requests whose type is the given one, in order.
    std::vector<std::string> TextsOfType(int type) const {
        std::vector<std::string> texts;
        for (const RelayRequest& r : Requests()) {
            const std::string text = r.Text();
            const size_t bar = text.find('|');
            if (bar != std::string::npos &&
                text.compare(bar + 1, std::to_string(type).size() + 1, std::to_string(type) + ":") == 0)
                texts.push_back(text);
        }
        return texts;
    }

private:
    std::filesystem::path Next(const char* folder) {
        std::filesystem::create_directories(m_dir / folder);
        char name[16];
        std::snprintf(name, sizeof name, "%06d", ++m_written);
        return m_dir / folder / name;
    }

    static pid_t Spawn(const std::vector<std::string>& args, bool keepOutput) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!keepOutput) {
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        }
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return spawned == 0 ? pid : -1;
    }
    static int Run(const std::vector<std::string>& args) {
        const pid_t pid = Spawn(args, false);
        if (pid <= 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Scheme m_scheme;
    std::filesystem::path m_dir;
    pid_t m_pid = 0;
    int m_port = 0;
    int m_written = 0;
};

}  // namespace soaptest
