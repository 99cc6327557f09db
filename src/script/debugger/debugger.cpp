// The engine side of the debugger: the attached dialog, the scripted objects and the stop.
// Everything runs on the GUI thread; a stop blocks in the dialog's nested event loop.
#include "script/debugger/debugger.h"

CQMDebugger::~CQMDebugger() {
    SetDebugger(nullptr);
    m_opener = nullptr;
    m_objects.clear();
}

bool CQMDebugger::OpenDialog() {
    if (!m_opener) return false;
    // The opener either attaches a new dialog or raises the open one; a failure attaches none.
    m_opener->OpenDebuggerDialog(*this);
    return IsAttached();
}

void CQMDebugger::Break(CNObject* object, int32_t line, int32_t* stepMode) {
    if (!stepMode) return;
    IQMDebugger* const dialog = m_dialog;
    // One stop at a time: the nested loop of a stop delivers no engine events, so a second stop
    // can only come from a caller that slipped past that; it runs on instead of nesting.
    if (!dialog || m_inBreak) {
        *stepMode = script::kStepRun;
        return;
    }
    m_inBreak = true;
    m_abortBreak = false;
    // The dialog may detach (and be deleted) before it returns: nothing of it is used afterwards.
    dialog->Break(object, line, stepMode);
    if (m_abortBreak) *stepMode = script::kStepAbort;
    m_abortBreak = false;
    m_inBreak = false;
}

bool CQMDebugger::AbortBreak() {
    if (!m_inBreak) return false;
    m_abortBreak = true;
    return true;
}

bool CQMDebugger::Trace(const platform::String& text) {
    if (!m_dialog) return false;
    m_dialog->Trace(text);
    return true;
}

void CQMDebugger::SetDebugger(IQMDebugger* dialog) {
    if (dialog) {
        ListObjects();
    } else if (m_lister) {
        ObjectMap().swap(m_objects);
        m_listed = false;
    }
    m_dialog = dialog;
    m_attached = dialog != nullptr;
    if (m_watcher) m_watcher->Refresh();
}

void CQMDebugger::SetLister(const script::DebuggedObjectLister* lister) {
    ListObjects();  // what was kept so far stays kept without a lister
    m_lister = lister;
    if (!lister || m_dialog) return;  // the list stays while the dialog shows it
    ObjectMap().swap(m_objects);
    m_listed = false;
}

void CQMDebugger::ListObjects() const {
    if (m_listed) return;
    m_listed = true;
    m_objects.clear();
    if (m_lister) m_lister->ListDebuggedObjects(m_objects);
}

const CQMDebugger::ObjectMap& CQMDebugger::GetObjects() const {
    ListObjects();
    return m_objects;
}

void CQMDebugger::AddObject(CNObject* object, IQMDebuggerCallback* callback) {
    if (!object || !m_listed) return;
    // Objects mostly arrive in address order as the tree is loaded: the end is tried first.
    const size_t before = m_objects.size();
    m_objects.emplace_hint(m_objects.end(), object, callback);
    if (m_objects.size() == before) return;
    if (m_dialog) m_dialog->ObjectAdded(object, callback);
}

void CQMDebugger::RemoveObject(CNObject* object) {
    if (m_listed) m_objects.erase(object);
    if (m_dialog) m_dialog->ObjectRemoved(object);
}

IQMDebuggerCallback* CQMDebugger::FindCallback(CNObject* object) const {
    ListObjects();
    const auto it = m_objects.find(object);
    return it == m_objects.end() ? nullptr : it->second;
}
