// The web engine module: pages over Qt WebEngine on one private, memory-only profile for the
// process (nothing of a page's is written to disk), each refusing navigations to "file:" and
// "javascript:" addresses it was not given by Load, and downloads refused unless the caller's
// settings allow them. The engine's sandbox is switched off only when the process runs as root,
// where it cannot start. Built as a shared library of its own and opened on the first page.
#include <unistd.h>
#include <QOpenGLContext>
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

#include "platform/web_engine_page.h"

// Qt's own setter of the process-wide context that every context shares with (exported by Qt GUI,
// declared only in its private headers).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

using platform::detail::DownloadsAllowedFunction;

// The engine shares its contexts with the process-wide one. The program does not make that one at
// its start (it would load the GL driver for every start); the module makes it before the engine
// starts, which is what the engine would have done had it been linked into the program.
void MakeSharedContextOnce() {
    if (QOpenGLContext::globalShareContext() != nullptr) return;
    auto* context = new QOpenGLContext();  // kept to the end, as the engine's state is
    context->create();
    qt_gl_set_global_share_context(context);
}

bool IsLocalScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("file") || scheme == QLatin1String("javascript");
}

// A page that lets itself be led anywhere but to a local address it was not given.
class GuardedPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

    QUrl named;  // the last address Load gave, which may be local

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!IsLocalScheme(url)) return true;
        return isMainFrame && url == named;
    }
};

// Made with the first page; the first page's settings reader decides every download.
QWebEngineProfile& SharedProfile(DownloadsAllowedFunction downloadsAllowed) {
    static QWebEngineProfile* profile = [downloadsAllowed] {
        if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        MakeSharedContextOnce();
        // Pages are composed in software: an OpenGL-composed page would make Qt remake the
        // hosting window's native window when the first page shows, and needs a GPU to draw at all.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        auto* made = new QWebEngineProfile();  // no storage name: off the record, kept to the end
        made->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        QObject::connect(made, &QWebEngineProfile::downloadRequested,
                         [downloadsAllowed](QWebEngineDownloadRequest* download) {
                             if (downloadsAllowed != nullptr && downloadsAllowed()) {
                                 download->accept();
                             } else {
                                 download->cancel();
                             }
                         });
        return made;
    }();
    return *profile;
}

class EnginePage final : public platform::detail::WebEnginePage {
public:
    EnginePage(QWidget* parent, DownloadsAllowedFunction downloadsAllowed) {
        m_view = new QWebEngineView(parent);
        m_page = new GuardedPage(&SharedProfile(downloadsAllowed), m_view);
        QWebEngineSettings* settings = m_page->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        m_view->setPage(m_page);
        m_view->hide();
    }

    ~EnginePage() override {
        if (!m_view) return;
        // The page first: the profile must outlive every page made on it.
        if (m_page) delete m_page.data();
        delete m_view.data();
    }

    QWidget* Widget() const override { return m_view.data(); }

    void Load(const QUrl& url) override {
        if (!m_view || !m_page) return;
        if (IsLocalScheme(url)) m_page->named = url;
        m_page->load(url);
    }

    void Back() override {
        if (m_view) m_view->back();
    }
    void Forward() override {
        if (m_view) m_view->forward();
    }
    void Reload() override {
        if (m_view) m_view->reload();
    }
    void Stop() override {
        if (m_view) m_view->stop();
    }
    QUrl Url() const override { return m_view ? m_view->url() : QUrl(); }
    QString Title() const override { return m_view ? m_view->title() : QString(); }

private:
    QPointer<QWebEngineView> m_view;
    QPointer<GuardedPage> m_page;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) platform::detail::WebEnginePage* trellane_make_web_engine_page(
    QWidget* parent, DownloadsAllowedFunction downloadsAllowed) {
    return new EnginePage(parent, downloadsAllowed);
}
