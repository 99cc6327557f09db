// System tests: the Xlib side of a session. Every call flushes, so the program sees the input at
// once; errors about windows that vanished meanwhile are ignored.
#include "system/x_connection.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <thread>

namespace systemtest {

namespace {

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

std::string TextProperty(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        if (format == 8) text.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return text;
}

bool HasAtom(Display* display, Window window, Atom property, Atom wanted) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, window, property, 0, 64, False, XA_ATOM, &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && format == 32; ++i) found = found || atoms[i] == wanted;
        XFree(data);
    }
    return found;
}

}  // namespace

std::unique_ptr<XConnection> XConnection::Open(const std::string& name) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return nullptr;
    XSetErrorHandler(IgnoreErrors);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<XConnection>(new XConnection(display));
}

XConnection::~XConnection() {
    if (m_clipboardWindow != 0) XDestroyWindow(m_display, m_clipboardWindow);
    XCloseDisplay(m_display);
}

int XConnection::ScreenWidth() const { return DisplayWidth(m_display, DefaultScreen(m_display)); }
int XConnection::ScreenHeight() const { return DisplayHeight(m_display, DefaultScreen(m_display)); }

std::optional<WindowInfo> XConnection::Describe(unsigned long id) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, id, &attributes) || attributes.map_state != IsViewable) return std::nullopt;
    WindowInfo info;
    info.id = id;
    info.popup = attributes.override_redirect;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, id, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    info.rect = {x, y, attributes.width, attributes.height};
    info.title = TextProperty(m_display, id, XInternAtom(m_display, "_NET_WM_NAME", False),
                              XInternAtom(m_display, "UTF8_STRING", False));
    if (info.title.empty()) info.title = TextProperty(m_display, id, XA_WM_NAME, XA_STRING);
    info.dialog = HasAtom(m_display, id, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False),
                          XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DIALOG", False));
    return info;
}

std::vector<WindowInfo> XConnection::TopLevels() {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<WindowInfo> result;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count)) return result;
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == m_clipboardWindow) continue;
        if (std::optional<WindowInfo> info = Describe(children[i])) result.push_back(*info);
    }
    if (children != nullptr) XFree(children);
    return result;
}

Image XConnection::Capture(const Rect& wanted) {
    // Clip to the screen: XGetImage fails on any part outside the root window.
    const int x0 = std::max(0, wanted.x), y0 = std::max(0, wanted.y);
    const int x1 = std::min(ScreenWidth(), wanted.Right()), y1 = std::min(ScreenHeight(), wanted.Bottom());
    const int width = wanted.width, height = wanted.height;
    std::vector<uint32_t> pixels(static_cast<size_t>(std::max(0, width)) * std::max(0, height), 0);
    if (x1 > x0 && y1 > y0) {
        XImage* image =
            XGetImage(m_display, DefaultRootWindow(m_display), x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
        if (image != nullptr) {
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const unsigned long p = XGetPixel(image, x - x0, y - y0);
                    // A 24-bit TrueColor screen: red, green and blue masks are the usual bytes.
                    pixels[static_cast<size_t>(y - wanted.y) * width + (x - wanted.x)] =
                        static_cast<uint32_t>(p & 0xFFFFFF);
                }
            }
            XDestroyImage(image);
        }
    }
    return Image(std::max(0, width), std::max(0, height), std::move(pixels));
}

void XConnection::Motion(int rootX, int rootY) {
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootX, rootY, CurrentTime);
    XFlush(m_display);
}

void XConnection::Button(int button, bool press) {
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), press, CurrentTime);
    XFlush(m_display);
}

bool XConnection::Key(unsigned keycode, bool press) {
    if (keycode == 0) return false;
    XTestFakeKeyEvent(m_display, keycode, press, CurrentTime);
    XFlush(m_display);
    return true;
}

bool XConnection::KeyByName(const std::string& name, bool press) {
    std::string keyName = name;
    if (name == "shift") keyName = "Shift_L";
    if (name == "ctrl") keyName = "Control_L";
    if (name == "alt") keyName = "Alt_L";
    const KeySym sym = XStringToKeysym(keyName.c_str());
    if (sym == NoSymbol) return false;
    return Key(XKeysymToKeycode(m_display, sym), press);
}

bool XConnection::TypeChar(char c) {
    // Printable Latin-1 key symbols equal their character codes.
    const KeySym sym = static_cast<unsigned char>(c) == '\n' ? XK_Return : static_cast<KeySym>(c);
    const KeyCode code = XKeysymToKeycode(m_display, sym);
    if (code == 0) return false;
    const bool shifted = XkbKeycodeToKeysym(m_display, code, 0, 0) != sym;
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    if (shifted) Key(shift, true);
    Key(code, true);
    Key(code, false);
    if (shifted) Key(shift, false);
    return true;
}

void XConnection::Focus(unsigned long id) {
    XSetInputFocus(m_display, id, RevertToParent, CurrentTime);
    XRaiseWindow(m_display, id);
    XFlush(m_display);
}

void XConnection::FocusRoot() {
    XSetInputFocus(m_display, DefaultRootWindow(m_display), RevertToPointerRoot, CurrentTime);
    XFlush(m_display);
}

Image XConnection::CursorImage() {
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(m_display, &eventBase, &errorBase)) return Image();
    XFixesCursorImage* cursor = XFixesGetCursorImage(m_display);
    if (cursor == nullptr) return Image();
    // ARGB pixels, alpha in the top byte, one per unsigned long.
    std::vector<uint32_t> pixels(static_cast<size_t>(cursor->width) * cursor->height);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(cursor->pixels[i]);
    Image image(cursor->width, cursor->height, std::move(pixels));
    XFree(cursor);
    return image;
}

void XConnection::SendDelete(unsigned long id) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, id, False, NoEventMask, &event);
    XFlush(m_display);
}

unsigned long XConnection::Cover(const Rect& area, uint32_t rgb) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = rgb;  // the virtual screen's 24-bit true colour
    const Window id =
        XCreateWindow(m_display, DefaultRootWindow(m_display), area.x, area.y, static_cast<unsigned>(area.width),
                      static_cast<unsigned>(area.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(m_display, id);
    XSync(m_display, False);
    return id;
}

void XConnection::Uncover(unsigned long id) {
    XDestroyWindow(m_display, id);
    XSync(m_display, False);
}

std::string XConnection::ReadClipboard() {
    if (m_clipboardWindow == 0) {
        m_clipboardWindow = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, 0, 0);
    }
    const Atom clipboard = XInternAtom(m_display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    const Atom target = XInternAtom(m_display, "TRELLANE_SYSTEM_TEST", False);
    if (XGetSelectionOwner(m_display, clipboard) == None) return {};
    XDeleteProperty(m_display, m_clipboardWindow, target);
    XConvertSelection(m_display, clipboard, utf8, target, m_clipboardWindow, CurrentTime);
    XFlush(m_display);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        XEvent event{};
        if (XCheckTypedWindowEvent(m_display, m_clipboardWindow, SelectionNotify, &event)) {
            if (event.xselection.property == None) return {};
            return TextProperty(m_display, m_clipboardWindow, target, AnyPropertyType);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

}  // namespace systemtest
