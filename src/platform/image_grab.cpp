// Reading windows and the desktop from the display system through Qt's screen grab, which can
// read any window only on X11; on the other platforms it is refused here rather than left to
// give an empty or partial picture. Not here: our own windows, which draw themselves.
#include "platform/image_grab.h"

#include <QGuiApplication>
#include <QImage>
#include <QLatin1String>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <cstring>

namespace platform {

namespace {

Image ToImage(const QImage& source) {
    if (source.isNull()) return Image(0, 0);
    const QImage opaque = source.convertToFormat(QImage::Format_RGB32);
    Image image(opaque.width(), opaque.height());
    if (image.IsNull()) return image;
    const size_t rowBytes = static_cast<size_t>(opaque.width()) * 4;
    for (int y = 0; y < opaque.height(); ++y) {
        std::memcpy(image.GetBits() + static_cast<size_t>(y) * static_cast<size_t>(image.GetStride()),
                    opaque.constScanLine(y), rowBytes);
    }
    return image;
}

}  // namespace

bool CanGrabScreen() {
    if (!GuiSession::IsActive()) return false;
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

Image GrabNativeWindow(uintptr_t nativeId) {
    if (!CanGrabScreen()) return Image(0, 0);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return Image(0, 0);
    return ToImage(screen->grabWindow(static_cast<WId>(nativeId)).toImage());
}

Image GrabForegroundWindow() {
    if (!CanGrabScreen()) return Image(0, 0);
    const QWindow* focus = QGuiApplication::focusWindow();
    return GrabNativeWindow(focus != nullptr ? static_cast<uintptr_t>(focus->winId()) : 0);
}

bool ScreenWindow::IsVisible() const { return CanGrabScreen(); }

Image ScreenWindow::Grab(bool /*wholeWindow*/) { return GrabNativeWindow(m_nativeId); }

}  // namespace platform
