// The notification-area icon over Qt's system tray icon; the desktop's context and double-click
// activations become the listener's right-button-down and left double click with the pointer's
// position, as the notification area itself gives no point.
#include "platform/tray_icon.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <cstring>
#include <string_view>

#include "platform/qt_text.h"
#include "platform/tray_icon_test_input.h"
#include "platform/window.h"

namespace platform {

struct TrayIcon::Native {
    // The toolkit's icon is made when first added: making it asks the desktop's session bus for
    // a notification area, a wait that a start-up without the icon should not have.
    std::unique_ptr<QSystemTrayIcon> icon;
    bool valid = false;  // a widget application object was there when the icon was made
    QIcon image;
    QString tip;
    Listener* listener = nullptr;
    bool added = false;

    QSystemTrayIcon& Made() {
        if (!icon) {
            icon = std::make_unique<QSystemTrayIcon>();
            QObject::connect(icon.get(), &QSystemTrayIcon::activated,
                             [this](QSystemTrayIcon::ActivationReason reason) { OnActivated(reason); });
            icon->setIcon(image);
            icon->setToolTip(tip);
        }
        return *icon;
    }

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

namespace {

// The format an encoded picture's first bytes name, or null for the readers to find out. Named,
// the picture is read by that format's reader alone; unnamed, the toolkit loads every reader
// plugin it has to ask each of them.
const char* FormatOfSignature(std::span<const unsigned char> encoded) {
    struct Signature {
        std::string_view bytes;
        const char* format;
    };
    static constexpr Signature kSignatures[] = {{std::string_view("\x89PNG\r\n\x1a\n", 8), "PNG"},
                                                {std::string_view("\xff\xd8\xff", 3), "JPG"},
                                                {std::string_view("GIF8", 4), "GIF"},
                                                {std::string_view("BM", 2), "BMP"},
                                                {std::string_view("\0\0\1\0", 4), "ICO"}};
    for (const Signature& signature : kSignatures) {
        if (encoded.size() >= signature.bytes.size() &&
            std::memcmp(encoded.data(), signature.bytes.data(), signature.bytes.size()) == 0)
            return signature.format;
    }
    return nullptr;
}

}  // namespace

struct TrayIconAccess {
    static QSystemTrayIcon* Get(TrayIcon& icon) { return icon.m_native->valid ? &icon.m_native->Made() : nullptr; }
    static QSystemTrayIcon* IfMade(TrayIcon& icon) { return icon.m_native->icon.get(); }
};

TrayIcon::TrayIcon() : m_native(std::make_unique<Native>()) { m_native->valid = WidgetSession::IsActive(); }

TrayIcon::~TrayIcon() {
    if (m_native->icon && m_native->added) m_native->icon->hide();
}

bool TrayIcon::IsValid() const { return m_native->valid; }

bool TrayIcon::IsAreaAvailable() { return WidgetSession::IsActive() && QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayIcon::SetListener(Listener* listener) { m_native->listener = listener; }

bool TrayIcon::SetImage(std::span<const unsigned char> encoded) {
    if (!m_native->valid || encoded.empty()) return false;
    QPixmap pixmap;
    if (!pixmap.loadFromData(encoded.data(), static_cast<uint>(encoded.size()), FormatOfSignature(encoded)))
        return false;
    m_native->image = QIcon(pixmap);
    if (m_native->icon) m_native->icon->setIcon(m_native->image);
    return true;
}

void TrayIcon::SetToolTip(const String& text) {
    if (!m_native->valid) return;
    m_native->tip = detail::ToQString(text);
    if (m_native->icon) m_native->icon->setToolTip(m_native->tip);
}

String TrayIcon::GetToolTip() const { return m_native->valid ? detail::FromQString(m_native->tip) : String(); }

bool TrayIcon::Add() {
    if (!m_native->valid) return false;
    m_native->Made().show();
    m_native->added = true;
    // Without an image the desktop shows nothing, so that is a failure too.
    return !m_native->image.isNull() && QSystemTrayIcon::isSystemTrayAvailable();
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

TrayIconState GetTrayIconState(TrayIcon& icon) {
    TrayIconState state;
    if (QSystemTrayIcon* native = TrayIconAccess::IfMade(icon)) {
        state.made = true;
        state.hasImage = !native->icon().isNull();
        state.visible = native->isVisible();
        state.tip = detail::FromQString(native->toolTip());
    }
    return state;
}

}  // namespace test

}  // namespace platform
