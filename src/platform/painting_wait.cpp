// The painting wait: the call goes to one worker thread; when it has not returned almost at once,
// the GUI thread runs Qt's dispatcher with user input, timers and socket notifiers excluded
// (user input stays queued in Qt, timers and notifiers fire when the wait is over), and an
// application event filter holds back what the flags do not cover. The program's queued calls
// check the wait themselves (QueueProgramCall): Qt cannot put a posted call back in its queue,
// so a held one is kept here and run after the wait.
#include "platform/painting_wait.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/program_calls_qt.h"

namespace platform {

namespace {

// A call held back, with the object it was queued for: it is dropped when that object is gone.
struct HeldCall {
    QPointer<QObject> context;
    std::function<void()> call;
};

// GUI thread only.
struct WaitState {
    bool waiting = false;
    bool releaseQueued = false;
    std::deque<HeldCall> held;
};

WaitState& TheWaitState() {
    static WaitState state;
    return state;
}

bool OnWaitingThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

void QueueHeldCalls();

// Runs the held calls in order until a call starts another wait; the rest stay held behind it.
void RunHeldCalls() {
    WaitState& state = TheWaitState();
    state.releaseQueued = false;
    std::deque<HeldCall> calls;
    calls.swap(state.held);
    while (!calls.empty()) {
        if (state.waiting) {
            state.held.insert(state.held.begin(), std::make_move_iterator(calls.begin()),
                              std::make_move_iterator(calls.end()));
            return;
        }
        HeldCall next = std::move(calls.front());
        calls.pop_front();
        if (next.context) next.call();
    }
}

// The held calls run from the event loop, after the handler that waited has returned.
void QueueHeldCalls() {
    WaitState& state = TheWaitState();
    if (state.releaseQueued || state.held.empty() || state.waiting) return;
    state.releaseQueued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { RunHeldCalls(); }, Qt::QueuedConnection);
}

void HoldCall(QObject* context, std::function<void()> call) {
    TheWaitState().held.push_back(HeldCall{QPointer<QObject>(context), std::move(call)});
    QueueHeldCalls();
}

// What the dispatcher's flags let through but must wait: close requests (refused now, asked
// again afterwards), focus and activation changes (told afterwards as they then stand), timer
// events of a dispatcher that ignores the timer flag (the timer fires again at its next
// interval) and socket notices of one that ignores the notifier flag (the notifier is switched
// off and on again, and its descriptor is still ready).
class HoldBackFilter final : public QObject {
public:
    HoldBackFilter() : m_focus(QApplication::focusWidget()), m_active(QApplication::activeWindow()) {}

    // Hands what was held to the held calls, in the order it came.
    void Release() {
        for (const QPointer<QSocketNotifier>& notifier : m_notifiers)
            if (notifier) notifier->setEnabled(true);
        for (const QPointer<QWidget>& window : m_closes) HoldCall(window.data(), [window] { window->close(); });
        QWidget* focus = QApplication::focusWidget();
        if (m_focusChanged && focus != m_focus.data()) {
            QPointer<QWidget> before = m_focus;
            QPointer<QWidget> now = focus;
            HoldCall(QCoreApplication::instance(), [before, now] {
                if (before) {
                    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
                    QCoreApplication::sendEvent(before.data(), &out);
                }
                if (now) {
                    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
                    QCoreApplication::sendEvent(now.data(), &in);
                }
            });
        }
        QWidget* active = QApplication::activeWindow();
        if (m_activationChanged && active != m_active.data()) {
            for (QPointer<QWidget> window : {m_active, QPointer<QWidget>(active)}) {
                HoldCall(window.data(), [window] {
                    QEvent change(QEvent::ActivationChange);
                    QCoreApplication::sendEvent(window.data(), &change);
                });
            }
        }
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Close:
                if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()) {
                    event->ignore();
                    m_closes.push_back(QPointer<QWidget>(static_cast<QWidget*>(receiver)));
                    return true;
                }
                return false;
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                if (!receiver->isWidgetType()) return false;
                m_focusChanged = true;
                return true;
            case QEvent::ActivationChange:
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate:
                if (!receiver->isWidgetType()) return false;
                m_activationChanged = true;
                return true;
            case QEvent::Timer:
                return true;
            case QEvent::SockAct:
                if (auto* notifier = qobject_cast<QSocketNotifier*>(receiver)) {
                    notifier->setEnabled(false);
                    m_notifiers.push_back(QPointer<QSocketNotifier>(notifier));
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

private:
    QPointer<QWidget> m_focus;
    QPointer<QWidget> m_active;
    bool m_focusChanged = false;
    bool m_activationChanged = false;
    std::vector<QPointer<QWidget>> m_closes;
    std::vector<QPointer<QSocketNotifier>> m_notifiers;
};

// The one worker thread the waits hand their calls to (only one wait runs at a time). It is
// never ended: a call still running at exit must not hold the program's end up.
class CallWorker {
public:
    CallWorker() {
        std::thread([this] { Serve(); }).detach();
    }

