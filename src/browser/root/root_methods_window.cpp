// The root's window, input, system and diagnostics methods: one dispatcher over their names, the
// default host, the hot-key collection and the pointer's display counter. System commands run as
// argument vectors, never through a shell. Not here: the window system itself (the main frame's
// host) or the file and map methods (root_methods_files.cpp).
#include "browser/root/root_methods_window.h"

#include <algorithm>
#include <cfenv>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "browser/methods/key_texts.h"
#include "browser/methods/method_args.h"
#include "browser/methods/method_results.h"
#include "browser/methods/running_project.h"
#include "browser/root/root_client_browser.h"
#include "net/login_server.h"
#include "objects/object_folders.h"
#include "objects/theme_color.h"
#include "platform/file_system.h"
#include "platform/font_record.h"
#include "platform/image_grab.h"
#include "platform/key_state.h"
#include "platform/number_text.h"
#include "platform/process.h"
#include "platform/string_format.h"
#include "project/format_parsers.h"
#include "project/window_capture.h"
#include "script/script_engine.h"
#include "util/global.h"
#include "util/ini_file.h"

using platform::String;

namespace browser {

// ---- The default host.

void RootSystemHost::SetWaitCursor(bool) {}
bool RootSystemHost::IsKeyDown(int32_t virtualKey) { return platform::IsVirtualKeyDown(virtualKey); }
bool RootSystemHost::SendKeyEvent(uint32_t, bool) { return false; }
void RootSystemHost::SetMouseCursorHidden(bool) {}
void RootSystemHost::SetTaskbarIconMode(bool) {}
int32_t RootSystemHost::GetFullScreenMode() { return 0; }
int32_t RootSystemHost::GetMainWindowState() { return -1; }
bool RootSystemHost::ShowMainWindow(int32_t) { return false; }
bool RootSystemHost::BringToForeground() { return false; }
void RootSystemHost::PostMainFrameCommand(uint32_t) {}
bool RootSystemHost::RegisterHotKey(uint32_t, uint32_t) { return false; }
void RootSystemHost::UnregisterHotKey(uint32_t) {}

bool RootSystemHost::RunSystemCommand(const std::vector<String>& arguments) {
    platform::Process process;
    if (!process.Start(arguments)) return false;
    int exitCode = -1;
    if (process.Wait(30000, exitCode) != platform::WaitResult::Exited) {
        process.Detach();
        return false;
    }
    return exitCode == 0;
}

void RootSystemHost::Pause(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void RootSystemHost::EndProcess() { std::_Exit(0); }

namespace {

RootSystemHost g_defaultHost;
RootSystemHost* g_host = nullptr;

// One registered hot key: its id (made from the "hk<code>_<pid>" name) and key code.
struct CNHotKey {
    uint32_t atom = 0;
    uint32_t keyCode = 0;
};
std::vector<CNHotKey> g_hotKeys;
// Hot-key ids by name, as the system's atom table would hand them out.
std::map<String, uint32_t> g_hotKeyAtoms;
constexpr uint32_t kFirstHotKeyAtom = 0xC000;
uint32_t g_nextHotKeyAtom = kFirstHotKeyAtom;

int32_t g_cursorCounter = 0;

// One step of the pointer's display counter; the host hears only when visibility changes.
int32_t ShowCursorStep(bool show) {
    const bool wasHidden = g_cursorCounter < 0;
    g_cursorCounter += show ? 1 : -1;
    const bool hidden = g_cursorCounter < 0;
    if (hidden != wasHidden) GetRootSystemHost().SetMouseCursorHidden(hidden);
    return g_cursorCounter;
}

bool RegisterOneHotKey(uint32_t keyCode) {
    keyCode &= 0xFFFF;
    for (const CNHotKey& key : g_hotKeys) {
        if (key.keyCode == keyCode) return false;  // the registration that exists stays
    }
    const String name = platform::Format(u"hk%u_%u", keyCode, platform::GetProcessId());
    auto atom = g_hotKeyAtoms.find(name);
    if (atom == g_hotKeyAtoms.end()) atom = g_hotKeyAtoms.emplace(name, g_nextHotKeyAtom++).first;
    if (!GetRootSystemHost().RegisterHotKey(atom->second, keyCode)) {
        g_hotKeyAtoms.erase(atom);
        return false;
    }
    g_hotKeys.push_back(CNHotKey{atom->second, keyCode});
    return true;
}

enum class WindowMethod {
    CallMethod,
    GetLastError,
    SetLastError,
    ShowComment,
    ShowWaitCursor,
    GetKeyState,
    SendKey,
    ShowMouseCursor,
    PrintImage,
    PrintDesktopScreenshot,
    TakeDesktopScreenshot,
    FirePanelEvent,
    ShowFullScreen,
    ShowTaskbarIcon,
    BringBrowserToTop,
    SetBrowserState,
    GetBrowserState,
    ShutdownOS,
    Trace,
    GetBrowserType,
    UpdateTitle,
    CallControl87,
    TerminateProcess,
    RegisterHotKey,
    UnregisterHotKey,
    GetBrowserFileName,
    GetCurrentPath,
    Test,
    GetVisualThemes,
    GetVisualThemesComment,
    GetRGBColor,
    GetFontName,
    GetVisualThemeAttr,
    GetNumberFormatParser,
    GetBlinks,
    GetLocale,
    GetMenuCandidate,
    GetSystemResource,
};

const std::unordered_map<std::u16string_view, WindowMethod>& WindowMethodNames() {
    static const std::unordered_map<std::u16string_view, WindowMethod> names = {
        {u"CallMethod", WindowMethod::CallMethod},
        {u"GetLastError", WindowMethod::GetLastError},
        {u"SetLastError", WindowMethod::SetLastError},
        {u"ShowComment", WindowMethod::ShowComment},
        {u"ShowWaitCursor", WindowMethod::ShowWaitCursor},
        {u"GetKeyState", WindowMethod::GetKeyState},
        {u"SendKey", WindowMethod::SendKey},
        {u"ShowMouseCursor", WindowMethod::ShowMouseCursor},
        {u"PrintImage", WindowMethod::PrintImage},
        {u"PrintDesktopScreenshot", WindowMethod::PrintDesktopScreenshot},
        {u"TakeDesktopScreenshot", WindowMethod::TakeDesktopScreenshot},
        {u"FirePanelEvent", WindowMethod::FirePanelEvent},
        {u"ShowFullScreen", WindowMethod::ShowFullScreen},
        {u"ShowTaskbarIcon", WindowMethod::ShowTaskbarIcon},
        {u"BringBrowserToTop", WindowMethod::BringBrowserToTop},
        {u"SetBrowserState", WindowMethod::SetBrowserState},
        {u"GetBrowserState", WindowMethod::GetBrowserState},
        {u"ShutdownOS", WindowMethod::ShutdownOS},
        {u"Trace", WindowMethod::Trace},
        {u"GetBrowserType", WindowMethod::GetBrowserType},
        {u"UpdateTitle", WindowMethod::UpdateTitle},
        {u"CallControl87", WindowMethod::CallControl87},
        {u"TerminateProcess", WindowMethod::TerminateProcess},
        {u"RegisterHotKey", WindowMethod::RegisterHotKey},
        {u"UnregisterHotKey", WindowMethod::UnregisterHotKey},
        {u"GetBrowserFileName", WindowMethod::GetBrowserFileName},
        {u"GetCurrentPath", WindowMethod::GetCurrentPath},
        {u"Test", WindowMethod::Test},
        {u"GetVisualThemes", WindowMethod::GetVisualThemes},
        {u"GetVisualThemesComment", WindowMethod::GetVisualThemesComment},
        {u"GetRGBColor", WindowMethod::GetRGBColor},
        {u"GetFontName", WindowMethod::GetFontName},
        {u"GetVisualThemeAttr", WindowMethod::GetVisualThemeAttr},
        {u"GetNumberFormatParser", WindowMethod::GetNumberFormatParser},
        {u"GetBlinks", WindowMethod::GetBlinks},
        {u"GetLocale", WindowMethod::GetLocale},
        {u"GetMenuCandidate", WindowMethod::GetMenuCandidate},
        {u"GetSystemResource", WindowMethod::GetSystemResource},
    };
    return names;
}

// The program's own name: "STANDARD" for it, "COMPILED" for a program built around a project.
constexpr std::u16string_view kStandardProgramName = u"trellane-browser";
constexpr std::u16string_view kShutdownPrivilege = u"SeShutdownPrivilege";
constexpr std::u16string_view kBorderStylePrefix = u"@BorderStyle";
constexpr uint32_t kMainFrameFullScreenToFront = 11;

void SetTexts(CNValue& value, const std::vector<String>& texts) {
    value.SetArraySize(static_cast<uint32_t>(texts.size()));
    for (uint32_t i = 0; i < texts.size(); ++i) value.SetStringAt(texts[i].view(), i);
}

// Presses the modifiers of the code, the key, and releases them in the same order.
bool SendKeyCode(uint32_t code) {
    RootSystemHost& host = GetRootSystemHost();
    struct Modifier {
        uint32_t bit;
        uint32_t key;
    };
    static constexpr Modifier kModifiers[] = {{kKeyShift, 16}, {kKeyCtrl, 17}, {kKeyAlt, 18}};
    bool sent = true;
    for (const Modifier& m : kModifiers)
        if (code & m.bit) sent = host.SendKeyEvent(m.key, false) && sent;
    sent = host.SendKeyEvent(code & 0xFF, false) && sent;
    sent = host.SendKeyEvent(code & 0xFF, true) && sent;
    for (const Modifier& m : kModifiers)
        if (code & m.bit) sent = host.SendKeyEvent(m.key, true) && sent;
    return sent;
}

void BringToTop(CNValue* result) {
    RootSystemHost& host = GetRootSystemHost();
    if (host.GetFullScreenMode() != 0) {
        host.PostMainFrameCommand(kMainFrameFullScreenToFront);
        return;
    }
    if (!host.BringToForeground() && result) result->SetBool(0);
}

void SetBrowserState(RunningProject* browser, const String& state) {
    RootSystemHost& host = GetRootSystemHost();
    int32_t showCode = 0;
    if (state.EqualsNoCase(u"NORMAL"))
        showCode = 1;
    else if (state.EqualsNoCase(u"MINIMUM"))
        showCode = 2;
    else if (state.EqualsNoCase(u"MAXIMUM"))
        showCode = 3;
    if (showCode != 0) {
        if (host.GetFullScreenMode() != 0) {
            if (browser) browser->SetFullScreenMode(0, false);
            host.Pause(1000);
        } else if (browser && browser->IsTaskbarIconMode()) {
            host.SetTaskbarIconMode(false);
        }
        host.ShowMainWindow(showCode);
    } else if (state.EqualsNoCase(u"TASKBARICON")) {
        if (host.GetFullScreenMode() != 0 && browser) browser->SetFullScreenMode(0, false);
        host.SetTaskbarIconMode(true);
    } else if (state.EqualsNoCase(u"FULLSCREEN")) {
        if (browser) browser->SetFullScreenMode(1, true);
    } else if (state.EqualsNoCase(u"TOP")) {
        BringToTop(nullptr);
    }
}

void GetBrowserState(RunningProject* browser, CNValue& result) {
    RootSystemHost& host = GetRootSystemHost();
    if (host.GetFullScreenMode() != 0) {
        result.SetString(u"FULLSCREEN");
        return;
    }
    if (browser && browser->IsTaskbarIconMode()) {
        result.SetString(u"TASKBARICON");
        return;
    }
    switch (host.GetMainWindowState()) {
        case -1:
            result.SetBool(0);
            return;
        case 1:
            result.SetString(u"MINIMUM");
            return;
        case 2:
            result.SetString(u"MAXIMUM");
            return;
        default:
            result.SetString(u"NORMAL");
            return;
    }
}

void ShutdownOS(const String& mode, CNValue& result) {
    if (mode.IsEmpty()) {
        result.SetBool(0);
        return;
    }
    std::vector<String> command;
    bool needsPrivilege = false;
    if (!BuildShutdownCommand(mode.view(), command, needsPrivilege)) return;  // not a mode: nothing
    if ((needsPrivilege && !CQGlobal::EnablePrivilege(kShutdownPrivilege)) || command.empty() ||
        !GetRootSystemHost().RunSystemCommand(command))
        result.SetBool(0);
}

// The blink formats of the root in name order: the "@" sections with keys of the built-in text
// and the project's own, as the table loads them, each with the table's interval.
void GetBlinks(CNPRootClientBrowser& root, CNValue& result) {
    String text = CQGlobal::Instance().m_builtinBlinkFormats;
    const String& extra = root.GetSettings().blinkConf;
    if (!extra.IsEmpty()) {
        text += u'\n';
        text += extra;
    }
    CNIniFileToVector reader;
    reader.Parse(text.view(), u"", CNIniFile::kFilterEquals, &reader, nullptr);
    std::vector<String> names;
    for (const CNIniFileToVector::Entry& entry : reader.m_list) {
        if (entry.section.GetAt(0) != u'@' || entry.key.IsEmpty()) continue;
        names.push_back(entry.section);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    result.Clear();
    if (names.empty()) return;
    util::BlinkOps::BLINKFORMATTABLE* table = root.GetBlinkFormats();
    SetArraySize2D(result, static_cast<uint32_t>(names.size()), 2);
    for (uint32_t row = 0; row < names.size(); ++row) {
        const util::BlinkOps::BLINKFORMAT* format = table->FindBlinkFormat(names[row]);
        SetStringAt2D(result, names[row].view(), row, 0);
        SetNumberAt2D(result, format ? static_cast<double>(format->m_interval) : 0.0, row, 1);
    }
}

// "leakthread": workers that sleep until the process ends; the number that started.
int32_t StartSleepingThreads(int32_t count) {
    int32_t started = 0;
    for (int32_t i = 0; i < count; ++i) {
        try {
            std::thread([] {
                for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            }).detach();
            ++started;
        } catch (const std::system_error&) {
            break;
        }
    }
    return started;
}

// A filter or name list that is missing, has no element or begins with an empty text is none.
const CNValue* ListOrNone(const CNValue* list) {
    if (!list || list->IsEmpty() || list->GetTextOrEmpty(0).IsEmpty()) return nullptr;
    return list;
}

// The last part of a POSIX path.
String ProgramFileName(const String& path) {
    const int slash = path.ReverseFind(u'/');
    return slash < 0 ? path : path.Mid(slash + 1);
}

String TrimTrailingSeparators(String path) {
    while (path.GetLength() > 1 && (path.EndsWith(u"\\") || path.EndsWith(u"/")))
        path = path.Left(path.GetLength() - 1);
    if (path == u"\\") return String();
    return path;
}

}  // namespace

RootSystemHost* SetRootSystemHost(RootSystemHost* host) {
    RootSystemHost* before = g_host;
    g_host = host;
    return before;
}

RootSystemHost& GetRootSystemHost() { return g_host ? *g_host : g_defaultHost; }

void UnregisterRootHotKeys() {
    for (const CNHotKey& key : g_hotKeys) GetRootSystemHost().UnregisterHotKey(key.atom);
    g_hotKeys.clear();
    g_hotKeyAtoms.clear();
}

size_t GetRootHotKeyCount() { return g_hotKeys.size(); }

bool IsRootHotKey(uint32_t id) {
    return std::any_of(g_hotKeys.begin(), g_hotKeys.end(), [id](const CNHotKey& key) { return key.atom == id; });
}

int32_t GetMouseCursorCounter() { return g_cursorCounter; }

bool BuildShutdownCommand(std::u16string_view mode, std::vector<String>& command, bool& needsPrivilege) {
    struct Mode {
        std::u16string_view name;
        std::u16string_view action;  // systemctl verb; empty: end the log-on session
        bool privilege;
    };
    // The forced forms: systemd already ends every program; skipping the orderly stop of the
    // services could lose data, so a forced form runs the same orderly command.
    static constexpr Mode kModes[] = {
        {u"shutdown", u"poweroff", true}, {u"shutdown_force", u"poweroff", true}, {u"logoff", u"", false},
        {u"logoff_force", u"", false},    {u"reboot", u"reboot", true},           {u"reboot_force", u"reboot", true},
        {u"poweroff", u"poweroff", true}, {u"poweroff_force", u"poweroff", true},
    };
    command.clear();
    const String text(mode);
    for (const Mode& m : kModes) {
        if (!text.EqualsNoCase(m.name)) continue;
        needsPrivilege = m.privilege;
        if (!m.action.empty()) {
            command = {String(u"systemctl"), String(m.action)};
        } else if (const char* session = std::getenv("XDG_SESSION_ID"); session && *session) {
            command = {String(u"loginctl"), String(u"terminate-session"), String::FromUtf8(session)};
        }
        return true;
    }
    return false;
}

std::vector<String> SelectSystemResourceNames(const std::vector<String>& names, std::u16string_view kindText) {
    const String kind(kindText);
    int32_t code = 0;
    if (kind.EqualsNoCase(u"image"))
        code = 1;
    else if (kind.EqualsNoCase(u"image_unique_bigger"))
        code = 2;
    else if (kind.EqualsNoCase(u"image_unique_smaller"))
        code = 3;
    else if (kind.EqualsNoCase(u"image_32"))
        code = 4;
    else if (kind.EqualsNoCase(u"image_24"))
        code = 5;
    else if (kind.EqualsNoCase(u"sound"))
        code = 6;

    std::vector<String> selected;
    if (code == 2 || code == 3) {
        std::map<String, int32_t> sizes;  // base to the size kept
        for (const String& name : names) {
            // base "_" NN ".png": anything shorter has no size to read.
            if (!name.EndsWithNoCase(u".png") || name.GetLength() < 7) continue;
            const String base = name.Left(name.GetLength() - 7);
            const String digits = name.Mid(name.GetLength() - 6, 2);
            const int32_t size = static_cast<int32_t>(platform::Atol(digits));
            auto it = sizes.find(base);
            if (it == sizes.end())
                sizes.emplace(base, size);
            else if (code == 2 ? size > it->second : size < it->second)
                it->second = size;
        }
        for (const auto& [base, size] : sizes) selected.push_back(platform::Format(u"%s_%d.png", base, size));
        return selected;
    }
    for (const String& name : names) {
        bool take = false;
        switch (code) {
            case 1:
                take = CQGlobal::GetFileExtension(name).EqualsNoCase(u"png");
                break;
            case 4:
                take = name.EndsWithNoCase(u"_32.png");
                break;
            case 5:
                take = name.EndsWithNoCase(u"_24.png");
                break;
            case 6:
                take = CQGlobal::GetFileExtension(name).EqualsNoCase(u"wav");
                break;
            default:
                take = true;
                break;
        }
        if (take) selected.push_back(name);
    }
    std::sort(selected.begin(), selected.end());
    return selected;
}

RootAnswer CallRootWindowMethod(CNPRootClientBrowser& root, std::u16string_view name, CNValue::ArgumentList& args,
                                CNValue& result) {
    const auto& names = WindowMethodNames();
    const auto found = names.find(name);
    if (found == names.end()) return RootAnswer::NotMine;
    RunningProject* browser = root.GetProjectBrowser();
    RootSystemHost& host = GetRootSystemHost();
    CQGlobal& global = CQGlobal::Instance();
    const size_t argc = args.size();

    switch (found->second) {
        case WindowMethod::CallMethod: {
            if (argc < 1) return RootAnswer::Declined;
            const String method = PopArgAsText(args);
            if (method == u"CallMethod") {
                result.SetBool(0);
                return RootAnswer::Handled;
            }
            return root.CallMethod(method.view(), args, result) ? RootAnswer::Handled : RootAnswer::Declined;
        }
        case WindowMethod::GetLastError:
            result.SetString(root.GetLastErrorText().view());
            return RootAnswer::Handled;
        case WindowMethod::SetLastError:
            // Without a text the last error is emptied.
            root.SetLastErrorText(PopArgAsTextOrEmpty(args));
            return RootAnswer::Handled;
        case WindowMethod::ShowComment: {
            if (argc < 1) return RootAnswer::Declined;
            const int32_t show = PopArgAsFlag(args);
            const int32_t level = PopArgAsIntOr(args, 1);
            const String property = PopArgAsString(args, String(u"Comment"), false);
            if (browser) {
                browser->SetCommentDisplay(show);
                browser->SetCommentChildLevel(level);
                browser->SetCommentProperty(property);
            }
            root.Invalidate(0);
            return RootAnswer::Handled;
        }
        case WindowMethod::ShowWaitCursor: {
            if (argc != 1) return RootAnswer::Declined;
            const bool on = PopArgAsFlag(args) != 0;
            if (browser) browser->SetWaitCursorFlag(on);
            host.SetWaitCursor(on);
            return RootAnswer::Handled;
        }
        case WindowMethod::GetKeyState:
            if (argc != 1) return RootAnswer::Declined;
            result.SetBool(host.IsKeyDown(PopArgAsInt(args)) ? 1 : 0);
            return RootAnswer::Handled;
        case WindowMethod::SendKey: {
            if (argc != 1) return RootAnswer::Declined;
            const String text = PopArgAsText(args);
            // Keys that no window received were not typed.
            if (text.IsEmpty() || !SendKeyCode(KeyTextToKeyCode(text.view()))) result.SetBool(0);
            return RootAnswer::Handled;
        }
        case WindowMethod::ShowMouseCursor: {
            if (argc < 1) return RootAnswer::Declined;
            const bool show = PopArgAsFlag(args) != 0;
            const bool force = !args.empty();
            int32_t counter = ShowCursorStep(show);
            if (force) {
                while (show ? counter < 0 : counter >= 0) counter = ShowCursorStep(show);
            }
            result.SetNumber(counter);
            return RootAnswer::Handled;
        }
        case WindowMethod::PrintImage: {
            if (argc < 1) return RootAnswer::Declined;
            const String file = PopArgAsTextOrEmpty(args);
            const String title = PopArgAsTextOrEmpty(args);
            const String printer = PopArgAsTextOrEmpty(args);
            const String paper = PopArgAsTextOrEmpty(args);
            const String orientation = PopArgAsTextOrEmpty(args);
            const String document = PopArgAsTextOrEmpty(args);
            const String footer = PopArgAsTextOrEmpty(args);
            const bool deleteFile = PopArgAsBool(args, false);
            if (!CQGlobal::PrintImageFile(file, printer, paper, orientation, title, footer, document, deleteFile))
                result.SetBool(0);
            return RootAnswer::Handled;
        }
        case WindowMethod::PrintDesktopScreenshot: {
            const String title = PopArgAsTextOrEmpty(args);
            const String printer = PopArgAsTextOrEmpty(args);
            const String paper = PopArgAsString(args, String(u"A4"), true);
            const String orientation = PopArgAsString(args, String(u"landscape"), true);
            const String document = PopArgAsTextOrEmpty(args);
            const String footer = PopArgAsTextOrEmpty(args);
            const int32_t width = PopArgAsIntOr(args, -1);
            const int32_t height = PopArgAsIntOr(args, -1);
            const String file = MakeTempFileName();
            platform::ScreenWindow desktop;
            if (file.IsEmpty() || !CaptureWindowImage(&desktop, file, String(u"bmp"), true, width, height)) {
                if (!file.IsEmpty()) CQGlobal::DeleteFileForce(file);
                result.SetBool(0);
                return RootAnswer::Handled;
            }
            if (!CQGlobal::PrintImageFile(file, printer, paper, orientation, title, footer, document, true)) {
                CQGlobal::DeleteFileForce(file);
                result.SetBool(0);
            }
            return RootAnswer::Handled;
        }
        case WindowMethod::TakeDesktopScreenshot: {
            if (argc < 1) return RootAnswer::Declined;
            const String file = PopArgAsText(args);
            const String type = PopArgAsString(args, String(u"bmp"), true);
            const int32_t width = PopArgAsIntOr(args, -1);
            const int32_t height = PopArgAsIntOr(args, -1);
            platform::ScreenWindow desktop;
            if (!CaptureWindowImage(&desktop, file, type, true, width, height)) result.SetBool(0);
            return RootAnswer::Handled;
        }
        case WindowMethod::FirePanelEvent:
            if (argc < 1) return RootAnswer::Declined;
            // The panel-event hook of the project browser has nothing to do in this system.
            if (!root.RequireServerLogin(name)) result.SetBool(0);
            return RootAnswer::Handled;
        case WindowMethod::ShowFullScreen:
            if (argc < 1) return RootAnswer::Declined;
            if (browser) browser->SetFullScreenMode(PopArgAsFlag(args) != 0 ? 1 : 0, true);
            return RootAnswer::Handled;
        case WindowMethod::ShowTaskbarIcon:
            if (argc < 1) return RootAnswer::Declined;
            host.SetTaskbarIconMode(PopArgAsFlag(args) != 0);
            return RootAnswer::Handled;
        case WindowMethod::BringBrowserToTop:
            BringToTop(&result);
            return RootAnswer::Handled;
        case WindowMethod::SetBrowserState:
            if (argc < 1) return RootAnswer::Declined;
            SetBrowserState(browser, PopArgAsText(args));
            return RootAnswer::Handled;
        case WindowMethod::GetBrowserState:
            GetBrowserState(browser, result);
            return RootAnswer::Handled;
        case WindowMethod::ShutdownOS:
            if (argc != 1) return RootAnswer::Declined;
            ShutdownOS(PopArgAsText(args), result);
            return RootAnswer::Handled;
        case WindowMethod::Trace: {
            if (argc != 1) return RootAnswer::Declined;
            const CNValue* value = PopArgUnchecked(args);
            const CNValue empty{};
            const String literal = (value ? *value : empty).ToLiteral(CNValue::LiteralEscape::Escaped);
            // The project browser's engine is always the program's script engine.
            if (CNScript* script = browser ? browser->GetScript() : nullptr)
                static_cast<script::ScriptEngine*>(script)->Trace(literal);
            return RootAnswer::Handled;
        }
        case WindowMethod::GetBrowserType:
            result.SetString(ProgramFileName(global.m_programPath).view() == kStandardProgramName ? u"STANDARD"
                                                                                                  : u"COMPILED");
            return RootAnswer::Handled;
        case WindowMethod::UpdateTitle:
            if (browser) browser->UpdateTitle();
            return RootAnswer::Handled;
        case WindowMethod::CallControl87:
            // Round to nearest, every floating-point exception masked.
            std::fesetenv(FE_DFL_ENV);
            return RootAnswer::Handled;
        case WindowMethod::TerminateProcess:
            host.EndProcess();
            return RootAnswer::Handled;
        case WindowMethod::RegisterHotKey: {
            if (argc < 1) return RootAnswer::Declined;
            const CNValue* keys = PopArgUnchecked(args);
            const uint32_t count = keys ? keys->GetElementCount() : 0;
            for (uint32_t i = 0; i < count; ++i) {
                if (!RegisterOneHotKey(KeyTextToKeyCode(keys->GetTextOrEmpty(i).view()))) {
                    result.SetBool(0);
                    break;
                }
            }
            return RootAnswer::Handled;
        }
        case WindowMethod::UnregisterHotKey:
            UnregisterRootHotKeys();
            return RootAnswer::Handled;
        case WindowMethod::GetBrowserFileName:
            result.SetString(global.m_programPath.view());
            return RootAnswer::Handled;
        case WindowMethod::GetCurrentPath:
            result.SetString(TrimTrailingSeparators(browser ? browser->GetBaseFolder() : String()).view());
            return RootAnswer::Handled;
        case WindowMethod::Test: {
            if (argc < 1) return RootAnswer::Declined;
            const String word = PopArgAsText(args);
            if (word == u"server_echo") {
                const CNValue* value = PopArg(args);
                CNPLoginServer* login = browser ? browser->GetLoginServer() : nullptr;
                const CNValue empty{};
                if (!login || !login->Test(value ? *value : empty, result)) result.SetBool(0);
                return RootAnswer::Handled;
            }
            if (word == u"leakthread") {
                result.SetNumber(StartSleepingThreads(PopArgAsIntOr(args, 0)));
                return RootAnswer::Handled;
            }
            return RootAnswer::Declined;
        }
        case WindowMethod::GetVisualThemes: {
            std::vector<String> themes;
            global.GetThemeNames(themes);
            SetTexts(result, themes);
            return RootAnswer::Handled;
        }
        case WindowMethod::GetVisualThemesComment: {
            std::vector<String> themes;
            global.GetThemeDisplayNames(themes);
            SetTexts(result, themes);
            return RootAnswer::Handled;
        }
        case WindowMethod::GetRGBColor: {
            if (argc != 1) return RootAnswer::Declined;
            CNThemeColor color;
            color.ParseText(PopArgAsText(args));
            result.SetString(CQGlobal::FormatColor(color.GetColor()).view());
            return RootAnswer::Handled;
        }
        case WindowMethod::GetFontName: {
            if (argc != 1) return RootAnswer::Declined;
            platform::FontRecord font;
            CQGlobal::ParseFontSpec(font, PopArgAsText(args));
            result.SetString(font.faceName.view());
            return RootAnswer::Handled;
        }
        case WindowMethod::GetVisualThemeAttr: {
            if (argc != 1) return RootAnswer::Declined;
            const String kind = PopArgAsText(args);
            const bool colors = kind == u"ENUMLIST_COLOR";
            if (!colors && kind != u"ENUMLIST_BORDER") return RootAnswer::Handled;
            std::vector<String> all, chosen;
            global.GetThemeValueNames(all);
            for (const String& value : all)
                if (value.StartsWith(kBorderStylePrefix) != colors) chosen.push_back(value);
            SetTexts(result, chosen);
            return RootAnswer::Handled;
        }
        case WindowMethod::GetNumberFormatParser: {
            if (argc < 1) return RootAnswer::Declined;
            PopArgUnchecked(args);
            // One reference that the script's value holds, as for an object made with new.
            result.SetObject(new CNPNumberFormatParser(root.GetNumberFormats()));
            return RootAnswer::Handled;
        }
        case WindowMethod::GetBlinks:
            GetBlinks(root, result);
            return RootAnswer::Handled;
        case WindowMethod::GetLocale: {
            if (argc < 1) return RootAnswer::Declined;
            const String kind = PopArgAsText(args);
            if (kind == u"datetime")
                result.SetString(root.GetLocaleName(1).view());
            else if (kind == u"number")
                result.SetString(root.GetLocaleName(0).view());
            else
                result.Clear();
            return RootAnswer::Handled;
        }
        case WindowMethod::GetMenuCandidate: {
            const CNValue* filters = ListOrNone(PopArg(args));
            const CNValue* attributes = ListOrNone(PopArg(args));
            result.Clear();
            if (browser) browser->GetMenuCandidate(result, filters, attributes);
            return RootAnswer::Handled;
        }
        case WindowMethod::GetSystemResource: {
            if (argc < 1) return RootAnswer::Declined;
            std::vector<String> all;
            for (const auto& entry : global.m_resourceFiles) all.push_back(entry.first);
            SetTexts(result, SelectSystemResourceNames(all, PopArgAsText(args).view()));
            return RootAnswer::Handled;
        }
    }
    return RootAnswer::Declined;
}

}  // namespace browser
