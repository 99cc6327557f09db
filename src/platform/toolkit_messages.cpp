// The toolkit's message handler: each report becomes "category: text" lines for the sink.
#include "platform/toolkit_messages.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <deque>
#include <mutex>

#include "platform/qt_text.h"

namespace platform {
namespace {

// Enough for the start-up reports; a toolkit that keeps talking without a sink loses its oldest.
constexpr size_t kKeptLines = 200;

struct Capture {
    std::mutex lock;
    ToolkitMessageSink sink;
    std::deque<String> kept;
};

Capture& State() {
    static Capture* capture = new Capture();  // outlives the toolkit's last report at exit
    return *capture;
}

void Deliver(const String& line) {
    Capture& capture = State();
    std::unique_lock<std::mutex> hold(capture.lock);
    if (!capture.sink) {
        if (capture.kept.size() == kKeptLines) capture.kept.pop_front();
        capture.kept.push_back(line);
        return;
    }
    const ToolkitMessageSink sink = capture.sink;
    hold.unlock();
    sink(line);
}

void Handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
    const QString prefix = context.category != nullptr && qstrcmp(context.category, "default") != 0
                               ? QString::fromUtf8(context.category) + ": "
                               : QString();
    // A report of several lines (the engine's settings dump) becomes one trace line per line.
    for (const QString& part : (prefix + message).split(u'\n', Qt::SkipEmptyParts)) {
        if (part.trimmed().isEmpty()) continue;
        Deliver(detail::FromQString(part));
    }
}

}  // namespace

void CaptureToolkitMessages() { qInstallMessageHandler(&Handle); }

void SetToolkitMessageSink(ToolkitMessageSink sink) {
    Capture& capture = State();
    std::deque<String> kept;
    {
        std::lock_guard<std::mutex> hold(capture.lock);
        capture.sink = sink;
        if (sink) kept.swap(capture.kept);
    }
    for (const String& line : kept) sink(line);
}

}  // namespace platform
