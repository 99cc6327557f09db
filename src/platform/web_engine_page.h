// The page of a web view as the web engine module makes it. The module is a shared library of its
// own (the engine and its scene graph are a heavy set of libraries), opened only when the first
// web view is made; this header is all the program and the module share. Both sides are built
// from the same tree with the same Qt, so the interface passes Qt types.
// Not here: finding and opening the module (web_engine_module.h), the settings (web_view.h).
#pragma once

class QString;
class QUrl;
class QWidget;

namespace platform::detail {

class WebEnginePage {
public:
    virtual ~WebEnginePage() = default;
    // The page's view, a child of the parent it was made on; null once the parent destroyed it.
    virtual QWidget* Widget() const = 0;
    // Loads the address; a "file:" or "javascript:" address only through this call.
    virtual void Load(const QUrl& url) = 0;
    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual void Reload() = 0;
    virtual void Stop() = 0;
    virtual QUrl Url() const = 0;
    virtual QString Title() const = 0;
};

// Whether a download the engine was asked for goes ahead; read when it is asked.
using DownloadsAllowedFunction = bool (*)();

// The module's one exported function: a hidden, empty page on the parent widget.
using MakeWebEnginePageFunction = WebEnginePage* (*)(QWidget* parent, DownloadsAllowedFunction downloadsAllowed);
inline constexpr const char* kMakeWebEnginePageSymbol = "trellane_make_web_engine_page";

}  // namespace platform::detail
