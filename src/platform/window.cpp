// The window over Qt widgets: an outer widget draws the border edges and holds the scroll bars
// and the client widget, which takes the input and paints through our DeviceContext, straight
// into the toolkit's picture of the window where it can. Client size changes are reported at
// once (also for hidden windows), so the handlers see the same order whether or not the window
// is on screen. Not here: what any particular window does with its messages.
#include "platform/window.h"

#include "platform/clipboard.h"
#include "platform/device_context_impl.h"
#include "platform/key_codes.h"

#include <QApplication>
#include <QBackingStore>
#include <QCursor>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace platform {

// ---- Widget session.

namespace {
int g_argc = 1;
char g_appName[] = "trellane-browser";
char* g_argv[] = {g_appName, nullptr};
QApplication* g_ownedApp = nullptr;
}  // namespace

WidgetSession::WidgetSession() {
    if (QCoreApplication::instance() == nullptr) {
        // No process-wide OpenGL context at the start: making one loads the whole GL driver before
        // the first window shows. The web engine module makes it with the first web page.
        g_ownedApp = new QApplication(g_argc, g_argv);
        m_owned = true;
    }
    // A clipboard set before (a test's double, an outer session's) stays.
    if (IsActive() && GetClipboard() == nullptr) {
        SetClipboard(&GetDesktopClipboard());
        m_setClipboard = true;
    }
}

WidgetSession::~WidgetSession() {
    if (m_setClipboard && GetClipboard() == &GetDesktopClipboard()) SetClipboard(nullptr);
    if (!m_owned) return;
    // Input still queued by the windowing system (a moved cursor) names this application's input
    // devices; left queued, the next application made in this process would deliver it with
    // those devices already deleted.
    QCoreApplication::processEvents();
    delete g_ownedApp;
    g_ownedApp = nullptr;
}

bool WidgetSession::IsActive() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// ---- Dispatch into the protected handlers.

struct WindowDispatch {
    static Window* Owner(QWidget* widget);
    static void Size(Window& w, int cx, int cy) { w.OnSize(cx, cy); }
    static void Paint(Window& w, Image& image, const Rect& update) { w.PaintClient(image, update); }
    static void KeyDown(Window& w, uint32_t k, uint32_t r, uint32_t f, bool s) { w.OnKeyDown(k, r, f, s); }
    static void KeyUp(Window& w, uint32_t k, uint32_t r, uint32_t f, bool s) { w.OnKeyUp(k, r, f, s); }
    static void Char(Window& w, uint32_t c, uint32_t r, uint32_t f) { w.OnChar(c, r, f); }
    static void Button(Window& w, Qt::MouseButton button, int kind, uint32_t flags, int32_t x, int32_t y);
    static void SetCursor(Window& w) { w.OnSetCursor(); }
    static void Move(Window& w, uint32_t f, int32_t x, int32_t y) { w.OnMouseMove(f, x, y); }
    static void Leave(Window& w) { w.OnMouseLeave(); }
    static void Wheel(Window& w, uint32_t f, int16_t d, int32_t x, int32_t y) { w.OnMouseWheel(f, d, x, y); }
    static void FocusIn(Window& w) { w.OnSetFocus(); }
    static void FocusOut(Window& w) { w.OnKillFocus(); }
    static void Scroll(Window& w, ScrollBar bar, int32_t code, int32_t pos) {
        if (bar == ScrollBar::Horizontal) {
            w.OnHScroll(code, pos);
        } else {
            w.OnVScroll(code, pos);
        }
    }
    static void Layout(Window& w) { w.Layout(); }
    static QWidget* Client(Window& w);
};

void WindowDispatch::Button(Window& w, Qt::MouseButton button, int kind, uint32_t flags, int32_t x, int32_t y) {
    // kind: 0 down, 1 up, 2 double click.
    switch (button) {
        case Qt::LeftButton:
            if (kind == 0) w.OnLButtonDown(flags, x, y);
            if (kind == 1) w.OnLButtonUp(flags, x, y);
            if (kind == 2) w.OnLButtonDblClk(flags, x, y);
            break;
        case Qt::RightButton:
            if (kind == 0) w.OnRButtonDown(flags, x, y);
            if (kind == 1) w.OnRButtonUp(flags, x, y);
            if (kind == 2) w.OnRButtonDblClk(flags, x, y);
            break;
        case Qt::MiddleButton:
            if (kind == 0) w.OnMButtonDown(flags, x, y);
            if (kind == 1) w.OnMButtonUp(flags, x, y);
            if (kind == 2) w.OnMButtonDblClk(flags, x, y);
            break;
        default:
            break;
    }
}

