// The notification-area icon over Qt's system tray icon; the desktop's context and double-click
// activations become the listener's right-button-down and left double click with the pointer's
// position, as the notification area itself gives no point.
#include "platform/tray_icon.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "platform/qt_text.h"
#include "platform/tray_icon_test_input.h"
#include "platform/window.h"

namespace platform {

struct TrayIcon::Native {
    std::unique_ptr<QSystemTrayIcon> icon;
    Listener* listener = nullptr;
    bool added = false;

    void OnActivated(QSystemTrayIcon::ActivationReason reason) {
        if (listener == nullptr) return;
        uint32_t flags = 0;
        const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
        if (modifiers & Qt::ShiftModifier) flags |= mk::kShift;
        if (modifiers & Qt::ControlModifier) flags |= mk::kControl;
        const QPoint cursor = QCursor::pos();
        const Point at{cursor.x(), cursor.y()};
        if (reason == QSystemTrayIcon::Context) {
            listener->OnTrayRightButtonDown(flags | mk::kRButton, at);
        } else if (reason == QSystemTrayIcon::DoubleClick) {
            listener->OnTrayLeftDoubleClick(flags | mk::kLButton, at);
        }
    }
};

struct TrayIconAccess {
    static QSystemTrayIcon* Get(TrayIcon& icon) { return icon.m_native->icon.get(); }
};

TrayIcon::TrayIcon() : m_native(std::make_unique<Native>()) {
    if (!WidgetSession::IsActive()) return;
    m_native->icon = std::make_unique<QSystemTrayIcon>();
    Native* native = m_native.get();
    QObject::connect(m_native->icon.get(), &QSystemTrayIcon::activated,
                     [native](QSystemTrayIcon::ActivationReason reason) { native->OnActivated(reason); });
}

TrayIcon::~TrayIcon() {
    if (m_native->icon && m_native->added) m_native->icon->hide();
}

bool TrayIcon::IsValid() const { return m_native->icon != nullptr; }

bool TrayIcon::IsAreaAvailable() { return WidgetSession::IsActive() && QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayIcon::SetListener(Listener* listener) { m_native->listener = listener; }

bool TrayIcon::SetImage(std::span<const unsigned char> encoded) {
    if (!m_native->icon || encoded.empty()) return false;
    QPixmap pixmap;
    if (!pixmap.loadFromData(encoded.data(), static_cast<uint>(encoded.size()))) return false;
    m_native->icon->setIcon(QIcon(pixmap));
    return true;
}

void TrayIcon::SetToolTip(const String& text) {
    if (m_native->icon) m_native->icon->setToolTip(detail::ToQString(text));
}

String TrayIcon::GetToolTip() const {
    return m_native->icon ? detail::FromQString(m_native->icon->toolTip()) : String();
}

bool TrayIcon::Add() {
    if (!m_native->icon) return false;
    m_native->icon->show();
    m_native->added = true;
    // Without an image the desktop shows nothing, so that is a failure too.
    return !m_native->icon->icon().isNull() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::Remove() {
    if (!m_native->icon || !m_native->added) return false;
    m_native->icon->hide();
    m_native->added = false;
    return true;
}

bool TrayIcon::IsAdded() const { return m_native->added; }

namespace test {

bool SendTrayClick(TrayIcon& icon, TrayClick click) {
    QSystemTrayIcon* native = TrayIconAccess::Get(icon);
    if (native == nullptr) return false;
    QSystemTrayIcon::ActivationReason reason = QSystemTrayIcon::Trigger;
    switch (click) {
        case TrayClick::Context:
            reason = QSystemTrayIcon::Context;
            break;
        case TrayClick::DoubleClick:
            reason = QSystemTrayIcon::DoubleClick;
            break;
        case TrayClick::Trigger:
            reason = QSystemTrayIcon::Trigger;
            break;
        case TrayClick::Middle:
            reason = QSystemTrayIcon::MiddleClick;
            break;
    }
    Q_EMIT native->activated(reason);
    return true;
}

}  // namespace test

}  // namespace platform
