// The maker of the script debugger's window for one script engine: a visible window is only
// brought to the front; a closed (hidden) one is ended and a new one made in its place. Not
// here: the window's behaviour (debugger_dialog.h).
#pragma once

#include <memory>

#include "script/debugger/debugger.h"

class CDebuggerDialog;
class CNScriptImpl;

namespace browser {

class DebuggerOpener final : public script::DebuggerDialogOpener {
public:
    // Installs itself as the engine's opener.
    explicit DebuggerOpener(CNScriptImpl& engine);
    // Ends the window (a waiting stop runs on) and uninstalls itself.
    ~DebuggerOpener();
    DebuggerOpener(const DebuggerOpener&) = delete;
    DebuggerOpener& operator=(const DebuggerOpener&) = delete;

    bool OpenDebuggerDialog(CQMDebugger& debugger) override;
    // For a closing project: ends the stop being shown so that the stopped script unwinds without
    // running another statement; false when none is shown. The stop's event loop returns only
    // once the event being handled has returned: the close has to come again later.
    bool EndStop();
    // Null before the first opening.
    CDebuggerDialog* GetDialog() const { return m_dialog.get(); }

private:
    CNScriptImpl& m_engine;
    std::shared_ptr<CDebuggerDialog> m_dialog;
};

}  // namespace browser
