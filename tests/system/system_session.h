// System tests: the real trellane-browser on a virtual X server of its own, driven with real input
// events (XTest) and watched from outside (window titles and geometry, pixels, the clipboard, the
// files a project writes). One Session per test: its own display, HOME and XDG folders.
// Not here: any hook inside the program; what a test cannot see, the project shows or writes.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace systemtest {

using namespace std::chrono_literals;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;  // root-window coordinates
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    int CenterX() const { return x + width / 2; }
    int CenterY() const { return y + height / 2; }
};

struct WindowInfo {
    unsigned long id = 0;
    std::string title;
    Rect rect;
    bool popup = false;   // override-redirect: menus, tool tips, drop-down lists
    bool dialog = false;  // a dialog window: message boxes and the program's dialogs
};

// A capture of the screen, 0xRRGGBB pixels; coordinates are those of the captured rectangle.
class Image {
public:
    Image() = default;
    Image(int width, int height, std::vector<uint32_t> pixels);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // 0 outside the image.
    uint32_t Pixel(int x, int y) const;
    // Every channel within `tolerance` of the colour's.
    bool Near(int x, int y, uint32_t rgb, int tolerance = 24) const;
    // How many pixels of the rectangle are near the colour.
    int Count(const Rect& area, uint32_t rgb, int tolerance = 24) const;
    // For looking at a failure: a binary PPM.
    bool SavePpm(const std::filesystem::path& path) const;

private:
    int m_width = 0, m_height = 0;
    std::vector<uint32_t> m_pixels;
};

// The running program; killed when its session ends.
class Program {
public:
    Program(int pid, std::filesystem::path outputFile) : m_pid(pid), m_outputFile(std::move(outputFile)) {}
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int Pid() const { return m_pid; }
    // False when it is still running after the limit.
    bool WaitForExit(int& exitCode, std::chrono::seconds limit = 60s);
    bool Running();
    // What it printed on stdout and stderr so far.
    std::string Output() const;
    void Kill();

private:
    bool Reap(bool block);
    int m_pid;
    std::filesystem::path m_outputFile;
    bool m_exited = false;
    int m_exitCode = -1;
};

class XConnection;

class Session {
public:
    // The virtual screen is 1280x1024 unless a test asks for the size of a smaller one.
    explicit Session(int screenWidth = 1280, int screenHeight = 1024);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::filesystem::path& Home() const { return m_home; }
    // A path inside this test's own folder.
    std::filesystem::path Temp(const std::string& name) const { return m_folder / name; }
    // Writes a text file (UTF-8) into this test's folder and returns its path.
    std::filesystem::path WriteFile(const std::string& name, const std::string& text) const;
    static std::filesystem::path SourceDir();
    static std::filesystem::path ProgramPath();

    // Starts trellane-browser with these arguments on this session's display; each "NAME=value"
    // of `environment` replaces that variable of the program's environment (PATH, say).
    Program& Start(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
    // The same for another build of the program (an installed one, say).
    Program& StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& environment = {});

    // A viewable top-level window whose title contains `title`, once one is there.
    std::optional<WindowInfo> WaitForWindow(const std::string& title, std::chrono::seconds limit = 60s);
    // Viewable top-level windows, bottom first.
    std::vector<WindowInfo> Windows();
    // The window's current title and geometry; empty when it is gone or unmapped.
    std::optional<WindowInfo> Find(unsigned long id);
    Image Capture(const WindowInfo& window);
    Image CaptureScreen();

    // Input through XTest. Coordinates are relative to the window's top-left corner. A click gives
    // the window the keyboard focus first, as a click-to-focus window manager would.
    void MoveTo(const WindowInfo& window, int x, int y);
    void Click(const WindowInfo& window, int x, int y, int button = 1, const std::vector<std::string>& modifiers = {});
    // Presses the button at the first point, moves there in small steps to the second and
    // releases it there, as a hand drags.
    void Drag(const WindowInfo& window, int x0, int y0, int x1, int y1, int button = 1);
    void Type(const std::string& asciiText);
    // "Return", "Tab", "shift+Tab", "ctrl+c", "Escape", "F5", ...
    void Key(const std::string& combo);
    // Takes the keyboard focus from every program's window (to the root window) and puts the
    // pointer at that point of the screen.
    void FocusDesktop(int rootX, int rootY);
    // The pointer's image now, 0xAARRGGBB pixels (XFixes); an empty image without XFixes.
    Image CursorImage();
    // Asks the window to close, as a window manager's close button does.
    void Close(const WindowInfo& window);
    // Puts another program's plain window of the colour over the window (root coordinates of
    // its rectangle) and returns its id; Uncover takes it away again, so the window is exposed.
    unsigned long Cover(const WindowInfo& window, uint32_t rgb);
    void Uncover(unsigned long cover);
    // The CLIPBOARD selection as UTF-8; empty when nobody owns it.
    std::string Clipboard();
    // Reads the text of the message box `box` through its ctrl+c copy.
    std::string MessageBoxText(const WindowInfo& box);

    // Polls until the condition holds; false when the limit passed first.
    static bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit = 60s);

private:
    std::filesystem::path m_folder, m_home;
    int m_serverPid = -1;
    std::string m_display;
    std::unique_ptr<XConnection> m_x;
    std::vector<std::unique_ptr<Program>> m_programs;
};

// A minimal project text: the root's attributes, then the forms inside FORMROOT.
std::string ProjectXml(const std::string& rootAttributes, const std::string& forms);

}  // namespace systemtest