    void Start(const std::function<void()>& call, QAbstractEventDispatcher* wake) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_call = &call;
        m_wake = wake;
        m_done = false;
        m_failure = nullptr;
        m_changed.notify_all();
    }
    // Whether the call has returned, waiting up to the time for it.
    bool WaitDone(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, limit, [this] { return m_done; });
    }
    std::exception_ptr TakeFailure() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_failure, nullptr);
    }

private:
    void Serve() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_call != nullptr; });
            const std::function<void()>* call = std::exchange(m_call, nullptr);
            lock.unlock();
            std::exception_ptr failure;
            try {
                (*call)();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            m_failure = failure;
            m_done = true;
            m_changed.notify_all();
            // The GUI thread may be asleep in its dispatcher.
            if (m_wake != nullptr) m_wake->wakeUp();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<void()>* m_call = nullptr;
    QAbstractEventDispatcher* m_wake = nullptr;
    bool m_done = true;
    std::exception_ptr m_failure;
};

CallWorker& TheCallWorker() {
    static CallWorker* worker = new CallWorker();  // never deleted, see above
    return *worker;
}

}  // namespace

bool detail::QueueProgramCall(QObject* context, std::function<void()> call) {
    QPointer<QObject> guard(context);
    return QMetaObject::invokeMethod(
        context,
        [guard, call = std::move(call)]() mutable {
            const WaitState& state = TheWaitState();
            // Behind the held calls too, so that nothing overtakes them.
            if (state.waiting || !state.held.empty()) {
                HoldCall(guard.data(), std::move(call));
                return;
            }
            call();
        },
        Qt::QueuedConnection);
}

bool IsPaintingWaitActive() { return OnWaitingThread() && TheWaitState().waiting; }

bool RunWhilePainting(const std::function<void()>& call) {
    if (!OnWaitingThread()) {
        call();
        return true;
    }
    WaitState& state = TheWaitState();
    if (state.waiting) return false;
    QCoreApplication* app = QCoreApplication::instance();
    state.waiting = true;
    CallWorker& worker = TheCallWorker();
    worker.Start(call, QAbstractEventDispatcher::instance(app->thread()));
    // Most statements are done at once: the window is held no longer than a paint would take.
    std::optional<HoldBackFilter> filter;
    if (!worker.WaitDone(std::chrono::milliseconds(20))) {
        filter.emplace();
        app->installEventFilter(&*filter);
        constexpr QEventLoop::ProcessEventsFlags kFlags = QEventLoop::ExcludeUserInputEvents |
                                                          QEventLoop::ExcludeSocketNotifiers |
                                                          QEventLoop::X11ExcludeTimers | QEventLoop::WaitForMoreEvents;
        while (!worker.WaitDone(std::chrono::milliseconds(0))) QCoreApplication::processEvents(kFlags);
        app->removeEventFilter(&*filter);
    }
    state.waiting = false;
    if (filter) filter->Release();
    QueueHeldCalls();
    if (std::exception_ptr failure = worker.TakeFailure()) std::rethrow_exception(failure);
    return true;
}

}  // namespace platform
