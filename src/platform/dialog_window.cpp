// The form dialog's top-level window over a Qt widget: its frame hints, show states, the close
// box and moves as virtual handlers, the keys inside it filtered before they reach a widget, and
// our own record of the dialogs' stacking order (the windowing system gives none to read back).
// Not here: the form, the view or the modal common dialogs.
#include "platform/dialog_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/key_codes.h"
#include "platform/qt_text.h"
#include "platform/window.h"

namespace platform {

namespace detail {
QWidget* ClientWidgetOf(Window& window);  // window.cpp
}  // namespace detail

namespace {

template <typename F>
void Guarded(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

// Bottom first; the UI thread only.
std::vector<DialogWindow*>& Stack() {
    static std::vector<DialogWindow*> stack;
    return stack;
}

void MoveToTop(DialogWindow* window) {
    auto& stack = Stack();
    stack.erase(std::remove(stack.begin(), stack.end(), window), stack.end());
    stack.push_back(window);
}

void RemoveFromStack(DialogWindow* window) {
    auto& stack = Stack();
    stack.erase(std::remove(stack.begin(), stack.end(), window), stack.end());
}

}  // namespace

struct DialogWindowDispatch {
    static void Close(DialogWindow& w) { w.OnCloseRequest(); }
    static void Moved(DialogWindow& w) { w.OnMoved(); }
    static bool Key(DialogWindow& w, bool down, uint32_t key) { return w.OnPreTranslateKey(down, key); }
    static void Destroyed(DialogWindow& w) { w.OnDestroyed(); }
    static void FinalRelease(DialogWindow& w) { w.OnFinalRelease(); }
};

namespace {

class DialogWidget : public QWidget {
public:
    DialogWidget(QWidget* parent, DialogWindow* owner) : QWidget(parent, Qt::Window), m_owner(owner) {}
    DialogWindow* m_owner;
    bool m_closeEnabled = true;

protected:
    void closeEvent(QCloseEvent* e) override {
        // The window goes only when the dialog destroys it.
        e->ignore();
        if (m_owner != nullptr && m_closeEnabled) Guarded([&] { DialogWindowDispatch::Close(*m_owner); });
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (m_owner != nullptr) Guarded([&] { DialogWindowDispatch::Moved(*m_owner); });
    }
};

// Keys reach the dialog before the focused widget inside it.
class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* dialog, DialogWindow* owner) : m_dialog(dialog), m_owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || m_dialog.isNull() || widget->window() != m_dialog.data()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::ShortcutOverride) return false;
        if (type == QEvent::KeyRelease && key->isAutoRepeat()) return false;
        const int32_t code = VirtualKeyFromQtKey(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0);
        if (code == 0) return false;
        bool consumed = false;
        Guarded([&] {
            consumed = DialogWindowDispatch::Key(*m_owner, type == QEvent::KeyPress, static_cast<uint32_t>(code));
        });
        return consumed;
    }

private:
    QPointer<QWidget> m_dialog;
    DialogWindow* m_owner;
};

bool OnGuiThread() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace

struct DialogWindow::Native {
    QPointer<DialogWidget> widget;
    QPointer<QWidget> client;
    KeyFilter* filter = nullptr;
    DialogStyle style;
    // Cleared when the object goes, so a pending final release finds nothing.
    std::shared_ptr<DialogWindow*> self;
};

DialogWindow::DialogWindow() : m_native(std::make_unique<Native>()) {
    m_native->self = std::make_shared<DialogWindow*>(this);
}

DialogWindow::~DialogWindow() {
    *m_native->self = nullptr;
    if (IsWindow()) {
        // No handler of a half-destroyed object may run.
        m_native->widget->m_owner = nullptr;
        Destroy();
    }
    RemoveFromStack(this);
}

bool DialogWindow::Create(Window* owner, Window& client, const String& title) {
    if (IsWindow() || !OnGuiThread()) return false;
    QWidget* clientWidget = detail::ClientWidgetOf(client);
    QWidget* outer = clientWidget != nullptr ? clientWidget->parentWidget() : nullptr;
    if (outer == nullptr) return false;
    QWidget* ownerWidget = nullptr;
    if (owner != nullptr) {
        if (QWidget* w = detail::ClientWidgetOf(*owner)) ownerWidget = w->window();
    }
    auto* widget = new DialogWidget(ownerWidget, this);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    outer->setParent(widget);
    layout->addWidget(outer);
    outer->show();
    widget->setWindowTitle(detail::ToQString(title.view()));
    m_native->widget = widget;
    m_native->client = outer;
    m_native->filter = new KeyFilter(widget, this);
    m_native->filter->setParent(widget);
    qApp->installEventFilter(m_native->filter);
    SetStyle(m_native->style);
    return true;
}

