// The program-wide pointer shape as one override cursor of the application: blank while the
// pointer is hidden, else the wait cursor while a busy phase is open, else none. Calls from
// another thread are handed to the GUI thread in order.
#include "platform/pointer_cursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include <atomic>

namespace platform {
namespace {

// GUI-thread state.
int g_waitPhases = 0;
bool g_hidden = false;
bool g_overridden = false;  // our override cursor is on the application's stack
std::atomic<int> g_waitPhasesSeen{0};

void Apply() {
    const bool wanted = g_hidden || g_waitPhases > 0;
    const QCursor shape(g_hidden ? Qt::BlankCursor : Qt::WaitCursor);
    if (wanted && !g_overridden) {
        QGuiApplication::setOverrideCursor(shape);
        g_overridden = true;
    } else if (wanted) {
        QGuiApplication::changeOverrideCursor(shape);
    } else if (g_overridden) {
        QGuiApplication::restoreOverrideCursor();
        g_overridden = false;
    }
    g_waitPhasesSeen = g_waitPhases;
}

template <typename Change>
void OnGuiThread(Change change) {
    QCoreApplication* app = QCoreApplication::instance();
    if (qobject_cast<QGuiApplication*>(app) == nullptr) return;
    auto run = [change] {
        change();
        Apply();
    };
    if (QThread::currentThread() == app->thread())
        run();
    else
        QMetaObject::invokeMethod(app, run, Qt::QueuedConnection);
}

}  // namespace

void BeginWaitCursor() {
    OnGuiThread([] { ++g_waitPhases; });
}

void EndWaitCursor() {
    OnGuiThread([] {
        if (g_waitPhases > 0) --g_waitPhases;
    });
}

bool IsWaitCursorShown() { return g_waitPhasesSeen.load() > 0; }

void SetPointerHidden(bool hidden) {
    OnGuiThread([hidden] { g_hidden = hidden; });
}

}  // namespace platform
