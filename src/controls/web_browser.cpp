// CNPWebBrowser: defaults, tables, the border and fill by name, the script methods, and placing
// the page over the object whenever the form draws it.
#include "controls/web_browser.h"

#include <algorithm>

#include "controls/control_drawing.h"
#include "core/object_class_registrations.h"
#include "objects/draw_helpers.h"
#include "objects/script_method_table.h"
#include "platform/device_context.h"
#include "platform/web_view.h"
#include "platform/window.h"

namespace {

using namespace objects::method_shape;

enum class Method { kNavigate, kGoBack, kGoForward, kGoHome, kGoSearch, kRefresh, kStop, kGetLocationURL, kCount };
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {Method::kNavigate, u"Navigate", 1, kAny},
    {Method::kGoBack, u"GoBack", 0, kAny},
    {Method::kGoForward, u"GoForward", 0, kAny},
    {Method::kGoHome, u"GoHome", 0, kAny},
    {Method::kGoSearch, u"GoSearch", 0, kAny},
    {Method::kRefresh, u"Refresh", 0, kAny},
    {Method::kStop, u"Stop", 0, kAny},
    {Method::kGetLocationURL, u"GetLocationURL", 0, kAny},
});

// The common events a page's object keeps: no focus, key, mouse, animation or tooltip events.
constexpr std::array<CNObject::EVENTINFO, CNPWebBrowser::kEventCount> kEvents{{
    {u"Common", u"OnInitialize", nullptr},
    {u"Common", u"OnTerminate", nullptr},
    {u"Common", u"OnLogin", u"login,level"},
    {u"Common", u"OnHeartBeat", nullptr},
    {u"Common", u"OnTagValueChanged", u"tagname,value"},
    {u"Common", u"OnTimer", u"timerid,counter"},
    {u"Common", u"OnCommonEvent", u"name,value"},
}};

}  // namespace

namespace controls {

bool BindWebBrowserClass() { return core::BindObjectClass(u"WebBrowser", core::MakeStandardFactory<CNPWebBrowser>); }

}  // namespace controls

const std::array<CNObject::PROPERTYINFO, CNPWebBrowser::kPropertyCount> CNPWebBrowser::kPropertyTable =
    objects::MakeClassPropertyTable(controls::kPanelStyleRows);

CNPWebBrowser::PROPERTY::PROPERTY() {
    border.border = 0;
    border.borderColor = objects::ThemeLink(u"@BorderColor");
    border.borderStyle.SetText(u"FLAT");
    fill.fill = 0;
    // The fixed colour stays under the link.
    fill.fillColor = CNThemeColor(0xFF8080u);
    fill.fillColor.ParseText(u"@FillColor");
}

const CNPWebBrowser::PROPERTY& CNPWebBrowser::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

CNPWebBrowser::CNPWebBrowser() = default;

CNPWebBrowser::~CNPWebBrowser() = default;

platform::String CNPWebBrowser::GetClassName() { return platform::String(u"WebBrowser"); }

int32_t CNPWebBrowser::GetStyleValue(std::u16string_view name) { return controls::GetPanelStyleValue(m_prop, name); }

int32_t CNPWebBrowser::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPWebBrowser::GetEventTable() { return kEvents.data(); }

int32_t CNPWebBrowser::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPWebBrowser::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPWebBrowser::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetPropertyByName(name, value) && !controls::SetPanelStyleProperty(*this, m_prop, name, value)) {
        return false;
    }
    Invalidate(0);
    return true;
}

bool CNPWebBrowser::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNPWebBrowser::CommonChainClass() const { return typeid(CNPWebBrowser); }

bool CNPWebBrowser::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    return controls::GetPanelStyleProperty(*this, mode == kPropertyCurrent ? m_prop : DefaultProperty(), name, value);
}

void CNPWebBrowser::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPWebBrowser::TakesMethodFirst(std::u16string_view method) const { return kMethods.Contains(method); }

bool CNPWebBrowser::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const std::optional<Method> id = kMethods.Lookup(method);
    if (!id) return CNPControl::CallMethod(method, arguments, result);
    platform::WebView* page = m_page && m_page->IsWindow() ? m_page.get() : nullptr;
    switch (*id) {
        case Method::kNavigate:
            // The engine keeps the first argument at the back.
            if (arguments.empty()) return false;
            if (page) page->Navigate(arguments.back()->GetTextOrEmpty(0).view());
            return true;
        case Method::kGoBack:
            if (page) page->GoBack();
            return true;
        case Method::kGoForward:
            if (page) page->GoForward();
            return true;
        case Method::kGoHome:
            if (page) page->GoHome();
            return true;
        case Method::kGoSearch:
            if (page) page->GoSearch();
            return true;
        case Method::kRefresh:
            if (page) page->Refresh();
            return true;
        case Method::kStop:
            if (page) page->Stop();
            return true;
        case Method::kGetLocationURL:
            result.SetString(page ? page->GetLocationUrl().view() : std::u16string_view());
            return true;
        case Method::kCount:
            break;
    }
    return false;
}

void CNPWebBrowser::OnAttach(platform::Window* window) {
    m_host = window;
    if (IsDesignMode() || window == nullptr || m_page) return;
    auto page = std::make_unique<platform::WebView>();
    if (page->Create(*window)) m_page = std::move(page);
}

void CNPWebBrowser::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    const platform::Rect inside = controls::DrawBackgroundAndBorder(
        *dc, viewRect, zoomX, zoomY, true, m_prop.border,
        controls::MakeFill(m_prop.fill.fill, m_prop.fill.fillColor, m_prop.fill.fillStyle));
    if (IsDesignMode()) {
        DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, u"WebBrowser", true, 0.5);
        return;
    }
    PlaceWindow(inside);
}

void CNPWebBrowser::PlaceWindow(const platform::Rect& rect) {
    if (m_host == nullptr || !m_page || !m_page->IsWindow()) return;
    // Cut to the client area, so the page is never laid out larger than what can show of it.
    const platform::Rect client = m_host->GetClientRect();
    const platform::Rect placed{std::max(rect.left, client.left), std::max(rect.top, client.top),
                                std::min(rect.right, client.right), std::min(rect.bottom, client.bottom)};
    if (placed != m_lastPlaced) {
        m_page->MoveWindow(placed);
        m_lastPlaced = placed;
    }
    m_page->Show(!placed.IsEmpty());
}

bool CNPWebBrowser::IsShownInTree() {
    for (CNPObject* at = this; at != nullptr; at = CNPObject::FromObject(at->GetParent())) {
        if ((at->GetFlags() & kFlagVisible) == 0) return false;
    }
    return true;
}

void CNPWebBrowser::OnHeartBeat() {
    if (m_page && m_page->IsVisible() && !IsShownInTree()) m_page->Show(false);
    CNPControl::OnHeartBeat();
}

void CNPWebBrowser::OnTerminateHook() {
    m_page.reset();
    CNPControl::OnTerminateHook();
}
