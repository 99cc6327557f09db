// System tests: the shared looks at the screen and the projects several tests write.
#include "system/system_test_support.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace systemtest {

std::optional<WindowInfo> WaitForMainWindow(Session& session, Program& program, std::chrono::seconds limit) {
    std::optional<WindowInfo> found;
    Session::WaitUntil(
        [&] {
            for (const WindowInfo& w : session.Windows()) {
                if (!w.popup && !w.dialog && w.rect.width > 50 && w.rect.height > 50) {
                    found = w;
                    return true;
                }
            }
            return !program.Running();
        },
        limit);
    return found;
}

std::optional<WindowInfo> WaitForMessageBox(Session& session, Program& program, const std::string& text,
                                            std::chrono::seconds limit) {
    std::optional<WindowInfo> found;
    Session::WaitUntil(
        [&] {
            for (const WindowInfo& w : session.Windows()) {
                if (!w.dialog) continue;
                if (text.empty() || session.MessageBoxText(w).find(text) != std::string::npos) {
                    found = w;
                    return true;
                }
            }
            return !program.Running();
        },
        limit);
    return found;
}

std::optional<WindowInfo> WaitForPopup(Session& session, std::chrono::seconds limit) {
    std::optional<WindowInfo> found;
    Session::WaitUntil(
        [&] {
            for (const WindowInfo& w : session.Windows()) {
                if (w.popup && w.rect.width > 20 && w.rect.height > 20) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        limit);
    return found;
}

std::string TitleOf(Session& session, const WindowInfo& window) {
    const std::optional<WindowInfo> now = session.Find(window.id);
    return now ? now->title : std::string();
}

bool WaitForTitle(Session& session, const WindowInfo& window, const std::string& title, std::chrono::seconds limit) {
    return Session::WaitUntil([&] { return TitleOf(session, window) == title; }, limit);
}

bool WaitGone(Session& session, const WindowInfo& window, std::chrono::seconds limit) {
    return Session::WaitUntil([&] { return !session.Find(window.id); }, limit);
}

bool WaitForColor(Session& session, const WindowInfo& window, uint32_t rgb, std::chrono::seconds limit, int pixels) {
    return Session::WaitUntil(
        [&] {
            const Image shot = session.Capture(window);
            return shot.Count({0, 0, shot.Width(), shot.Height()}, rgb) >= pixels;
        },
        limit);
}

bool WaitForChange(Session& session, const WindowInfo& window, const Rect& area, const Image& before,
                   std::chrono::seconds limit) {
    return Session::WaitUntil(
        [&] {
            const Image now = session.Capture(window);
            for (int y = area.y; y < area.Bottom(); ++y) {
                for (int x = area.x; x < area.Right(); ++x) {
                    if (now.Pixel(x, y) != before.Pixel(x, y)) return true;
                }
            }
            return false;
        },
        limit);
}

FormArea FindColorArea(const Image& image, uint32_t rgb, int tolerance) {
    FormArea area;
    int left = image.Width(), top = image.Height(), right = -1, bottom = -1;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (!image.Near(x, y, rgb, tolerance)) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return area;
    area.found = true;
    area.rect = {left, top, right - left + 1, bottom - top + 1};
    return area;
}

std::string XmlAttribute(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

int RunCommand(const std::vector<std::string>& args, int* running) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    if (running != nullptr) {
        *running = pid;
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace systemtest
