// The repeating timer over the toolkit's timer on the application thread. The callback is
// copied before it runs, so a callback may stop or restart its own timer.
#include "platform/interval_timer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace platform {

namespace {
// The timer whose callback runs now on this thread: the one Stop must not delete at once.
thread_local QTimer* t_firing = nullptr;
}  // namespace

struct IntervalTimer::Impl {
    std::unique_ptr<QTimer> timer;
    Callback callback;
};

IntervalTimer::IntervalTimer() : m_impl(std::make_unique<Impl>()) {}

IntervalTimer::~IntervalTimer() { Stop(); }

bool IntervalTimer::Start(uint32_t intervalMs, Callback callback) {
    Stop();
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread() || intervalMs == 0 || !callback) return false;
    m_impl->callback = std::move(callback);
    m_impl->timer = std::make_unique<QTimer>();
    Impl* impl = m_impl.get();
    QTimer* timer = impl->timer.get();
    QObject::connect(timer, &QTimer::timeout, [impl, timer] {
        const Callback call = impl->callback;
        if (!call) return;
        // Nothing of impl is touched after the call: the callback may destroy this timer object.
        QTimer* const outer = t_firing;
        t_firing = timer;
        call();
        t_firing = outer;
    });
    m_impl->timer->start(static_cast<int>(intervalMs));
    return true;
}

void IntervalTimer::Stop() {
    if (!m_impl->timer) return;
    m_impl->timer->stop();
    // A stop from inside the callback must not delete the timer that is emitting; any other stop
    // deletes it now (a later deletion needs an event loop that may never run again).
    if (m_impl->timer.get() == t_firing)
        m_impl->timer.release()->deleteLater();
    else
        m_impl->timer.reset();
    m_impl->callback = nullptr;
}

bool IntervalTimer::IsRunning() const { return m_impl->timer && m_impl->timer->isActive(); }

}  // namespace platform
