// The one current clipboard, and the desktop's clipboard over the GUI application's. Only
// Unicode text is carried; the desktop clipboard is touched on the GUI thread only.
#include "platform/clipboard.h"
#include "platform/qt_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <QThread>

#include <atomic>

namespace platform {

namespace {
std::atomic<Clipboard*> g_clipboard{nullptr};

// The GUI application's clipboard; null without the application object or off its thread.
QClipboard* UsableQtClipboard() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr || QThread::currentThread() != app->thread()) return nullptr;
    return QGuiApplication::clipboard();
}

class DesktopClipboard final : public Clipboard {
public:
    bool SetText(uint32_t format, const String& text) override {
        if (format != kClipboardUnicodeText) return false;
        QClipboard* clipboard = UsableQtClipboard();
        if (clipboard == nullptr) return false;
        clipboard->setText(detail::ToQString(text.view()));
        return true;
    }

    bool GetText(uint32_t format, String& text) override {
        if (format != kClipboardUnicodeText) return false;
        QClipboard* clipboard = UsableQtClipboard();
        if (clipboard == nullptr) return false;
        const QMimeData* data = clipboard->mimeData();
        if (data == nullptr || !data->hasText()) return false;
        text = detail::FromQString(data->text());
        return true;
    }
};

}  // namespace

Clipboard* GetClipboard() { return g_clipboard.load(std::memory_order_acquire); }

Clipboard* SetClipboard(Clipboard* clipboard) { return g_clipboard.exchange(clipboard, std::memory_order_acq_rel); }

Clipboard& GetDesktopClipboard() {
    // Holds no Qt state, so it is safe as a function-local static.
    static DesktopClipboard desktop;
    return desktop;
}

}  // namespace platform