namespace {

uint32_t MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    uint32_t flags = 0;
    if (buttons & Qt::LeftButton) flags |= mk::kLButton;
    if (buttons & Qt::RightButton) flags |= mk::kRButton;
    if (buttons & Qt::MiddleButton) flags |= mk::kMButton;
    if (modifiers & Qt::ShiftModifier) flags |= mk::kShift;
    if (modifiers & Qt::ControlModifier) flags |= mk::kControl;
    return flags;
}

// No exception may leave a Qt event handler: one that escapes a handler is dropped here.
template <typename F>
void Guarded(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

class ClientWidget : public QWidget {
public:
    ClientWidget(QWidget* parent, Window* owner) : QWidget(parent), m_owner(owner) {
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    Window* m_owner;
    // What Invalidate and InvalidateRect asked for and no paint has done yet.
    QRegion m_pending;

protected:
    void paintEvent(QPaintEvent* e) override {
        m_pending -= e->region();
        if (m_owner == nullptr || width() < 1 || height() < 1) return;
        const QRect asked = e->rect().intersected(rect());
        if (asked.isEmpty()) return;
        const Rect update{asked.left(), asked.top(), asked.right() + 1, asked.bottom() + 1};
        if (Image shown = ShownPicture(); !shown.IsNull()) {
            Guarded([&] { WindowDispatch::Paint(*m_owner, shown, update); });
            return;
        }
        // Elsewhere (a grab, a picture format of another kind) one picture of our own for the
        // window's life at one size: only the part asked for is painted and shown, as a paint on
        // the screen is clipped to its update region. A new picture is left unfilled: every paint
        // fills what it shows first, and a window that only ever paints a strip of itself (a frame
        // set's separators) never touches the rest.
        if (m_image.GetWidth() != width() || m_image.GetHeight() != height())
            m_image = Image::Kept(width(), height(), kNoColor);
        Guarded([&] { WindowDispatch::Paint(*m_owner, m_image, update); });
        // The picture's rows are blue, green, red, opaque: Format_RGB32 on this machine order.
        const QImage view(m_image.GetBits(), m_image.GetWidth(), m_image.GetHeight(), m_image.GetStride(),
                          QImage::Format_RGB32);
        QPainter painter(this);
        painter.drawImage(asked, view, asked);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (m_owner == nullptr) return;
        const bool alt = (e->modifiers() & Qt::AltModifier) != 0;
        const int32_t key = VirtualKeyFromQtKey(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
        const bool sys = alt || key == vk::kF1 + 9;
        uint32_t flags = (alt ? kf::kAltDown : 0) | (e->isAutoRepeat() ? kf::kRepeat : 0);
        if (e->modifiers() & Qt::KeypadModifier) flags |= kf::kExtended;
        const uint32_t repeat = static_cast<uint32_t>(std::max(1, e->count()));
        Guarded([&] {
            if (key != 0) WindowDispatch::KeyDown(*m_owner, static_cast<uint32_t>(key), repeat, flags, sys);
            // Typed characters follow their key, as the character message follows the key-down.
            if (!sys && m_owner != nullptr) {
                const QString text = e->text();
                for (QChar c : text) WindowDispatch::Char(*m_owner, c.unicode(), repeat, flags);
            }
        });
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        // Auto-repeat brings no key-up until the key is really released.
        if (m_owner == nullptr || e->isAutoRepeat()) return;
        const bool alt = (e->modifiers() & Qt::AltModifier) != 0;
        const int32_t key = VirtualKeyFromQtKey(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
        if (key == 0) return;
        const bool sys = alt || key == vk::kF1 + 9;
        const uint32_t flags = kf::kUp | kf::kRepeat | (alt ? kf::kAltDown : 0);
        Guarded([&] { WindowDispatch::KeyUp(*m_owner, static_cast<uint32_t>(key), 1, flags, sys); });
    }
    bool focusNextPrevChild(bool) override { return false; }  // Tab is a key like any other
    void mousePressEvent(QMouseEvent* e) override { Button(e, 0); }
    void mouseReleaseEvent(QMouseEvent* e) override { Button(e, 1); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Button(e, 2); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (m_owner == nullptr) return;
        const QPoint p = e->position().toPoint();
        const uint32_t flags = MouseFlags(e->buttons(), e->modifiers());
        Guarded([&] {
            WindowDispatch::SetCursor(*m_owner);
            if (m_owner != nullptr) WindowDispatch::Move(*m_owner, flags, p.x(), p.y());
        });
    }
    void enterEvent(QEnterEvent*) override {
        if (m_owner != nullptr) Guarded([&] { WindowDispatch::SetCursor(*m_owner); });
    }
    void leaveEvent(QEvent*) override {
        if (m_owner != nullptr) Guarded([&] { WindowDispatch::Leave(*m_owner); });
    }
    void wheelEvent(QWheelEvent* e) override {
        if (m_owner == nullptr) return;
        const QPoint p = e->position().toPoint();
        const int delta =
            std::clamp(e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x(), -32768, 32767);
        const uint32_t flags = MouseFlags(e->buttons(), e->modifiers());
        Guarded([&] { WindowDispatch::Wheel(*m_owner, flags, static_cast<int16_t>(delta), p.x(), p.y()); });
    }
    void focusInEvent(QFocusEvent*) override {
        if (m_owner != nullptr) Guarded([&] { WindowDispatch::FocusIn(*m_owner); });
    }
    void focusOutEvent(QFocusEvent*) override {
        if (m_owner != nullptr) Guarded([&] { WindowDispatch::FocusOut(*m_owner); });
    }

private:
    Image m_image{0, 0};

    // The client area within the toolkit's own picture of the window, when this paint goes there
    // and that picture has 32-bit pixels at one pixel a point: then the paint draws there at once,
    // with no picture of its own to fill and copy. The toolkit may keep an opaque window's pixels
    // in a format with alpha, the alpha always full; drawn as opaque ones (a paint fills what it
    // shows first), they come out as they would in a picture of ours. Clipped to what the toolkit lets this paint
    // reach (the part asked for less the children over it), whatever clip the handlers choose. A
    // null image otherwise.
    Image ShownPicture() {
        QPainter painter(this);
        QPaintEngine* engine = painter.paintEngine();
        QBackingStore* store = window()->backingStore();
        if (engine == nullptr || store == nullptr || engine->type() != QPaintEngine::Raster ||
            engine->paintDevice() != store->paintDevice() || engine->paintDevice()->devType() != QInternal::Image)
            return Image(0, 0);
        const auto* picture = static_cast<const QImage*>(engine->paintDevice());
        const QPoint at = mapTo(window(), QPoint(0, 0));
        const QImage::Format format = picture->format();
        if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
            picture->devicePixelRatio() != 1.0 || !picture->rect().contains(QRect(at, size())))
            return Image(0, 0);
        // The toolkit's clip of this paint, in the picture's pixels: it must lie on this widget.
        const QRegion reach = engine->systemClip().translated(-at);
        if (reach.isEmpty() || !reach.subtracted(QRegion(rect())).isEmpty()) return Image(0, 0);
        painter.end();
        const qsizetype stride = picture->bytesPerLine();
        // The toolkit's painter has made the picture its own: its pixels are written in place.
        auto* first = const_cast<uchar*>(picture->constBits()) + at.y() * stride + qsizetype{at.x()} * 4;
        auto data = std::make_unique<Image::Data>();
        data->image = QImage(first, width(), height(), stride, QImage::Format_RGB32);
        if (data->image.isNull() || data->image.paintEngine() == nullptr) return Image(0, 0);
        data->image.paintEngine()->setSystemClip(reach);
        return Image(std::move(data));
    }

    void Button(QMouseEvent* e, int kind) {
        if (m_owner == nullptr) return;
        const QPoint p = e->position().toPoint();
        const uint32_t flags = MouseFlags(e->buttons(), e->modifiers());
        Guarded([&] { WindowDispatch::Button(*m_owner, e->button(), kind, flags, p.x(), p.y()); });
    }
};

// The outer widget: the border edges around the scroll bars and the client widget.
class FrameWidget : public QWidget {
public:
    FrameWidget(QWidget* parent, Window* owner) : QWidget(parent), m_owner(owner) {}
    Window* m_owner;
    uint32_t m_style = 0;
    uint32_t m_exStyle = 0;

protected:
    void resizeEvent(QResizeEvent*) override {
        if (m_owner != nullptr) Guarded([&] { WindowDispatch::Layout(*m_owner); });
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QRect r = rect();
        auto frame = [&](const QColor& topLeft, const QColor& bottomRight) {
            if (r.width() < 1 || r.height() < 1) return;
            painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
            painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
            painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
            painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
            r.adjust(1, 1, -1, -1);
        };
        if (m_style & ws::kBorder) frame(Qt::black, Qt::black);
        if (m_exStyle & wsex::kClientEdge) {
            frame(QColor(160, 160, 160), Qt::white);
            frame(QColor(105, 105, 105), QColor(227, 227, 227));
        }
        if (m_exStyle & wsex::kStaticEdge) frame(QColor(160, 160, 160), Qt::white);
        painter.fillRect(r, palette().window());  // the corner between two scroll bars
    }
};

int EdgeWidth(uint32_t style, uint32_t exStyle) {
    int width = 0;
    if (style & ws::kBorder) width += 1;
    if (exStyle & wsex::kClientEdge) width += 2;
    if (exStyle & wsex::kStaticEdge) width += 1;
    return width;
}

}  // namespace

// A capture ends when a modal dialog comes up over its window, as the window system ends it for a
// dialog box: the dialog would otherwise never get the pointer, nor the captured window the
// button's release.
namespace {
class CaptureCanceller : public QObject {
public:
    explicit CaptureCanceller(QWidget* client) : QObject(client), m_client(client) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked && !m_client.isNull() && QWidget::mouseGrabber() == m_client.data())
            m_client->releaseMouse();
        return false;
    }

private:
    QPointer<QWidget> m_client;
};
}  // namespace

