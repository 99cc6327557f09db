// The web view over Qt WebEngine: one private, memory-only profile for the process (nothing of a
// page's is written to disk), a page that refuses navigations to "file:" and "javascript:"
// addresses it was not given by Navigate, and downloads refused unless the settings allow them.
// The engine's sandbox is switched off only when the process runs as root, where it cannot start.
#include "platform/web_view.h"

#include <unistd.h>
#include <QPointer>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/qt_text.h"
#include "platform/registry_store.h"
#include "platform/window.h"

namespace platform::detail {
QWidget* ClientWidgetOf(Window& window);
}

namespace platform {

namespace {

using detail::FromQString;
using detail::ToQString;

constexpr std::u16string_view kWebSubKey = u"WebBrowser";

bool IsLocalScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("file") || scheme == QLatin1String("javascript");
}

// A page that lets itself be led anywhere but to a local address it was not given.
class GuardedPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

    QUrl named;  // the last address Navigate gave, which may be local

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!IsLocalScheme(url)) return true;
        return isMainFrame && url == named;
    }
};

QWebEngineProfile& SharedProfile() {
    static QWebEngineProfile* profile = [] {
        if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Pages are composed in software: an OpenGL-composed page would make Qt remake the
        // hosting window's native window when the first page shows, and needs a GPU to draw at all.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        auto* made = new QWebEngineProfile();  // no storage name: off the record, kept to the end
        made->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        QObject::connect(made, &QWebEngineProfile::downloadRequested, [](QWebEngineDownloadRequest* download) {
            if (LoadWebViewSettings().allowDownloads) {
                download->accept();
            } else {
                download->cancel();
            }
        });
        return made;
    }();
    return *profile;
}

QUrl AddressOf(std::u16string_view address) { return QUrl::fromUserInput(ToQString(address)); }

}  // namespace

WebViewSettings LoadWebViewSettings() {
    WebViewSettings settings;
    const String key = String(kProgramRegistryKey) + u"\\" + String(kWebSubKey);
    const RegistryStore& store = GetRegistryStore();
    RegistryValue value;
    if (store.QueryValue(RegistryRoot::CurrentUser, key.view(), u"HomePage", value) == RegistryStatus::Ok) {
        settings.homePage = String(RegistryValueText(value));
    }
    if (store.QueryValue(RegistryRoot::CurrentUser, key.view(), u"SearchPage", value) == RegistryStatus::Ok) {
        settings.searchPage = String(RegistryValueText(value));
    }
    if (store.QueryValue(RegistryRoot::CurrentUser, key.view(), u"AllowDownloads", value) == RegistryStatus::Ok &&
        value.type == RegistryType::Dword && value.data.size() == 4) {
        settings.allowDownloads = (value.data[0] | value.data[1] | value.data[2] | value.data[3]) != 0;
    }
    return settings;
}

struct WebView::Native {
    QPointer<QWebEngineView> view;
    QPointer<GuardedPage> page;
    Rect placed{};

    void Load(const QUrl& url) {
        if (!view || !page) return;
        if (IsLocalScheme(url)) page->named = url;
        page->load(url);
    }
};

WebView::WebView() = default;

WebView::~WebView() { Destroy(); }

bool WebView::Create(Window& parent) {
    if (IsWindow() || !WidgetSession::IsActive()) return false;
    QWidget* parentWidget = detail::ClientWidgetOf(parent);
    if (parentWidget == nullptr) return false;
    auto native = std::make_unique<Native>();
    native->view = new QWebEngineView(parentWidget);
    native->page = new GuardedPage(&SharedProfile(), native->view);
    QWebEngineSettings* settings = native->page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    native->view->setPage(native->page);
    native->view->hide();
    m_native = std::move(native);
    return true;
}

void WebView::Destroy() {
    if (!m_native) return;
    if (m_native->view) {
        // The page first: the profile must outlive every page made on it.
        if (m_native->page) delete m_native->page.data();
        delete m_native->view.data();
    }
    m_native.reset();
}

bool WebView::IsWindow() const { return m_native && m_native->view; }

void WebView::MoveWindow(const Rect& rect) {
    if (!IsWindow() || rect == m_native->placed) return;
    m_native->placed = rect;
    m_native->view->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void WebView::Show(bool show) {
    if (IsWindow()) m_native->view->setVisible(show);
}

bool WebView::IsVisible() const { return IsWindow() && m_native->view->isVisible(); }

Rect WebView::GetWindowRect() const {
    if (!IsWindow()) return {};
    const QRect g = m_native->view->geometry();
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void WebView::Navigate(std::u16string_view address) {
    if (IsWindow()) m_native->Load(AddressOf(address));
}

void WebView::GoBack() {
    if (IsWindow()) m_native->view->back();
}

void WebView::GoForward() {
    if (IsWindow()) m_native->view->forward();
}

void WebView::GoHome() {
    if (IsWindow()) m_native->Load(AddressOf(LoadWebViewSettings().homePage.view()));
}

void WebView::GoSearch() {
    if (IsWindow()) m_native->Load(AddressOf(LoadWebViewSettings().searchPage.view()));
}

void WebView::Refresh() {
    if (IsWindow()) m_native->view->reload();
}

void WebView::Stop() {
    if (IsWindow()) m_native->view->stop();
}

String WebView::GetLocationUrl() const {
    if (!IsWindow()) return {};
    return FromQString(m_native->view->url().toString());
}

String WebView::GetTitle() const {
    if (!IsWindow()) return {};
    return FromQString(m_native->view->title());
}

}  // namespace platform
