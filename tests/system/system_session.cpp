// System tests: the virtual X server, the program's process and environment, and the waits.
#include "system/system_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "support/build_paths.h"
#include "system/x_connection.h"

extern char** environ;

namespace systemtest {

namespace fs = std::filesystem;

namespace {

fs::path MakeTestFolder() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "session";
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    std::string pattern = (fs::temp_directory_path() / ("trellane-system-" + name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a test folder");
    return pattern;
}

// The environment of the program: ours without the test's own display and Qt platform, and with
// the session's folders.
std::vector<std::string> ProgramEnvironment(const std::string& display, const fs::path& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        if (key == "DISPLAY" || key == "HOME" || key == "LSAN_OPTIONS" || key.rfind("XDG_", 0) == 0 ||
            key.rfind("QT_", 0) == 0 || key == "WAYLAND_DISPLAY")
            continue;
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    env.push_back("XDG_STATE_HOME=" + (home / ".local/state").string());
    env.push_back("XDG_CACHE_HOME=" + (home / ".cache").string());
    env.push_back("XDG_DATA_HOME=" + (home / ".local/share").string());
    env.push_back("XDG_RUNTIME_DIR=" + (home / ".run").string());
    env.push_back("QT_QPA_PLATFORM=xcb");
    // The virtual X server has no GPU; the web engine draws in software there.
    env.push_back("QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu");
    // Nor OpenGL: the program draws without it, and the software GL driver, unloaded at exit,
    // leaves a block the leak checker reports under an unknown module (no suppression can name it).
    env.push_back("QT_XCB_GL_INTEGRATION=none");
    env.push_back("LSAN_OPTIONS=suppressions=" + (Session::SourceDir() / "tests/system/lsan.supp").string());
    return env;
}

int Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int outputFd, int extraFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
        posix_spawn_file_actions_adddup2(&actions, outputFd, 2);
    }
    if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

void StopProcess(int pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Starts Xvfb on a free display it picks itself and returns ":N"; empty on failure.
std::string StartServer(int& pid, const fs::path& folder, int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const int log = open((folder / "xvfb.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0",
                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"},
                {"PATH=/usr/bin:/bin"}, log, fds[1]);
    close(fds[1]);
    if (log >= 0) close(log);
    std::string number;
    char c = 0;
    // Xvfb writes the number once it accepts connections; a generous limit for a loaded machine.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    while (std::chrono::steady_clock::now() < until) {
        const ssize_t n = read(fds[0], &c, 1);
        if (n == 1) {
            if (c == '\n') break;
            number += c;
        } else if (n == 0) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
}

}  // namespace

// --- Image ---------------------------------------------------------------------------------

Image::Image(int width, int height, std::vector<uint32_t> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)) {}

uint32_t Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

bool Image::Near(int x, int y, uint32_t rgb, int tolerance) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    const uint32_t p = Pixel(x, y);
    for (int shift = 0; shift <= 16; shift += 8) {
        if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

int Image::Count(const Rect& area, uint32_t rgb, int tolerance) const {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y) {
        for (int x = area.x; x < area.Right(); ++x) count += Near(x, y, rgb, tolerance) ? 1 : 0;
    }
    return count;
}

bool Image::SavePpm(const fs::path& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << m_width << " " << m_height << "\n255\n";
    for (uint32_t p : m_pixels) {
        const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        out.write(rgb, 3);
    }
    return static_cast<bool>(out);
}

// --- Program -------------------------------------------------------------------------------

Program::~Program() { Kill(); }

bool Program::Reap(bool block) {
    if (m_exited) return true;
    int status = 0;
    const pid_t r = waitpid(m_pid, &status, block ? 0 : WNOHANG);
    if (r != m_pid) return false;
    m_exited = true;
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

bool Program::WaitForExit(int& exitCode, std::chrono::seconds limit) {
    const bool done = Session::WaitUntil([this] { return Reap(false); }, limit);
    if (done) exitCode = m_exitCode;
    return done;
}

bool Program::Running() { return !Reap(false); }

std::string Program::Output() const {
    std::ifstream in(m_outputFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Program::Kill() {
    if (m_exited || m_pid <= 0) return;
    StopProcess(m_pid);
    m_exited = true;
}

// --- Session -------------------------------------------------------------------------------

Session::Session(int screenWidth, int screenHeight) : m_folder(MakeTestFolder()), m_home(m_folder / "home") {
    for (const char* sub : {".config", ".local/state", ".cache", ".local/share", ".run"}) {
        fs::create_directories(m_home / sub);
        fs::permissions(m_home / sub, fs::perms::owner_all, fs::perm_options::replace);
    }
    m_display = StartServer(m_serverPid, m_folder, screenWidth, screenHeight);
    if (!m_display.empty()) m_x = XConnection::Open(m_display);
    if (!m_x) throw std::runtime_error("cannot start the virtual X server (Xvfb)");
}

Session::~Session() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const bool failed = info != nullptr && info->result()->Failed();
    if (failed && m_x) CaptureScreen().SavePpm(m_folder / "screen.ppm");
    m_programs.clear();
    m_x.reset();
    StopProcess(m_serverPid);
    // Keep the folder of a failed test: the screen and the program's output tell why.
    if (!failed) {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    } else {
        std::fprintf(stderr, "system test files kept in %s\n", m_folder.c_str());
    }
}

fs::path Session::SourceDir() { return testsupport::kSourceDir; }
fs::path Session::ProgramPath() { return testsupport::kBrowserPath; }

fs::path Session::WriteFile(const std::string& name, const std::string& text) const {
    const fs::path path = m_folder / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

Program& Session::Start(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    return StartProgram(ProgramPath(), args, environment);
}

Program& Session::StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                               const std::vector<std::string>& environment) {
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = ProgramEnvironment(m_display, m_home);
    for (const std::string& entry : environment) {
        const std::string key = entry.substr(0, entry.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.rfind(key, 0) == 0; });
        env.push_back(entry);
    }
    const fs::path output = m_folder / ("program-" + std::to_string(m_programs.size()) + ".log");
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int pid = Spawn(argv, env, fd, -1);
    if (fd >= 0) close(fd);
    if (pid <= 0) throw std::runtime_error("cannot start " + argv[0]);
    m_programs.push_back(std::make_unique<Program>(pid, output));
    return *m_programs.back();
}

std::vector<WindowInfo> Session::Windows() { return m_x->TopLevels(); }

std::optional<WindowInfo> Session::Find(unsigned long id) { return m_x->Describe(id); }

std::optional<WindowInfo> Session::WaitForWindow(const std::string& title, std::chrono::seconds limit) {
    std::optional<WindowInfo> found;
    WaitUntil(
        [&] {
            for (const WindowInfo& w : Windows()) {
                if (!w.popup && w.title.find(title) != std::string::npos && w.rect.width > 1) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        limit);
    return found;
}

Image Session::Capture(const WindowInfo& window) {
    const std::optional<WindowInfo> now = Find(window.id);
    return m_x->Capture(now ? now->rect : window.rect);
}

Image Session::CaptureScreen() { return m_x->Capture({0, 0, m_x->ScreenWidth(), m_x->ScreenHeight()}); }

void Session::MoveTo(const WindowInfo& window, int x, int y) {
    const std::optional<WindowInfo> now = Find(window.id);
    const Rect r = now ? now->rect : window.rect;
    m_x->Motion(r.x + x, r.y + y);
}

void Session::Click(const WindowInfo& window, int x, int y, int button, const std::vector<std::string>& modifiers) {
    if (!window.popup) m_x->Focus(window.id);
    // A hand reaches the place over a few motion events and rests there a moment before it
    // presses: the program sees the pointer arrive before the button goes down.
    MoveTo(window, x - 2, y - 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MoveTo(window, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    for (const std::string& m : modifiers) m_x->KeyByName(m, true);
    m_x->Button(button, true);
    m_x->Button(button, false);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) m_x->KeyByName(*m, false);
}

void Session::Drag(const WindowInfo& window, int x0, int y0, int x1, int y1, int button) {
    if (!window.popup) m_x->Focus(window.id);
    MoveTo(window, x0, y0);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    m_x->Button(button, true);
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        MoveTo(window, x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    m_x->Button(button, false);
}

void Session::Type(const std::string& asciiText) {
    for (char c : asciiText) m_x->TypeChar(c);
}

void Session::Key(const std::string& combo) {
    std::vector<std::string> keys;
    std::stringstream parts(combo);
    for (std::string k; std::getline(parts, k, '+');) keys.push_back(k);
    for (const std::string& k : keys) m_x->KeyByName(k, true);
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) m_x->KeyByName(*k, false);
}

void Session::FocusDesktop(int rootX, int rootY) {
    m_x->FocusRoot();
    m_x->Motion(rootX, rootY);
}

Image Session::CursorImage() { return m_x->CursorImage(); }

void Session::Close(const WindowInfo& window) { m_x->SendDelete(window.id); }

unsigned long Session::Cover(const WindowInfo& window, uint32_t rgb) {
    const std::optional<WindowInfo> now = Find(window.id);
    return m_x->Cover(now ? now->rect : window.rect, rgb);
}

void Session::Uncover(unsigned long cover) { m_x->Uncover(cover); }

std::string Session::Clipboard() { return m_x->ReadClipboard(); }

std::string Session::MessageBoxText(const WindowInfo& box) {
    std::string text;
    WaitUntil(
        [&] {
            m_x->Focus(box.id);
            Key("ctrl+c");
            text = Clipboard();
            return !text.empty();
        },
        30s);
    return text;
}

bool Session::WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

std::string ProjectXml(const std::string& rootAttributes, const std::string& forms) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT><FORMROOT clid=\"Client\" " + rootAttributes + ">" +
           forms + "</FORMROOT></ROOT>\n";
}

}  // namespace systemtest