struct Window::Native {
    QPointer<FrameWidget> outer;
    QPointer<ClientWidget> client;
    QPointer<QScrollBar> bars[2];
    QPointer<QWidget> overlay;
    Size lastClient{-1, -1};
    QPointer<CaptureCanceller> captureCanceller;
    QPointer<QWidget> watchedTopLevel;
};

QWidget* WindowDispatch::Client(Window& w) { return w.IsWindow() ? w.m_native->client.data() : nullptr; }

Window* WindowDispatch::Owner(QWidget* widget) {
    auto* client = dynamic_cast<ClientWidget*>(widget);
    return client != nullptr ? client->m_owner : nullptr;
}

namespace detail {
// For the test input helpers (window_test_input.cpp): the widget that takes a window's input.
QWidget* ClientWidgetOf(Window& window) { return WindowDispatch::Client(window); }
}  // namespace detail

Window::Window() = default;

Window::~Window() { Destroy(); }

bool Window::Create(Window* parent, const Rect& rect, uint32_t style, uint32_t exStyle) {
    if (IsWindow() || !WidgetSession::IsActive()) return false;
    QWidget* parentWidget = nullptr;
    if (parent != nullptr) {
        if (!parent->IsWindow()) return false;
        parentWidget = parent->m_native->client;
    }
    m_native = std::make_unique<Native>();
    m_parent = parent;
    m_style = style;
    m_exStyle = exStyle;
    auto* outer = new FrameWidget(parentWidget, this);
    outer->m_style = style;
    outer->m_exStyle = exStyle;
    m_native->outer = outer;
    m_native->client = new ClientWidget(outer, this);
    for (int i = 0; i < 2; ++i) {
        auto* bar = new QScrollBar(i == 0 ? Qt::Horizontal : Qt::Vertical, outer);
        bar->setRange(0, 0);
        bar->setFocusPolicy(Qt::NoFocus);
        const ScrollBar which = i == 0 ? ScrollBar::Horizontal : ScrollBar::Vertical;
        QObject::connect(bar, &QAbstractSlider::actionTriggered, outer, [this, which, bar](int action) {
            int32_t code = -1;
            switch (action) {
                case QAbstractSlider::SliderSingleStepAdd:
                    code = sb::kLineDown;
                    break;
                case QAbstractSlider::SliderSingleStepSub:
                    code = sb::kLineUp;
                    break;
                case QAbstractSlider::SliderPageStepAdd:
                    code = sb::kPageDown;
                    break;
                case QAbstractSlider::SliderPageStepSub:
                    code = sb::kPageUp;
                    break;
                case QAbstractSlider::SliderMove:
                    code = sb::kThumbTrack;
                    break;
                case QAbstractSlider::SliderToMinimum:
                    code = sb::kTop;
                    break;
                case QAbstractSlider::SliderToMaximum:
                    code = sb::kBottom;
                    break;
                default:
                    break;
            }
            if (code >= 0) Guarded([&] { WindowDispatch::Scroll(*this, which, code, bar->sliderPosition()); });
        });
        m_native->bars[i] = bar;
    }
    outer->setGeometry(rect.left, rect.top, static_cast<int>(std::max<int64_t>(0, rect.Width())),
                       static_cast<int>(std::max<int64_t>(0, rect.Height())));
    OnCreate();
    if (!IsWindow()) return false;
    Layout();
    if (style & ws::kVisible) outer->show();
    return true;
}

