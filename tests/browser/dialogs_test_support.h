// Test support for the dialog tests: a widget session for the suite, a private settings store per
// test, and a script of steps that drive the dialogs as they open, in order. For tests only.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "platform/dialog_driver.h"
#include "platform/window.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace dialogstest {

using Step = std::function<void(platform::DialogDriver&)>;

// Sets the dialog hook to run the steps in order, one per opened dialog; a dialog that opens
// after the last step is cancelled (and counted as unexpected).
class DialogScript {
public:
    explicit DialogScript(std::vector<Step> steps) : m_state(std::make_shared<State>()) {
        m_state->steps.assign(steps.begin(), steps.end());
        std::shared_ptr<State> state = m_state;
        platform::SetDialogTestHook([state](platform::DialogDriver& driver) {
            ++state->opened;
            if (state->steps.empty()) {
                ++state->unexpected;
                return;
            }
            Step step = std::move(state->steps.front());
            state->steps.pop_front();
            step(driver);
        });
    }
    ~DialogScript() { platform::SetDialogTestHook({}); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    int Opened() const { return m_state->opened; }
    int Unexpected() const { return m_state->unexpected; }
    size_t StepsLeft() const { return m_state->steps.size(); }

private:
    struct State {
        std::deque<Step> steps;
        int opened = 0;
        int unexpected = 0;
    };
    std::shared_ptr<State> m_state;
};

class DialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new platform::WidgetSession(); }
    static void TearDownTestSuite() {
        delete s_session;
        s_session = nullptr;
    }
    testsupport::TempDir m_config{"dialogs_config"};
    testsupport::ScopedEnv m_configEnv{"XDG_CONFIG_HOME", m_config.path().c_str()};
    static inline platform::WidgetSession* s_session = nullptr;
};

}  // namespace dialogstest
