// A web page shown in a child window of one of our windows: navigation (an address, back,
// forward, home, search, reload, stop) and the address shown. Pages get nothing of the program:
// no bridge into it, no downloads unless the settings allow them, and no page may lead to a
// "file:" or "javascript:" address; only the caller's own Navigate may name one.
// Not here: where the page stands on a form (the web browser control's) or what a form draws.
#pragma once

#include <memory>
#include <string_view>

#include "platform/draw_types.h"
#include "platform/string.h"

namespace platform {

class Window;

// The settings under the program's key, sub-key "WebBrowser" (current user): "HomePage" and
// "SearchPage" (texts; "about:blank" when not set) and "AllowDownloads" (a number, 0 when not set).
struct WebViewSettings {
    String homePage{u"about:blank"};
    String searchPage{u"about:blank"};
    bool allowDownloads = false;
};
WebViewSettings LoadWebViewSettings();

class WebView {
public:
    WebView();
    // Destroys the page and its window.
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Makes the page's window as a child of the parent's client area, hidden and empty. False when
    // it exists already, the parent has no native window or there is no widget session.
    bool Create(Window& parent);
    // Destroys the page; nothing when there is none.
    void Destroy();
    // True while the page's window exists (its parent window may destroy it too).
    bool IsWindow() const;
    // The window in the parent's client coordinates; moves only when the rectangle changed.
    void MoveWindow(const Rect& rect);
    void Show(bool show);
    // False for a hidden or destroyed window (or one whose parent is hidden).
    bool IsVisible() const;
    // The window in its parent's client coordinates; empty without a window.
    Rect GetWindowRect() const;

    // Nothing without a window. The address is taken as given; one without a scheme as http.
    void Navigate(std::u16string_view address);
    void GoBack();
    void GoForward();
    void GoHome();
    void GoSearch();
    void Refresh();
    void Stop();
    // The address of the page shown; empty without a window.
    String GetLocationUrl() const;
    // The shown page's title; empty without a window.
    String GetTitle() const;

    struct Native;

private:
    std::unique_ptr<Native> m_native;
};

}  // namespace platform
