// The nested event loop over QEventLoop.
#include "platform/nested_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace platform {

struct NestedLoop::Native {
    QEventLoop* loop = nullptr;  // while Run runs
    bool quit = false;
};

NestedLoop::NestedLoop() : m_native(std::make_unique<Native>()) {}

NestedLoop::~NestedLoop() = default;

void NestedLoop::Run() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return;
    if (m_native->quit) return;
    QEventLoop loop;
    m_native->loop = &loop;
    loop.exec();
    m_native->loop = nullptr;
}

void NestedLoop::Quit() {
    m_native->quit = true;
    if (m_native->loop) m_native->loop->quit();
}

}  // namespace platform
