// Test support for the root's file, window and system methods: a running project browser with a
// run-time root, calls of the methods with script-order arguments, and a host that records what
// the methods ask of the desktop instead of doing it. For tests only.
#pragma once

#include <unistd.h>
#include <cstdint>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "browser/project/project_browser.h"
#include "browser/root/root_client_browser.h"
#include "browser/root/root_methods_files.h"
#include "browser/root/root_methods_window.h"
#include "core/value.h"

namespace rootsystest {

class Browser : public CNPProjectBrowser {
public:
    using CNPProjectBrowser::SetRunning;

    // A running project with a run-time root that needs no server login.
    CNPRootClientBrowser* Start() {
        auto* root = new CNPRootClientBrowser();
        root->SetProjectBrowser(this);
        root->SetServerLoginRequired(false);
        SetRoot(root);
        SetProjectInitialized(true);
        SetRunning(true);
        return root;
    }
    bool SetFullScreenMode(int32_t mode, bool posted) override {
        m_fullScreenCalls.emplace_back(mode, posted);
        return true;
    }
    bool IsTaskbarIconMode() override { return m_taskbarIcon; }

    std::vector<std::pair<int32_t, bool>> m_fullScreenCalls;
    bool m_taskbarIcon = false;
};

// Arguments in script order, held for the call (the list keeps the first at the back).
class Call {
public:
    Call(std::initializer_list<CNValue> arguments) : m_values(arguments) {
        for (auto it = m_values.rbegin(); it != m_values.rend(); ++it) m_list.push_back(&*it);
    }
    CNValue::ArgumentList& List() { return m_list; }
    CNValue& At(size_t i) { return m_values[i]; }

private:
    std::vector<CNValue> m_values;
    CNValue::ArgumentList m_list;
};

// The answer of one method with the result preset to true, as the engine does.
struct Answer {
    browser::RootAnswer handled = browser::RootAnswer::NotMine;
    CNValue result;
};

inline Answer CallFiles(CNPRootClientBrowser& root, std::u16string_view name, Call& call) {
    Answer answer;
    answer.result.SetBool(1);
    answer.handled = browser::CallRootFileMethod(root, name, call.List(), answer.result);
    return answer;
}
inline Answer CallWindow(CNPRootClientBrowser& root, std::u16string_view name, Call& call) {
    Answer answer;
    answer.result.SetBool(1);
    answer.handled = browser::CallRootWindowMethod(root, name, call.List(), answer.result);
    return answer;
}

inline bool IsFalse(const CNValue& v) { return v.GetElementCount() == 1 && v.IsBoolAt(0) && v.GetBool(0) == 0; }
inline bool IsTrue(const CNValue& v) { return v.GetElementCount() == 1 && v.IsBoolAt(0) && v.GetBool(0) != 0; }

// Records every request; answers as told.
class RecordingHost : public browser::RootSystemHost {
public:
    RecordingHost() { m_before = browser::SetRootSystemHost(this); }
    ~RecordingHost() override { browser::SetRootSystemHost(m_before); }

    void SetWaitCursor(bool on) override { m_log.push_back(on ? "wait:on" : "wait:off"); }
    bool IsKeyDown(int32_t key) override { return key == m_keyDown; }
    bool SendKeyEvent(uint32_t key, bool up) override {
        m_log.push_back((up ? "up:" : "down:") + std::to_string(key));
        return true;
    }
    void SetMouseCursorHidden(bool hidden) override { m_log.push_back(hidden ? "cursor:hidden" : "cursor:shown"); }
    void SetTaskbarIconMode(bool on) override { m_log.push_back(on ? "icon:on" : "icon:off"); }
    int32_t GetFullScreenMode() override { return m_fullScreen; }
    int32_t GetMainWindowState() override { return m_windowState; }
    bool ShowMainWindow(int32_t code) override {
        m_log.push_back("show:" + std::to_string(code));
        return true;
    }
    bool BringToForeground() override {
        m_log.push_back("foreground");
        return m_foregroundWorks;
    }
    void PostMainFrameCommand(uint32_t code) override { m_log.push_back("post:" + std::to_string(code)); }
    bool RegisterHotKey(uint32_t id, uint32_t keyCode) override {
        if (m_hotKeysAccepted == 0) return false;
        --m_hotKeysAccepted;
        m_log.push_back("hotkey:" + std::to_string(keyCode));
        m_ids.push_back(id);
        return true;
    }
    void UnregisterHotKey(uint32_t id) override { m_log.push_back("unhotkey:" + std::to_string(id)); }
    bool RunSystemCommand(const std::vector<platform::String>& arguments) override {
        std::string line;
        for (const auto& a : arguments) line += (line.empty() ? "" : " ") + a.ToUtf8();
        m_log.push_back("run:" + line);
        return true;
    }
    void Pause(uint32_t ms) override { m_log.push_back("pause:" + std::to_string(ms)); }
    void EndProcess() override { m_log.push_back("end"); }

    std::vector<std::string> m_log;
    std::vector<uint32_t> m_ids;
    int32_t m_keyDown = -1;
    int32_t m_fullScreen = 0;
    int32_t m_windowState = 0;
    bool m_foregroundWorks = true;
    int32_t m_hotKeysAccepted = 100;

private:
    browser::RootSystemHost* m_before = nullptr;
};

// A fresh folder under the temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        m_path = std::filesystem::temp_directory_path() /
                 ("rootsys_" + std::to_string(::getpid()) + "_" + std::to_string(s_counter++));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    platform::String File(const std::string& name) const {
        return platform::String::FromUtf8((m_path / name).string());
    }
    std::string Native(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
    static inline int s_counter = 0;
};

}  // namespace rootsystest
