// CNPWebBrowser, class id "WebBrowser": a web page shown over the object's rectangle, driven by
// eight script methods (navigate, back, forward, home, search, reload, stop, the address shown).
// The page takes mouse and keys itself, so the object has no input of its own; border and fill
// (off by default) are drawn under it. The page is a child of the form's window, so it follows
// the window's moves by itself; each drawing places it over the object again.
// Not here: the page and its engine (platform/web_view.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "controls/panel_style.h"
#include "controls/rect_hook_need.h"
#include "objects/control.h"
#include "platform/draw_types.h"
#include "platform/string.h"

namespace platform {
class WebView;
class Window;
}  // namespace platform

namespace controls {
// Binds "WebBrowser" to its class; false when the binding is refused.
bool BindWebBrowserClass();
}  // namespace controls

class CNPWebBrowser : public CNPControl {
public:
    struct PROPERTY : controls::PanelStyle {
        PROPERTY();
    };

    static constexpr size_t kPropertyCount = 50;
    static constexpr int32_t kEventCount = 7;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default record that default-mode queries answer from.
    static const PROPERTY& DefaultProperty();

    CNPWebBrowser();

    void Destroy() override { delete this; }
    // "WebBrowser".
    platform::String GetClassName() override;
    // The border style's value for exactly "BorderStyle"; 0 for any other name.
    int32_t GetStyleValue(std::u16string_view name) override;
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The base's names first, then the border and fill; every handled name repaints.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }
    // The eight methods; each answers true once handled, also without a page (then doing
    // nothing). "Navigate" without an argument answers false. Other names go to the base.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The eight names.
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // In run mode, makes the page (hidden until the first drawing places it).
    void OnAttach(platform::Window* window) override;
    // Border and fill, then the page over the rectangle inside the border; in design mode the
    // object's name box instead of the page.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // Hides the page while the object or a parent is hidden; the next drawing shows it again.
    void OnHeartBeat() override;
    void OnTerminateHook() override;

    // The page, for the tests; null before attach, in design mode and after the end.
    platform::WebView* GetWebView() { return m_page.get(); }

protected:
    ~CNPWebBrowser() override;

private:
    // The rectangle in the hosting window's client coordinates, cut to its client area.
    void PlaceWindow(const platform::Rect& rect);
    bool IsShownInTree();

    PROPERTY m_prop;
    std::unique_ptr<platform::WebView> m_page;
    platform::Window* m_host = nullptr;
    platform::Rect m_lastPlaced{};
};