void Window::Destroy() {
    if (!m_native) return;
    if (m_native->outer) {
        // Handlers are not called while the widgets go.
        m_native->outer->m_owner = nullptr;
        if (m_native->client) m_native->client->m_owner = nullptr;
        OnDestroy();
        delete m_native->outer.data();
    }
    m_native.reset();
}

bool Window::IsWindow() const { return m_native && m_native->outer && m_native->client; }

void Window::ModifyStyle(uint32_t remove, uint32_t add) {
    m_style = (m_style & ~remove) | add;
    if (!IsWindow()) return;
    m_native->outer->m_style = m_style;
    Layout();
    m_native->outer->update();
}

void Window::ModifyStyleEx(uint32_t remove, uint32_t add) {
    m_exStyle = (m_exStyle & ~remove) | add;
    if (!IsWindow()) return;
    m_native->outer->m_exStyle = m_exStyle;
    Layout();
    m_native->outer->update();
}

void Window::Show(bool show) {
    if (!IsWindow()) return;
    m_native->outer->setVisible(show);
    m_style = show ? (m_style | ws::kVisible) : (m_style & ~ws::kVisible);
}

bool Window::IsVisible() const { return IsWindow() && m_native->outer->isVisible(); }

void Window::MoveWindow(const Rect& rect, bool repaint) {
    if (!IsWindow()) return;
    m_native->outer->setGeometry(rect.left, rect.top, static_cast<int>(std::max<int64_t>(0, rect.Width())),
                                 static_cast<int>(std::max<int64_t>(0, rect.Height())));
    Layout();
    if (repaint) m_native->outer->update();
}

