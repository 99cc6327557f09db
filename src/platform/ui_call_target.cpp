// UiCallTarget over queued Qt invocations on a context object that lives on the GUI thread.
// Deleting the context object makes Qt discard the invocations still queued for it; a waiting
// sender learns of that through the shared core's open flag.
#include "platform/ui_call_target.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/program_calls_qt.h"

namespace platform {

struct UiCallTarget::Core {
    std::atomic<bool> open{false};
    std::thread::id owner;
    // Lives on the owner thread; queueing onto it and clearing it hold the mutex, so a poster on
    // another thread never queues onto an object Close has deleted.
    std::mutex mutex;
    QObject* context = nullptr;

    bool Queue(std::function<void()> invocation) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!context) return false;
        return detail::QueueProgramCall(context, std::move(invocation));
    }
};

namespace {

// One handed-over call, shared between the sender and the queued invocation.
struct SendState {
    enum class Phase { Queued, Running, Done, Cancelled };
    std::mutex mutex;
    std::condition_variable changed;
    Phase phase = Phase::Queued;
};

bool OnApplicationThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace

UiCallTarget::UiCallTarget() : m_core(std::make_shared<Core>()) {}

UiCallTarget::~UiCallTarget() { Close(); }

bool UiCallTarget::Open() {
    if (m_core->open.load() || !OnApplicationThread()) return false;
    m_core->owner = std::this_thread::get_id();
    {
        std::lock_guard<std::mutex> lock(m_core->mutex);
        m_core->context = new QObject();
    }
    m_core->open.store(true);
    return true;
}

void UiCallTarget::Close() {
    if (!m_core->open.exchange(false)) return;
    QObject* context = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_core->mutex);
        context = m_core->context;
        m_core->context = nullptr;
    }
    if (!context) return;
    if (std::this_thread::get_id() == m_core->owner)
        delete context;  // removes the invocations still queued for it
    else
        context->deleteLater();
}

bool UiCallTarget::IsOpen() const { return m_core->open.load(); }

bool UiCallTarget::Post(std::function<void()> call) {
    if (!m_core->open.load() || !call) return false;
    std::shared_ptr<Core> core = m_core;
    return core->Queue([core, call = std::move(call)]() {
        if (core->open.load()) call();
    });
}

bool UiCallTarget::Send(std::function<void()> call, const std::function<bool()>& giveUp) {
    if (!m_core->open.load() || !call) return false;
    if (std::this_thread::get_id() == m_core->owner) {
        call();
        return true;
    }
    std::shared_ptr<Core> core = m_core;
    auto state = std::make_shared<SendState>();
    const bool queued = core->Queue([core, state, call = std::move(call)]() {
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->phase != SendState::Phase::Queued) return;
            state->phase = SendState::Phase::Running;
        }
        if (core->open.load()) call();
        std::lock_guard<std::mutex> lock(state->mutex);
        state->phase = SendState::Phase::Done;
        state->changed.notify_all();
    });
    if (!queued) return false;
    std::unique_lock<std::mutex> lock(state->mutex);
    for (;;) {
        state->changed.wait_for(lock, std::chrono::milliseconds(10),
                                [&] { return state->phase == SendState::Phase::Done; });
        if (state->phase == SendState::Phase::Done) return true;
        if (state->phase == SendState::Phase::Queued && (!core->open.load() || (giveUp && giveUp()))) {
            state->phase = SendState::Phase::Cancelled;
            return false;
        }
    }
}

bool ProcessUiCalls(const std::function<bool()>& done, int maxMs) {
    if (!OnApplicationThread()) return false;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (done && done()) return true;
        if (timer.elapsed() >= maxMs) return false;
        QThread::msleep(1);
    }
}

}  // namespace platform
