// CNPProjectWnd: the project browser's hidden project window and its clock thread. The window is
// a call target on the UI thread that hands every project-window code to the owner's
// CNPProjectBrowser::OnProjectCommand; the clock thread counts 10 ms passes and sends the tick
// codes there, waiting for each. Not here: what the codes do (project_browser.cpp) or the codes
// themselves (methods/project_commands.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "base/thread.h"
#include "browser/methods/project_commands.h"
#include "platform/ui_call_target.h"

class CNPProjectBrowser;

namespace browser {

// What one pass of the clock does: the codes to send in order, the sleep and whether the pass
// counter advances.
struct ClockPass {
    uint32_t codes[3] = {0, 0, 0};
    uint32_t codeCount = 0;
    uint32_t sleepMs = 10;
    bool advance = true;
};

// The pass for the counter (its low 16 bits count), the three animation counters and the root's
// effective refresh and fast-tick periods in ms (each divided by 10, at least 1).
ClockPass PlanClockPass(uint32_t counter, int32_t animation0, int32_t animation1, int32_t animation2,
                        int32_t refreshPeriodMs, int32_t fastTickPeriodMs);

}  // namespace browser

class CNPProjectWnd : public CQThreadStandard {
public:
    // The window is not made yet; the thread is not started.
    explicit CNPProjectWnd(CNPProjectBrowser& owner);
    // Stops the clock (waiting) and destroys the window.
    ~CNPProjectWnd() override;

    // Makes the window on the calling (UI) thread; false when it exists or there is no UI thread
    // (the clock then sends nothing but keeps counting).
    bool Create();
    // Destroys the window; codes still queued are dropped. Nothing when there is none.
    void Destroy();
    // True while the window exists.
    bool IsWindow() const { return m_target.IsOpen(); }

    // The window's handler: hands the code to the owner and returns its result.
    int32_t OnProjectCommand(uint32_t code, browser::ProjectCommandArgument argument);
    // Runs the code on the UI thread and waits; false (argument dropped) without a window or
    // when giveUp answers true while the code still waits.
    bool SendCommand(uint32_t code, browser::ProjectCommandArgument argument,
                     const std::function<bool()>& giveUp = nullptr);
    // Queues the code; false (argument dropped) without a window.
    bool PostCommand(uint32_t code, browser::ProjectCommandArgument argument);

    // The clock: ticks while the owner's project runs; returns 0 when a stop is requested.
    uint32_t Run() override;

    // The passes the clock has counted (for tests of the interval arithmetic).
    uint32_t GetPassCount() const { return m_passes.load(); }

private:
    CNPProjectBrowser& m_owner;
    platform::UiCallTarget m_target;
    std::atomic<uint32_t> m_passes{0};
};
