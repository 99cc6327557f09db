// The web view over the web engine module (web_engine_page.h), opened with the first page made.
// Without the module the view is a plain child window that says why no page can show, so the
// control still stands where it should and the program goes on.
#include "platform/web_view.h"

#include <QLabel>
#include <QPointer>
#include <QUrl>

#include "platform/qt_text.h"
#include "platform/registry_store.h"
#include "platform/web_engine_module.h"
#include "platform/window.h"

namespace platform::detail {
QWidget* ClientWidgetOf(Window& window);
}

namespace platform {

namespace {

using detail::FromQString;
using detail::ToQString;

constexpr std::u16string_view kWebSubKey = u"WebBrowser";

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
    std::unique_ptr<detail::WebEnginePage> engine;  // null without the module
    QPointer<QWidget> widget;                       // the engine's view, or the reason it is missing
    Rect placed{};

    bool HasPage() const { return engine && widget; }
};

namespace {

bool HasPage(const std::unique_ptr<WebView::Native>& native) { return native && native->HasPage(); }

}  // namespace

WebView::WebView() = default;

WebView::~WebView() { Destroy(); }

bool WebView::Create(Window& parent) {
    if (IsWindow() || !WidgetSession::IsActive()) return false;
    QWidget* parentWidget = detail::ClientWidgetOf(parent);
    if (parentWidget == nullptr) return false;
    auto native = std::make_unique<Native>();
    String error;
    native->engine = detail::MakeWebEnginePage(
        parentWidget, [] { return LoadWebViewSettings().allowDownloads; }, error);
    if (native->engine) {
        native->widget = native->engine->Widget();
    } else {
        auto* reason = new QLabel(
            ToQString((String(u"The web page cannot be shown: the web engine is missing (") + error + u").").view()),
            parentWidget);
        reason->setWordWrap(true);
        reason->setAlignment(Qt::AlignCenter);
        reason->setAutoFillBackground(true);
        reason->hide();
        native->widget = reason;
    }
    m_native = std::move(native);
    return true;
}

void WebView::Destroy() {
    if (!m_native) return;
    if (m_native->engine) {
        m_native->engine.reset();
    } else if (m_native->widget) {
        delete m_native->widget.data();
    }
    m_native.reset();
}

bool WebView::IsWindow() const { return m_native && m_native->widget; }

void WebView::MoveWindow(const Rect& rect) {
    if (!IsWindow() || rect == m_native->placed) return;
    m_native->placed = rect;
    m_native->widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void WebView::Show(bool show) {
    if (IsWindow()) m_native->widget->setVisible(show);
}

bool WebView::IsVisible() const { return IsWindow() && m_native->widget->isVisible(); }

Rect WebView::GetWindowRect() const {
    if (!IsWindow()) return {};
    const QRect g = m_native->widget->geometry();
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void WebView::Navigate(std::u16string_view address) {
    if (HasPage(m_native)) m_native->engine->Load(AddressOf(address));
}

void WebView::GoBack() {
    if (HasPage(m_native)) m_native->engine->Back();
}

void WebView::GoForward() {
    if (HasPage(m_native)) m_native->engine->Forward();
}

void WebView::GoHome() {
    if (HasPage(m_native)) m_native->engine->Load(AddressOf(LoadWebViewSettings().homePage.view()));
}

void WebView::GoSearch() {
    if (HasPage(m_native)) m_native->engine->Load(AddressOf(LoadWebViewSettings().searchPage.view()));
}

void WebView::Refresh() {
    if (HasPage(m_native)) m_native->engine->Reload();
}

void WebView::Stop() {
    if (HasPage(m_native)) m_native->engine->Stop();
}

String WebView::GetLocationUrl() const {
    if (!HasPage(m_native)) return {};
    return FromQString(m_native->engine->Url().toString());
}

String WebView::GetTitle() const {
    if (!HasPage(m_native)) return {};
    return FromQString(m_native->engine->Title());
}

}  // namespace platform
