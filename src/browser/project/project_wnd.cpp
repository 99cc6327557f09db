// The project window as a UI-thread call target, and the clock thread that ticks it.
#include "browser/project/project_wnd.h"

#include <array>
#include <utility>

#include "browser/project/project_browser.h"

namespace browser {

ClockPass PlanClockPass(uint32_t counter, int32_t animation0, int32_t animation1, int32_t animation2,
                        int32_t refreshPeriodMs, int32_t fastTickPeriodMs) {
    const uint32_t c = counter & 0xFFFFu;
    const uint32_t nr = refreshPeriodMs >= 20 ? static_cast<uint32_t>(refreshPeriodMs / 10) : 1;
    const uint32_t nf = fastTickPeriodMs >= 20 ? static_cast<uint32_t>(fastTickPeriodMs / 10) : 1;
    const bool refresh = c % nr == 0;
    const bool fast = c % nf == 0;
    ClockPass pass;
    auto add = [&pass](uint32_t code) { pass.codes[pass.codeCount++] = code; };
    if (animation0 > 0) {
        add(projectcode::kAnimationTick);
        pass.sleepMs = 1;
        pass.advance = false;
    } else if (animation1 > 0) {
        add(projectcode::kAnimationTick);
        if (refresh) add(projectcode::kRefreshTick);
        if (fast) add(projectcode::kFastTick);
    } else if (animation2 > 0) {
        if (refresh) add(projectcode::kRefreshTick);
        if (fast) {
            add(projectcode::kAnimationTick);
            add(projectcode::kFastTick);
        }
    } else {
        if (refresh) add(projectcode::kRefreshTick);
        if (fast) add(projectcode::kFastTick);
    }
    return pass;
}

}  // namespace browser

CNPProjectWnd::CNPProjectWnd(CNPProjectBrowser& owner) : m_owner(owner) {}

CNPProjectWnd::~CNPProjectWnd() {
    Stop(true);
    Destroy();
}

bool CNPProjectWnd::Create() { return m_target.Open(); }

void CNPProjectWnd::Destroy() { m_target.Close(); }

int32_t CNPProjectWnd::OnProjectCommand(uint32_t code, browser::ProjectCommandArgument argument) {
    return m_owner.OnProjectCommand(code, std::move(argument));
}

bool CNPProjectWnd::SendCommand(uint32_t code, browser::ProjectCommandArgument argument,
                                const std::function<bool()>& giveUp) {
    // The call owns the argument; when it is dropped unrun, the argument goes with it.
    auto shared = std::make_shared<browser::ProjectCommandArgument>(std::move(argument));
    return m_target.Send([this, code, shared]() { OnProjectCommand(code, std::move(*shared)); }, giveUp);
}

bool CNPProjectWnd::PostCommand(uint32_t code, browser::ProjectCommandArgument argument) {
    auto shared = std::make_shared<browser::ProjectCommandArgument>(std::move(argument));
    return m_target.Post([this, code, shared]() { OnProjectCommand(code, std::move(*shared)); });
}

uint32_t CNPProjectWnd::Run() {
    uint32_t counter = 0;
    std::array<int32_t, 3> animations{};
    int32_t refreshPeriod = 100;
    int32_t fastPeriod = 20;
    const CQThread::Signals signals = GetSignals();
    const auto stopping = [&signals] { return signals.IsStopRequested(); };
    while (!signals.IsStopRequested()) {
        if (!m_owner.ReadClockState(animations, refreshPeriod, fastPeriod)) {
            signals.WaitForWake(10);
            continue;
        }
        const browser::ClockPass pass =
            browser::PlanClockPass(counter, animations[0], animations[1], animations[2], refreshPeriod, fastPeriod);
        for (uint32_t i = 0; i < pass.codeCount && !signals.IsStopRequested(); ++i)
            if (IsWindow()) SendCommand(pass.codes[i], std::monostate{}, stopping);
        signals.WaitForWake(pass.sleepMs);
        if (pass.advance) {
            ++counter;
            m_passes.fetch_add(1);
        }
    }
    return 0;
}