Rect Window::GetWindowRect() const {
    if (!IsWindow()) return Rect{};
    const QRect g = m_native->outer->geometry();
    return Rect{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

Rect Window::GetScreenRect() const {
    if (!IsWindow()) return Rect{};
    const QPoint at = m_native->outer->mapToGlobal(QPoint(0, 0));
    return Rect{at.x(), at.y(), at.x() + m_native->outer->width(), at.y() + m_native->outer->height()};
}

Rect Window::GetClientRect() const {
    if (!IsWindow()) return Rect{};
    return Rect{0, 0, m_native->client->width(), m_native->client->height()};
}

Point Window::GetCursorPos() const {
    if (!IsWindow()) return Point{};
    const QPoint p = m_native->client->mapFromGlobal(QCursor::pos());
    return Point{p.x(), p.y()};
}

void Window::Invalidate() {
    if (!IsWindow()) return;
    m_native->client->m_pending = QRegion(m_native->client->rect());
    m_native->client->update();
}

void Window::InvalidateRect(const Rect& rect) {
    if (!IsWindow() || rect.IsEmpty()) return;
    const QRect part(rect.left, rect.top, static_cast<int>(rect.Width()), static_cast<int>(rect.Height()));
    m_native->client->m_pending += part;
    m_native->client->update(part);
}

void Window::UpdateWindow() {
    if (!IsWindow() || !m_native->client->isVisible()) return;
    ClientWidget* client = m_native->client;
    // Only what was asked for, as the window system paints its update region.
    const QRegion pending = client->m_pending.intersected(client->rect());
    if (!pending.isEmpty()) client->repaint(pending);
}

void Window::SetFocus() {
    if (IsWindow()) m_native->client->setFocus(Qt::OtherFocusReason);
}

bool Window::HasFocus() const { return IsWindow() && m_native->client->hasFocus(); }

void Window::SetCapture() {
    if (!IsWindow() || !m_native->client->isVisible()) return;
    // The top-level window is watched for a modal dialog; it changes when the window moves
    // under another (the full-screen window).
    if (m_native->captureCanceller.isNull()) m_native->captureCanceller = new CaptureCanceller(m_native->client);
    QWidget* top = m_native->client->window();
    if (m_native->watchedTopLevel.data() != top) {
        if (!m_native->watchedTopLevel.isNull())
            m_native->watchedTopLevel->removeEventFilter(m_native->captureCanceller);
        top->installEventFilter(m_native->captureCanceller);
        m_native->watchedTopLevel = top;
    }
    m_native->client->grabMouse();
}

void Window::ReleaseCapture() {
    if (HasCapture()) m_native->client->releaseMouse();
}

bool Window::HasCapture() const { return IsWindow() && QWidget::mouseGrabber() == m_native->client.data(); }

void Window::SetCursor(CursorShape shape) {
    m_cursor = shape;
    if (!IsWindow()) return;
    switch (shape) {
        case CursorShape::SplitColumns:
            m_native->client->setCursor(Qt::SplitHCursor);
            break;
        case CursorShape::SplitRows:
            m_native->client->setCursor(Qt::SplitVCursor);
            break;
        case CursorShape::SizeWestEast:
            m_native->client->setCursor(Qt::SizeHorCursor);
            break;
        case CursorShape::SizeNorthSouth:
            m_native->client->setCursor(Qt::SizeVerCursor);
            break;
        case CursorShape::SizeAll:
            m_native->client->setCursor(Qt::SizeAllCursor);
            break;
        case CursorShape::Cross:
            m_native->client->setCursor(Qt::CrossCursor);
            break;
        default:
            m_native->client->setCursor(Qt::ArrowCursor);
            break;
    }
}

void Window::SetScrollRange(ScrollBar bar, int32_t min, int32_t max, int32_t page, bool redraw) {
    if (!IsWindow()) return;
    QScrollBar* b = m_native->bars[static_cast<int>(bar)];
    if (b == nullptr) return;
    const int64_t limit = std::max<int64_t>(min, page > 0 ? int64_t{max} - page + 1 : int64_t{max});
    b->setRange(min, static_cast<int>(std::min<int64_t>(limit, INT32_MAX)));
    b->setPageStep(std::max(1, page));
    if (redraw) b->update();
}

void Window::SetScrollPos(ScrollBar bar, int32_t pos, bool redraw) {
    if (!IsWindow()) return;
    QScrollBar* b = m_native->bars[static_cast<int>(bar)];
    if (b == nullptr) return;
    b->setValue(pos);
    if (redraw) b->update();
}

int32_t Window::GetScrollPos(ScrollBar bar) const {
    if (!HasScrollBar(bar)) return 0;
    return m_native->bars[static_cast<int>(bar)]->value();
}

int32_t Window::GetScrollLimit(ScrollBar bar) const {
    if (!HasScrollBar(bar)) return 0;
    return m_native->bars[static_cast<int>(bar)]->maximum();
}

bool Window::HasScrollBar(ScrollBar bar) const {
    if (!IsWindow()) return false;
    const uint32_t bit = bar == ScrollBar::Horizontal ? ws::kHScroll : ws::kVScroll;
    QScrollBar* b = m_native->bars[static_cast<int>(bar)];
    return (m_style & bit) && b != nullptr && b->isEnabled();
}

int32_t Window::GetSystemScrollBarSize() {
    if (!WidgetSession::IsActive()) return 16;
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void Window::ScrollWindow(int32_t dx, int32_t dy) {
    if (IsWindow()) m_native->client->scroll(dx, dy);
}

void Window::SetOverlayRect(const Rect& rect, uint32_t color) {
    m_overlay = rect;
    m_overlayColor = color;
    if (!IsWindow()) return;
    if (rect.IsEmpty()) {
        if (m_native->overlay) m_native->overlay->hide();
        return;
    }
    if (!m_native->overlay) {
        auto* band = new QWidget(m_native->client);
        band->setAttribute(Qt::WA_TransparentForMouseEvents);
        band->setAutoFillBackground(true);
        m_native->overlay = band;
    }
    QPalette palette = m_native->overlay->palette();
    palette.setColor(QPalette::Window, QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                                              static_cast<int>((color >> 16) & 0xFF)));
    m_native->overlay->setPalette(palette);
    m_native->overlay->setGeometry(rect.left, rect.top, static_cast<int>(rect.Width()),
                                   static_cast<int>(rect.Height()));
    m_native->overlay->raise();
    m_native->overlay->show();
}

Image Window::Grab(bool wholeWindow) {
    if (!IsWindow()) return Image(0, 0);
    QWidget* widget = wholeWindow ? static_cast<QWidget*>(m_native->outer) : static_cast<QWidget*>(m_native->client);
    if (widget->width() < 1 || widget->height() < 1) return Image(0, 0);
    if (widget->isWindow() || m_native->outer->isWindow()) m_native->outer->raise();
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Image image(picture.width(), picture.height());
    if (image.IsNull()) return image;
    const size_t rowBytes = static_cast<size_t>(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y) {
        std::memcpy(image.GetBits() + static_cast<size_t>(y) * image.GetStride(), picture.constScanLine(y), rowBytes);
    }
    return image;
}

void Window::OnSize(int32_t, int32_t) {}

bool Window::OnEraseBackground(DeviceContext&) { return false; }

void Window::OnPaint(DeviceContext&) {}

void Window::OnKeyDown(uint32_t, uint32_t, uint32_t, bool) {}
void Window::OnKeyUp(uint32_t, uint32_t, uint32_t, bool) {}
void Window::OnChar(uint32_t, uint32_t, uint32_t) {}
void Window::OnLButtonDown(uint32_t, int32_t, int32_t) {}
void Window::OnLButtonUp(uint32_t, int32_t, int32_t) {}
void Window::OnLButtonDblClk(uint32_t, int32_t, int32_t) {}
void Window::OnRButtonDown(uint32_t, int32_t, int32_t) {}
void Window::OnRButtonUp(uint32_t, int32_t, int32_t) {}
void Window::OnRButtonDblClk(uint32_t, int32_t, int32_t) {}
void Window::OnMButtonDown(uint32_t, int32_t, int32_t) {}
void Window::OnMButtonUp(uint32_t, int32_t, int32_t) {}
void Window::OnMButtonDblClk(uint32_t, int32_t, int32_t) {}
void Window::OnMouseMove(uint32_t, int32_t, int32_t) {}
void Window::OnMouseWheel(uint32_t, int16_t, int32_t, int32_t) {}
void Window::OnHScroll(int32_t, int32_t) {}
void Window::OnVScroll(int32_t, int32_t) {}

void Window::Layout() {
    if (!IsWindow()) return;
    FrameWidget* outer = m_native->outer;
    const int edge = EdgeWidth(m_style, m_exStyle);
    QRect inner = outer->rect().adjusted(edge, edge, -edge, -edge);
    if (inner.width() < 0) inner.setWidth(0);
    if (inner.height() < 0) inner.setHeight(0);
    const int bar = GetSystemScrollBarSize();
    const bool hasH = (m_style & ws::kHScroll) != 0;
    const bool hasV = (m_style & ws::kVScroll) != 0;
    const int clientW = std::max(0, inner.width() - (hasV ? bar : 0));
    const int clientH = std::max(0, inner.height() - (hasH ? bar : 0));
    QScrollBar* hbar = m_native->bars[0];
    QScrollBar* vbar = m_native->bars[1];
    hbar->setVisible(hasH);
    vbar->setVisible(hasV);
    if (hasH) hbar->setGeometry(inner.left(), inner.top() + clientH, clientW, std::min(bar, inner.height()));
    if (hasV) vbar->setGeometry(inner.left() + clientW, inner.top(), std::min(bar, inner.width()), clientH);
    m_native->client->setGeometry(inner.left(), inner.top(), clientW, clientH);
    const Size size{clientW, clientH};
    if (size != m_native->lastClient) {
        m_native->lastClient = size;
        OnSize(clientW, clientH);
    }
}

void Window::PaintClient(Image& image, const Rect& update) {
    DeviceContext dc(image);
    dc.SetClipRect(update);
    m_updateRect = update;
    // A window that paints every pixel of the update itself is not filled first.
    if (!OnEraseBackground(dc)) dc.FillRect(update, 0x00FFFFFF);
    OnPaint(dc);
    m_updateRect = Rect{};
}

}  // namespace platform
