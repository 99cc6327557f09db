// Start-up to the first painted form: the real program started on the demo project, timed from
// the start of its process until its first form shows on the screen (the demo header's blue over
// the top of the window), beside the smallest Qt widget program that shows a window of that blue.
// Both run on a virtual X server of the bench's own (Xvfb) unless TRELLANE_BENCH_DISPLAY names
// one. Each round is one start; the process is killed once its picture is seen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "side_by_side.h"
#include "support/build_paths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr unsigned long kHeaderBlue = 0x4285F4;
constexpr int kBandRows = 100;      // the top of the window, where the demo's header stands
constexpr int kBluePixels = 20000;  // most of that band: the form, not a stray pixel

int Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed != 0 ? -1 : pid;
}

void Stop(int pid, int signal = SIGKILL) {
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
}

// A display is taken while the process its lock file names lives. A server killed outright
// leaves its socket and lock file behind; the next server started on that display takes them over.
bool DisplayTaken(int number) {
    const std::string n = std::to_string(number);
    std::ifstream lock("/tmp/.X" + n + "-lock");
    if (!lock) return fs::exists("/tmp/.X11-unix/X" + n);
    long pid = 0;
    lock >> pid;
    return pid <= 0 || kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool Near(unsigned long pixel, unsigned long rgb) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((rgb >> shift) & 0xFF);
        if (std::abs(a - b) > 24) return false;
    }
    return true;
}

// Windows come and go between the listing and the look at them: such errors are expected.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The virtual screen and a connection to it, for the whole run.
class Screen {
public:
    Screen() {
        XSetErrorHandler(IgnoreXError);
        std::string name;
        if (const char* given = std::getenv("TRELLANE_BENCH_DISPLAY"); given != nullptr && *given != '\0') {
            name = given;
        } else {
            for (int number = 180; number < 240 && name.empty(); ++number) {
                if (DisplayTaken(number)) continue;
                const std::string display = ":" + std::to_string(number);
                m_server = Spawn({"/usr/bin/Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
                for (int i = 0; i < 500 && m_display == nullptr; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    m_display = XOpenDisplay(display.c_str());
                }
                if (m_display != nullptr) name = display;
            }
        }
        if (m_display == nullptr) m_display = XOpenDisplay(name.c_str());
        if (m_display == nullptr) throw std::runtime_error("no X server for the start-up bench");
        m_name = name;
    }
    ~Screen() {
        XCloseDisplay(m_display);
        // Asked to end, the server removes its socket and lock file.
        if (m_server > 0) Stop(m_server, SIGTERM);
    }

    const std::string& Name() const { return m_name; }

    // True when a mapped top-level window shows the blue over most of its top band.
    bool ShowsTheBlue() {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count)) return false;
        bool seen = false;
        for (unsigned i = 0; i < count && !seen; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(m_display, children[i], &a) || a.map_state != IsViewable || a.override_redirect ||
                a.width < 400 || a.height < kBandRows)
                continue;
            const int x = std::max(0, a.x), y = std::max(0, a.y);
            const int width = std::min(a.width, 1280 - x), rows = std::min(kBandRows, 1024 - y);
            if (width <= 0 || rows <= 0) continue;
            XImage* image = XGetImage(m_display, root, x, y, width, rows, AllPlanes, ZPixmap);
            if (image == nullptr) continue;
            int blue = 0;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < width; ++c) blue += Near(XGetPixel(image, c, r), kHeaderBlue) ? 1 : 0;
            XDestroyImage(image);
            seen = blue >= kBluePixels;
        }
        if (children != nullptr) XFree(children);
        return seen;
    }

private:
    Display* m_display = nullptr;
    int m_server = -1;
    std::string m_name;
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

// Seconds from the start of the program until its picture shows; empty when it never did.
std::optional<double> TimeToPicture(const std::vector<std::string>& args) {
    Screen& screen = TheScreen();
    const fs::path home = fs::temp_directory_path() / ("startup-bench-home-" + std::to_string(getpid()));
    fs::create_directories(home);
    std::vector<std::string> env{"DISPLAY=" + screen.Name(), "HOME=" + home.string(),
                                 "XDG_RUNTIME_DIR=" + home.string(), "QT_QPA_PLATFORM=xcb", "LANG=C.UTF-8"};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    const Clock::time_point start = Clock::now();
    const int pid = Spawn(args, env);
    if (pid <= 0) return std::nullopt;
    std::optional<double> seconds;
    while (Clock::now() - start < std::chrono::seconds(60)) {
        if (screen.ShowsTheBlue()) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    Stop(pid);
    // The next round starts on an empty screen.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return seconds;
}

void Run(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const std::optional<double> seconds = TimeToPicture(args);
        if (!seconds) {
            state.SkipWithError("the window never showed its picture");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

// TRELLANE_BENCH_PROGRAM names another build of the program to time instead of this one;
// TRELLANE_BENCH_BASELINE one to time beside it, in the same interleaved rounds (an A/B run).
std::string ProgramNamed(const char* variable, const std::string& otherwise) {
    const char* named = std::getenv(variable);
    return named != nullptr && *named != '\0' ? named : otherwise;
}

// A start is one round, and starts vary more than most rounds: more of them than other rows.
void StartRounds(benchmark::internal::Benchmark* row) {
    bench::SideBySide(row);
    row->Repetitions(11);
}

std::string DemoProject() { return std::string(testsupport::kSourceDir) + "/examples/demo/demo.xml"; }

void BM_DemoToFirstPaintedForm(benchmark::State& state) {
    Run(state, {ProgramNamed("TRELLANE_BENCH_PROGRAM", testsupport::kBrowserPath), DemoProject()});
}

const bool g_baselineRow = [] {
    const std::string baseline = ProgramNamed("TRELLANE_BENCH_BASELINE", "");
    if (baseline.empty()) return false;
    benchmark::RegisterBenchmark("BM_BaselineDemoToFirstPaintedForm",
                                 [baseline](benchmark::State& state) {
                                     Run(state, {baseline, DemoProject()});
                                 })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Apply(StartRounds);
    return true;
}();

void BM_AnchorMinimalQtWidgetWindow(benchmark::State& state) { Run(state, {testsupport::kMinimalWidgetWindowPath}); }

BENCHMARK(BM_DemoToFirstPaintedForm)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(StartRounds);
BENCHMARK(BM_AnchorMinimalQtWidgetWindow)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(StartRounds);

}  // namespace

SIDE_BY_SIDE_MAIN()
