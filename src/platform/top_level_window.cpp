// The top-level window around a Window through the widget that holds its client area.
#include "platform/top_level_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/window.h"

namespace platform {

namespace detail {
QWidget* ClientWidgetOf(Window& window);  // window.cpp
}  // namespace detail

namespace {

QWidget* TopLevelOf(Window& window) {
    QWidget* client = detail::ClientWidgetOf(window);
    return client != nullptr ? client->window() : nullptr;
}

Rect ToRect(const QRect& r) { return Rect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

Rect DesktopRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return Rect{};
    const QSize size = screen->size();
    return Rect{0, 0, size.width(), size.height()};
}

}  // namespace

Rect GetTopLevelOuterRect(Window& window) {
    QWidget* top = TopLevelOf(window);
    return top != nullptr ? ToRect(top->frameGeometry()) : Rect{};
}

Rect GetTopLevelOwnerOuterRect(Window& window) {
    QWidget* top = TopLevelOf(window);
    if (top == nullptr) return Rect{};
    QWidget* owner = top->parentWidget();
    return owner != nullptr ? ToRect(owner->window()->frameGeometry()) : DesktopRect();
}

bool PlaceTopLevel(Window& window, const Rect& outer) {
    QWidget* top = TopLevelOf(window);
    if (top == nullptr) return false;
    // move() places the frame's outer edge; the size asked for is the frame's, less what the
    // window system's frame adds around the widget.
    const QRect frame = top->frameGeometry();
    const QSize inner = top->size();
    const int width = std::max(0, static_cast<int>(outer.Width()) - (frame.width() - inner.width()));
    const int height = std::max(0, static_cast<int>(outer.Height()) - (frame.height() - inner.height()));
    top->move(outer.left, outer.top);
    if (top->minimumSize() == top->maximumSize()) {
        top->setFixedSize(width, height);
    } else {
        top->resize(width, height);
    }
    top->update();
    return true;
}

}  // namespace platform
