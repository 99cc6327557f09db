// The debugger window's maker.
#include "browser/debugger/debugger_opener.h"

#include "browser/debugger/debugger_dialog.h"
#include "script/script_engine.h"

namespace browser {

DebuggerOpener::DebuggerOpener(CNScriptImpl& engine) : m_engine(engine) { engine.GetDebugger()->SetOpener(this); }

DebuggerOpener::~DebuggerOpener() {
    if (m_dialog) m_dialog->Shutdown();
    CQMDebugger* debugger = m_engine.GetDebugger();
    if (debugger->GetOpener() == this) debugger->SetOpener(nullptr);
}

bool DebuggerOpener::OpenDebuggerDialog(CQMDebugger& debugger) {
    if (m_dialog && m_dialog->IsVisible() && debugger.GetDebugger() == m_dialog.get()) {
        m_dialog->Show();
        return true;
    }
    if (m_dialog) {
        m_dialog->Shutdown();
        m_dialog.reset();
    }
    m_dialog = CDebuggerDialog::Create(m_engine);
    if (!m_dialog) return false;
    debugger.SetDebugger(m_dialog.get());
    m_dialog->Show();
    return true;
}

bool DebuggerOpener::EndStop() {
    if (!m_engine.GetDebugger()->AbortBreak()) return false;
    if (m_dialog) m_dialog->EndStop();
    return true;
}

}  // namespace browser