void DialogWindow::Destroy() {
    if (!IsWindow()) return;
    if (m_native->widget->m_owner != nullptr) Guarded([&] { DialogWindowDispatch::Destroyed(*this); });
    if (!IsWindow()) return;  // the handler destroyed it already
    DialogWidget* widget = m_native->widget.data();
    m_native->widget = nullptr;
    widget->m_owner = nullptr;
    qApp->removeEventFilter(m_native->filter);
    m_native->filter = nullptr;
    // The client Window keeps its own native window.
    if (QWidget* client = m_native->client.data()) {
        client->hide();
        client->setParent(nullptr);
    }
    m_native->client = nullptr;
    widget->hide();
    widget->deleteLater();
    RemoveFromStack(this);
    std::shared_ptr<DialogWindow*> self = m_native->self;
    QTimer::singleShot(0, qApp, [self] {
        if (*self != nullptr) Guarded([&] { DialogWindowDispatch::FinalRelease(**self); });
    });
}

bool DialogWindow::IsWindow() const { return !m_native->widget.isNull(); }

String DialogWindow::GetTitle() const {
    return IsWindow() ? detail::FromQString(m_native->widget->windowTitle()) : String();
}

void DialogWindow::SetTitle(const String& title) {
    if (IsWindow()) m_native->widget->setWindowTitle(detail::ToQString(title.view()));
}

void DialogWindow::SetStyle(const DialogStyle& style) {
    m_native->style = style;
    if (!IsWindow()) return;
    QWidget* w = m_native->widget.data();
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (!style.dialogFrame) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        if (style.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
        if (style.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
    }
    const bool visible = w->isVisible();
    if (w->windowFlags() != flags) w->setWindowFlags(flags);
    if (style.resizable) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        w->setFixedSize(w->size());
    }
    if (visible && !w->isVisible()) w->show();
}

DialogStyle DialogWindow::GetStyle() const { return m_native->style; }

void DialogWindow::EnableClose(bool enable) {
    if (IsWindow()) m_native->widget->m_closeEnabled = enable;
}

bool DialogWindow::IsCloseEnabled() const { return IsWindow() ? m_native->widget->m_closeEnabled : true; }

void DialogWindow::Show(int32_t showCode) {
    if (!IsWindow()) return;
    QWidget* w = m_native->widget.data();
    switch (showCode) {
        case kHide:
            w->hide();
            return;
        case kShowMinimized:
            w->showMinimized();
            break;
        case kShowMaximized:
            w->showMaximized();
            break;
        case kShow:
            w->show();
            break;
        default:
            w->showNormal();
            break;
    }
    MoveToTop(this);
    // A dialog shown to be answered takes the keyboard at once, not only after a click into it.
    if (showCode != kShowMinimized && showCode != kShowNoActivate) w->activateWindow();
}

bool DialogWindow::IsVisible() const { return IsWindow() && m_native->widget->isVisible(); }
bool DialogWindow::IsMinimized() const { return IsWindow() && m_native->widget->isMinimized(); }
bool DialogWindow::IsMaximized() const { return IsWindow() && m_native->widget->isMaximized(); }

void DialogWindow::Enable(bool enable) {
    if (IsWindow()) m_native->widget->setEnabled(enable);
}

bool DialogWindow::IsEnabled() const { return IsWindow() ? m_native->widget->isEnabled() : true; }

bool DialogWindow::BringToTop() {
    if (!IsWindow()) return false;
    m_native->widget->raise();
    MoveToTop(this);
    return true;
}

int32_t DialogWindow::CountDialogsAbove() const {
    if (!IsWindow()) return -1;
    const auto& stack = Stack();
    const auto it = std::find(stack.begin(), stack.end(), this);
    // A window never shown stands below every shown one.
    if (it == stack.end()) return static_cast<int32_t>(stack.size());
    return static_cast<int32_t>(stack.end() - it - 1);
}

void DialogWindow::FocusClient() {
    if (!IsWindow() || m_native->client.isNull()) return;
    QWidget* client = m_native->client.data();
    QWidget* target = client->focusProxy() != nullptr ? client->focusProxy() : client;
    // The focusable widget is the client area inside the outer widget.
    for (QWidget* child : client->findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus) {
            target = child;
            break;
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

Rect DialogWindow::GetWindowRect() const {
    if (!IsWindow()) return Rect{};
    const QRect r = m_native->widget->frameGeometry();
    return Rect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

Size DialogWindow::GetClientSize() const {
    if (!IsWindow()) return Size{0, 0};
    return Size{m_native->widget->width(), m_native->widget->height()};
}

void DialogWindow::Place(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!IsWindow()) return;
    QWidget* w = m_native->widget.data();
    if (m_native->style.resizable)
        w->resize(std::max(1, width), std::max(1, height));
    else
        w->setFixedSize(std::max(1, width), std::max(1, height));
    w->move(x, y);
}

bool DialogWindow::RequestClose() {
    if (!IsWindow()) return false;
    m_native->widget->close();
    return true;
}

}  // namespace platform
