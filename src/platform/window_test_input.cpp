// Synthetic input for tests: Qt events sent straight to the client widget of a window, with the
// pointer placed first where the event needs it, and a timer that closes the next modal dialog.
// The client area as the toolkit last showed it. Not for the program itself.
#include "platform/window_test_input.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <cstring>

#include "platform/key_codes.h"
#include "platform/qt_text.h"
#include "platform/window.h"

namespace platform::detail {
QWidget* ClientWidgetOf(Window& window);
}

namespace platform::test {

namespace {

Qt::KeyboardModifiers ToQt(uint32_t modifiers) {
    Qt::KeyboardModifiers result;
    if (modifiers & mods::kShift) result |= Qt::ShiftModifier;
    if (modifiers & mods::kControl) result |= Qt::ControlModifier;
    if (modifiers & mods::kAlt) result |= Qt::AltModifier;
    return result;
}

Qt::MouseButton ToQt(Button button) {
    switch (button) {
        case Button::Right:
            return Qt::RightButton;
        case Button::Middle:
            return Qt::MiddleButton;
        default:
            return Qt::LeftButton;
    }
}

Qt::MouseButtons HeldFromMk(uint32_t held) {
    Qt::MouseButtons buttons;
    if (held & 0x01) buttons |= Qt::LeftButton;
    if (held & 0x02) buttons |= Qt::RightButton;
    if (held & 0x10) buttons |= Qt::MiddleButton;
    return buttons;
}

QPointF Global(QWidget* widget, Point at) { return QPointF(widget->mapToGlobal(QPoint(at.x, at.y))); }

bool SendKey(Window& window, QEvent::Type type, int32_t virtualKey, char16_t typed, uint32_t modifiers,
             bool autoRepeat) {
    QWidget* widget = detail::ClientWidgetOf(window);
    if (widget == nullptr) return false;
    const QtKey key = QtKeyFromVirtualKey(virtualKey);
    if (key.key == 0) return false;
    Qt::KeyboardModifiers qmods = ToQt(modifiers);
    if (key.keypad) qmods |= Qt::KeypadModifier;
    const QString text = typed != 0 ? QString(QChar(typed)) : QString();
    QKeyEvent event(type, key.key, qmods, text, autoRepeat);
    QCoreApplication::sendEvent(widget, &event);
    return true;
}

}  // namespace

bool SendKeyDown(Window& window, int32_t virtualKey, char16_t typed, uint32_t modifiers, bool autoRepeat) {
    return SendKey(window, QEvent::KeyPress, virtualKey, typed, modifiers, autoRepeat);
}

bool SendKeyUp(Window& window, int32_t virtualKey, uint32_t modifiers) {
    return SendKey(window, QEvent::KeyRelease, virtualKey, 0, modifiers, false);
}

bool SendMouseButton(Window& window, Button button, Press press, Point at, uint32_t modifiers) {
    QWidget* widget = detail::ClientWidgetOf(window);
    if (widget == nullptr) return false;
    const Qt::MouseButton b = ToQt(button);
    const QEvent::Type type = press == Press::Down ? QEvent::MouseButtonPress
                              : press == Press::Up ? QEvent::MouseButtonRelease
                                                   : QEvent::MouseButtonDblClick;
    const Qt::MouseButtons held = press == Press::Up ? Qt::MouseButtons() : Qt::MouseButtons(b);
    QMouseEvent event(type, QPointF(at.x, at.y), Global(widget, at), b, held, ToQt(modifiers));
    QCoreApplication::sendEvent(widget, &event);
    return true;
}

bool SendMouseMove(Window& window, Point at, uint32_t heldMkButtons) {
    QWidget* widget = detail::ClientWidgetOf(window);
    if (widget == nullptr) return false;
    QMouseEvent event(QEvent::MouseMove, QPointF(at.x, at.y), Global(widget, at), Qt::NoButton,
                      HeldFromMk(heldMkButtons), Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
    return true;
}

bool SendWheel(Window& window, Point at, int32_t delta, uint32_t modifiers) {
    QWidget* widget = detail::ClientWidgetOf(window);
    if (widget == nullptr) return false;
    QWheelEvent event(QPointF(at.x, at.y), Global(widget, at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      ToQt(modifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
    return true;
}

bool SendLeave(Window& window, Point cursorAt) {
    QWidget* widget = detail::ClientWidgetOf(window);
    if (widget == nullptr) return false;
    QCursor::setPos(widget->mapToGlobal(QPoint(cursorAt.x, cursorAt.y)));
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
    return true;
}

bool SendFocus(Window& window, bool gained) {
    QWidget* widget = detail::ClientWidgetOf(window);
    if (widget == nullptr) return false;
    QFocusEvent event(gained ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(widget, &event);
    return true;
}

bool QueueCloseRequest(Window& window) {
    QWidget* widget = detail::ClientWidgetOf(window);
    if (widget == nullptr) return false;
    QCoreApplication::postEvent(widget->window(), new QCloseEvent());
    return true;
}

void ProcessEvents() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

Image ShownClientPicture(Window& window) {
    QWidget* client = detail::ClientWidgetOf(window);
    if (client == nullptr || !client->isVisible() || client->width() < 1 || client->height() < 1) return Image(0, 0);
    QBackingStore* store = client->window()->backingStore();
    QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image) return Image(0, 0);
    const QPoint at = client->mapTo(client->window(), QPoint(0, 0));
    const QImage part =
        static_cast<const QImage*>(device)->copy(QRect(at, client->size())).convertToFormat(QImage::Format_RGB32);
    Image image(part.width(), part.height());
    if (image.IsNull()) return image;
    for (int y = 0; y < part.height(); ++y) {
        std::memcpy(image.GetBits() + static_cast<size_t>(y) * static_cast<size_t>(image.GetStride()),
                    part.constScanLine(y), static_cast<size_t>(part.width()) * 4);
    }
    return image;
}

namespace {
std::vector<ClosedModalDialog> g_closedDialogs;
using detail::FromQString;
}  // namespace

void CloseNextModalDialog(bool accept, const String& typedName) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    const QString qname = detail::ToQString(typedName.view());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, accept, qname]() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        ClosedModalDialog seen;
        seen.title = FromQString(dialog->windowTitle());
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            seen.text = FromQString(box->text());
            seen.errorIcon = box->icon() == QMessageBox::Critical;
        }
        if (auto* files = qobject_cast<QFileDialog*>(dialog); files != nullptr && !qname.isEmpty()) {
            files->selectFile(qname);
        }
        g_closedDialogs.push_back(seen);
        if (accept) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    timer->start();
}

std::vector<ClosedModalDialog> TakeClosedModalDialogs() {
    std::vector<ClosedModalDialog> taken;
    taken.swap(g_closedDialogs);
    return taken;
}

}  // namespace platform::test
