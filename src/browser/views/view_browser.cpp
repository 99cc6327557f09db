// CNPViewBrowser: forwarding to the project browser, mouse and key routing with the one-shot
// mouse modes, zoom and stretch, the clock ticks, child views and the hidden views. Not here:
// form requests and history (view_browser_forms.cpp), painting (view_paint.cpp).
#include "browser/views/view_browser.h"

#include <algorithm>
#include <cmath>

#include "base/ref_count.h"
#include "browser/views/in_place_edit_hook.h"
#include "browser/views/project_base.h"
#include "browser/views/view_browser_control.h"
#include "platform/key_state.h"
#include "project/frame_wnd.h"
#include "project/frameset_wnd.h"
#include "project/root_client.h"
#include "project/server_settings.h"

using platform::String;

namespace {

browser::InPlaceEditHooks& Hooks() {
    static browser::InPlaceEditHooks hooks;
    return hooks;
}

platform::Rect Normalized(platform::Point a, platform::Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A root property as a value; false when there is no root or no such property.
bool RootProperty(CNPObject* root, std::u16string_view name, CNValue& value) {
    return root != nullptr && root->GetPropertyByName(CNPObject::kPropertyCurrent, name, value);
}

}  // namespace

namespace browser {

void SetInPlaceEditHooks(const InPlaceEditHooks& hooks) {
    const bool complete =
        hooks.create && hooks.destroy && hooks.isEditing && hooks.isVisible && hooks.movesFocus && hooks.endEdit;
    Hooks() = complete ? hooks : InPlaceEditHooks{};
}

const InPlaceEditHooks& GetInPlaceEditHooks() { return Hooks(); }

}  // namespace browser

CNPViewBrowser::CNPViewBrowser() { m_zoomRatio = 1.0; }

CNPViewBrowser::~CNPViewBrowser() {
    ResetState();
    ReleaseChildViews();
    // Children the project browser could not release still belong to this view.
    for (CNPViewBrowser* child : m_childViews) child->Delete();
    m_childViews.clear();
    if (m_inPlaceEdit != nullptr && Hooks().destroy) Hooks().destroy(m_inPlaceEdit);
}

// ---- Forwarding.

void CNPViewBrowser::MarkDirty(int32_t all) {
    m_dirty = 1;
    if (all != 0 && m_currentForm != nullptr) m_currentForm->Invalidate(0);
}

void CNPViewBrowser::MarkRedrawAll() {
    MarkDirty(1);
    m_blitAll = 1;
}

CNPInPlaceEdit* CNPViewBrowser::GetInPlaceEdit() {
    if (m_inPlaceEdit == nullptr && Hooks().create) m_inPlaceEdit = Hooks().create(this);
    return m_inPlaceEdit;
}

void CNPViewBrowser::EndInPlaceEditNotify(int32_t code) {
    CNPInPlaceEdit* edit = GetInPlaceEdit();
    if (edit != nullptr && Hooks().endEdit) Hooks().endEdit(edit, code);
}

platform::Window* CNPViewBrowser::GetMainWnd() { return m_project ? m_project->GetMainWindow() : nullptr; }
platform::Window* CNPViewBrowser::GetMainViewFrameWnd() {
    return m_project ? m_project->GetMainViewFrameWindow() : nullptr;
}
SERVERSETTINGS* CNPViewBrowser::GetServerSettings() { return m_project ? m_project->GetServerSettings() : nullptr; }
CNBindScriptParser* CNPViewBrowser::CreateBindParser(std::u16string_view text, bool input) {
    return m_project ? m_project->CreateBindParser(text, input) : nullptr;
}
CNScript* CNPViewBrowser::GetScript() { return m_project ? m_project->GetScript() : nullptr; }
objects::TagServerInterface* CNPViewBrowser::GetTagServer() { return m_project ? m_project->GetTagServer() : nullptr; }
String CNPViewBrowser::ResolveFilePath(std::u16string_view reference, int32_t flag) {
    return m_project ? m_project->ResolveFileReference(reference, flag) : String();
}
bool CNPViewBrowser::CreateControlView(CNPObject& viewControl, browser::ViewControlLink& link) {
    return m_project ? browser::CreateControlView(*m_project, *this, viewControl, link) : false;
}
int32_t CNPViewBrowser::GetLoginState() { return m_project ? m_project->GetLoginState() : 0; }
bool CNPViewBrowser::IsLoggedIn() { return m_project ? m_project->IsLoggedIn() : false; }
bool CNPViewBrowser::SendInfoMessage(std::u16string_view text, int32_t detail) {
    return m_project ? m_project->SendInfoMessage(text, detail) : false;
}
bool CNPViewBrowser::CallDialogMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result,
                                      std::u16string_view viewName) {
    if (m_project == nullptr) return false;
    const String name = viewName.empty() ? m_name : String(viewName);
    return m_project->CallDialogMethod(method, arguments, result, name.view());
}
String CNPViewBrowser::GetProjectFilePath(std::u16string_view fileName) {
    return m_project ? m_project->ResolvePath(fileName) : String();
}
CNPObject* CNPViewBrowser::GetRoot() { return m_project ? m_project->GetRoot() : nullptr; }
void CNPViewBrowser::SetPopupMenuTarget(bool set, CNPObject* object) {
    if (m_project) m_project->SetPopupMenuTarget(set, object);
}
void CNPViewBrowser::SetMainMenuTarget(bool set, CNPObject* object) {
    if (m_project) m_project->SetMainMenuTarget(set, object);
}
int32_t CNPViewBrowser::GetMenuCommandId(std::u16string_view name) {
    return m_project ? m_project->GetMenuCommandId(name) : 0;
}
bool CNPViewBrowser::GetMenuCommandState(int32_t commandId, int32_t& enabled, int32_t& checked) {
    return m_project ? m_project->GetCommandState(commandId, enabled, checked) : false;
}
bool CNPViewBrowser::PostFrameCommand(int32_t commandId) {
    if (m_project == nullptr || m_frameWindow == nullptr) return false;
    return m_project->PostFrameCommand(commandId);
}
void CNPViewBrowser::OnPopupMenuCommand(uint32_t commandId) {
    if (m_project) m_project->OnPopupMenuCommand(commandId);
}
void CNPViewBrowser::OnUpdatePopupMenuCommand(uint32_t commandId, bool& enabled, bool& checked) {
    if (m_project == nullptr) return;
    project::CommandUpdate update{enabled, checked};
    m_project->OnUpdatePopupMenuCommand(commandId, update);
    enabled = update.enabled;
    checked = update.checked;
}
void CNPViewBrowser::OnThemeMenuCommand(uint32_t commandId) {
    if (m_project) m_project->OnThemeMenuCommand(commandId);
}
void CNPViewBrowser::OnUpdateThemeMenuCommand(uint32_t commandId, bool& enabled, bool& checked) {
    if (m_project == nullptr) return;
    project::CommandUpdate update{enabled, checked};
    m_project->OnUpdateThemeMenuCommand(commandId, update);
    enabled = update.enabled;
    checked = update.checked;
}
bool CNPViewBrowser::HandleTabKey(uint32_t keyCode) { return m_project ? m_project->HandleTabKey(keyCode) : false; }
void CNPViewBrowser::PassKeyToForm(uint32_t keyCode) {
    if (m_currentForm == nullptr) return;
    base::ScopedRef keep(m_currentForm);
    m_currentForm->OnKeyTab(keyCode);
}
int32_t CNPViewBrowser::GetBrowserInstanceId() { return m_project ? m_project->GetBrowserInstanceId() : 0; }
bool CNPViewBrowser::GetServerTime(platform::OleDate& time) {
    return m_project ? m_project->GetServerTime(time) : false;
}
util::NumberFormatOps::NUMBERFORMATTABLE* CNPViewBrowser::GetNumberFormats() {
    return m_project ? m_project->GetNumberFormats() : nullptr;
}
util::DateTimeTableOps::DATETIMEFORMATTABLE* CNPViewBrowser::GetDateTimeFormats() {
    return m_project ? m_project->GetDateTimeFormats() : nullptr;
}
util::BlinkOps::BLINKFORMATTABLE* CNPViewBrowser::GetBlinkFormats() {
    return m_project ? m_project->GetBlinkFormats() : nullptr;
}
bool CNPViewBrowser::IsKeyDown(int32_t virtualKey) { return platform::IsVirtualKeyDown(virtualKey); }
String CNPViewBrowser::TranslateText(std::u16string_view key, std::u16string_view language) {
    return m_project ? m_project->Translate(key, language) : String();
}
void CNPViewBrowser::BeginAnimation(int32_t speedClass) {
    if (m_project) m_project->BeginAnimation(speedClass);
}
void CNPViewBrowser::EndAnimation(int32_t speedClass) {
    if (m_project) m_project->EndAnimation(speedClass);
}

bool CNPViewBrowser::IsApplicationVisible() {
    if (m_project != nullptr && m_project->IsTaskbarIconMode()) return false;
    // The platform reports no minimised state; a hidden main window counts as not visible.
    platform::Window* main = m_project ? m_project->GetMainWindow() : nullptr;
    return !(main != nullptr && main->IsWindow() && !main->IsVisible());
}

// ---- View operations.

int32_t CNPViewBrowser::GetMouseMode() {
    int32_t mode = m_mouseMode;
    if (mode == 0 && m_project != nullptr) mode = m_project->GetMouseMode();
    if ((mode == 1 || mode == 2) && !IsZoomAllowed()) return 0;
    return mode;
}

void CNPViewBrowser::ResetState() {
    if (m_currentForm != nullptr) {
        m_currentForm->DestroyWindows();
        HideToolTip(0);
    }
    DropFormRequests();
    ClearHistory();
    m_dirty = 0;
    m_closing = 0;
    m_skipKeyDown = 0;
}

void CNPViewBrowser::ReleaseChildViews() {
    if (m_project == nullptr) return;
    for (CNPViewBrowser* child : m_childViews) {
        if (CNPForm* form = child->GetForm()) {
            child->SetCurrentForm(nullptr);
            m_project->ReleaseForm(form);
        }
        child->OnBeforeDelete();
        child->Delete();
    }
    m_childViews.clear();
}

CNPView* CNPViewBrowser::FindChildView(std::u16string_view name) {
    for (CNPViewBrowser* child : m_childViews) {
        if (child->GetName().view() == name) return child;
    }
    return nullptr;
}

void CNPViewBrowser::AddChildView(CNPViewBrowser* child) {
    if (child != nullptr) m_childViews.push_back(child);
}

bool CNPViewBrowser::ActivateView() { return m_project ? m_project->SetActiveView(this) : false; }

bool CNPViewBrowser::IsInPlaceEditActive() {
    if (m_inPlaceEdit == nullptr || !Hooks().isEditing) return false;
    // The focus the edit window takes while it opens is no operator's: the form keeps its focus.
    return Hooks().isEditing(m_inPlaceEdit) || Hooks().movesFocus(m_inPlaceEdit);
}

void CNPViewBrowser::ReleaseFocusObject() {
    if (m_currentForm == nullptr) return;
    m_currentForm->KillFocusChild();
    m_currentForm->Invalidate(0);
}

bool CNPViewBrowser::IsZoomAllowed() {
    if (m_currentForm == nullptr) return false;
    CNValue value;
    if (m_currentForm->GetPropertyByName(CNPObject::kPropertyCurrent, u"AllowZoom", value)) {
        const String text = value.GetText();
        if (text.CompareNoCase(u"TRUE") == 0 || (value.IsNumberAt(0) && value.GetNumber() == 1)) return true;
        if (text.CompareNoCase(u"FALSE") == 0 || (value.IsNumberAt(0) && value.GetNumber() == 2)) return false;
    }
    CNValue rootValue;
    if (RootProperty(GetRoot(), u"AllowZoom", rootValue)) return rootValue.GetBool() != 0;
    return true;
}

void CNPViewBrowser::SetZoomRatio(double ratio) {
    if (ratio != 0 && !IsZoomAllowed()) return;
    if (ratio > kMaxZoom) ratio = kMaxZoom;
    if (ratio != 0 && ratio < kMinZoom) ratio = kMinZoom;
    if (ratio == m_zoomRatio) return;
    m_zoomRatio = ratio;
    if (ratio == 0 && m_currentForm != nullptr) {
        m_currentForm->ScrollRequestX() = {};
        m_currentForm->ScrollRequestY() = {};
        m_currentForm->ScrollRequestX().pending = true;
        m_currentForm->ScrollRequestY().pending = true;
    }
    ReleaseFocusObject();
    MarkDirty(0);
}

void CNPViewBrowser::SetStretchMode(int32_t mode) {
    if (mode == m_stretchMode && m_zoomRatio == 0) return;
    m_zoomRatio = 0;
    m_stretchMode = mode;
    ReleaseFocusObject();
    MarkDirty(0);
}

void CNPViewBrowser::ChooseModeCursor() {
    switch (GetMouseMode()) {
        case 1:
            m_modeCursor = kCursorZoomIn;
            break;
        case 2:
            m_modeCursor = kCursorZoomOut;
            break;
        default:
            m_modeCursor = m_customCursor != 0 ? m_customCursor : kCursorArrow;
            break;
    }
}

bool CNPViewBrowser::OnSetCursor() {
    if (m_frameWindow != nullptr && m_modeCursor != 0 && !(m_project && m_project->IsWaitCursor())) {
        // The platform knows the arrow only; the zoom cursors show as the arrow there.
        m_frameWindow->SetCursor(platform::CursorShape::Arrow);
    }
    return true;
}

void CNPViewBrowser::RedrawIfDirty() {
    if (m_dirty == 0) return;
    m_dirty = 0;
    CNPForm* form = m_currentForm;
    const bool partial = form != nullptr && m_frameWindow != nullptr &&
                         form->GetSettings().drawMode == CNPForm::kDrawModeAccelerate && !form->IsPaintPending() &&
                         m_fullPaint == 0 && m_blitAll == 0 && !m_paintedClient.IsEmpty();
    const platform::Rect area = partial ? PendingArea() : platform::Rect{};
    if (area.IsEmpty()) {
        InvalidateFrame();
    } else {
        m_frameWindow->InvalidateRect(area);
    }
}

intptr_t CNPViewBrowser::OnProjectTick(uintptr_t code, intptr_t parameter) {
    switch (code) {
        case 0:
            ProcessFormRequests();
            for (CNPViewBrowser* child : m_childViews) child->OnProjectTick(0, parameter);
            if (m_currentForm != nullptr) m_currentForm->Initialize(true);
            RedrawIfDirty();
            break;
        case 1: {
            if (m_currentForm != nullptr) m_currentForm->HeartBeatIfAlive();
            CNValue timer;
            if (RootProperty(GetRoot(), u"ToolTipTimer", timer) && timer.GetNumber() != 0) {
                HideToolTip(static_cast<uint32_t>(timer.GetNumber()));
            }
            break;
        }
        case 6:
            if (m_currentForm != nullptr) m_currentForm->TickIfAlive();
            for (CNPViewBrowser* child : m_childViews) child->OnProjectTick(6, parameter);
            RedrawIfDirty();
            break;
        case 7:
            if (m_currentForm != nullptr) m_currentForm->Tick2IfAlive();
            for (CNPViewBrowser* child : m_childViews) child->OnProjectTick(7, parameter);
            break;
        default:
            break;
    }
    return 0;
}

// ---- Scrolling.

void CNPViewBrowser::OnChildNotifyH(int32_t, int32_t) {
    ReleaseFocusObject();
    if (m_currentForm != nullptr && m_frameWindow != nullptr && m_frameWindow->IsWindow()) {
        m_currentForm->ScrollRequestX().position = m_frameWindow->GetScrollPos(platform::ScrollBar::Horizontal);
    }
}

void CNPViewBrowser::OnChildNotifyV(int32_t, int32_t) {
    ReleaseFocusObject();
    if (m_currentForm != nullptr && m_frameWindow != nullptr && m_frameWindow->IsWindow()) {
        m_currentForm->ScrollRequestY().position = m_frameWindow->GetScrollPos(platform::ScrollBar::Vertical);
    }
}

// ---- Keys.

void CNPViewBrowser::OnKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags) {
    m_keyDownSeen = 1;
    // The key that ended an input (Tab, Enter) has done its work there.
    if (m_skipKeyDown != 0) {
        m_skipKeyDown = 0;
        return;
    }
    if (m_currentForm != nullptr) m_currentForm->OnKeyDown(key, repeatCount, flags);
}

void CNPViewBrowser::OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) {
    if (m_currentForm != nullptr) m_currentForm->OnChar(character, repeatCount, flags);
}

void CNPViewBrowser::OnKeyUp(uint32_t key, uint32_t repeatCount, uint32_t flags) {
    // A key pressed in another window still gets its down event here.
    if (m_keyDownSeen == 0) OnKeyDown(key, repeatCount, flags);
    m_keyDownSeen = 0;
    constexpr uint32_t kEscape = 27;
    if (key == kEscape && m_project != nullptr && m_framesetWindow != nullptr &&
        m_framesetWindow == m_project->GetMainFrameset()) {
        CNPObject* root = GetRoot();
        CNValue esc;
        if (root == nullptr || (RootProperty(root, u"EscToReleaseFullScreen", esc) && esc.GetBool() != 0)) {
            m_project->SetFullScreenMode(0, true);
            return;
        }
    }
    if (m_currentForm != nullptr) m_currentForm->OnKeyUp(key, repeatCount, flags);
}

// ---- Mouse.

void CNPViewBrowser::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (m_currentForm == nullptr || IsOpeningForm()) return;
    // As any tool tip, a shown one goes when a button is pressed: it must not cover the input
    // (an in-place edit, a list) that the press may open.
    HideToolTip(0);
    ActivateView();
    switch (const int32_t mode = GetMouseMode()) {
        case 1:
        case 2:
        case 3:
            m_dragMode = mode;
            m_selection = {x, y, x, y};
            MarkDirty(0);
            break;
        default:
            m_currentForm->OnLButtonDown(flags, x, y);
            break;
    }
    m_pressPoint = {x, y};
}

void CNPViewBrowser::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    if (m_currentForm == nullptr || IsOpeningForm()) return;
    m_mousePos = {x, y};
    ChooseModeCursor();
    if (m_dragMode != 0) {
        m_selection = Normalized(m_pressPoint, {x, y});
        MarkDirty(0);
        return;
    }
    m_currentForm->OnMouseMove(flags, x, y);
}

void CNPViewBrowser::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    if (m_currentForm == nullptr || IsOpeningForm()) return;
    if (m_dragMode == 0) {
        m_currentForm->OnLButtonUp(flags, x, y);
        return;
    }
    m_selection = {};
    const platform::Rect dragged = Normalized(m_pressPoint, {x, y});
    const platform::Rect view = m_currentForm->GetViewRect();
    const double center[2] = {(dragged.left + dragged.right) / 2.0, (dragged.top + dragged.bottom) / 2.0};
    auto centreToForm = [&] {
        const platform::Point local =
            m_currentForm->ViewToLocalPoint(static_cast<int32_t>(center[0]), static_cast<int32_t>(center[1]));
        SetZoomCenter(local.x, local.y);
    };
    if (m_dragMode == 1) {
        double ratio;
        if (dragged.Width() < kClickSize && dragged.Height() < kClickSize) {
            ratio = (m_zoomRatio == 0 ? 1.0 : m_zoomRatio) * kZoomInStep;
        } else {
            const platform::Rect design = m_currentForm->GetRect();
            const double sx = double(view.Width()) / double(std::max<int64_t>(dragged.Width(), 1));
            const double sy = double(view.Height()) / double(std::max<int64_t>(dragged.Height(), 1));
            const double fx = double(view.Width()) / double(std::max<int64_t>(design.Width(), 1));
            const double fy = double(view.Height()) / double(std::max<int64_t>(design.Height(), 1));
            ratio = std::min(sx, sy) * std::min(fx, fy);
        }
        centreToForm();
        SetZoomRatio(ratio);
    } else if (m_dragMode == 2) {
        // From no explicit zoom the fitted size counts as 1.0, so zoom out always shrinks.
        centreToForm();
        SetZoomRatio((m_zoomRatio == 0 ? 1.0 : m_zoomRatio) * kZoomOutStep);
    } else if (m_dragMode == 3) {
        const platform::Rect local = m_currentForm->ViewToLocalRect(dragged);
        CNValue left(double(local.left)), top(double(local.top)), width(double(local.Width())),
            height(double(local.Height()));
        m_currentForm->CallEvent(u"OnMouseSelection", {&left, &top, &width, &height});
    }
    m_mouseMode = 0;
    if (m_project != nullptr) m_project->SetMouseMode(0);
    m_dragMode = 0;
    MarkDirty(0);
    ChooseModeCursor();
}

void CNPViewBrowser::OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    if (m_currentForm == nullptr || IsOpeningForm()) return;
    OnLButtonDown(flags, x, y);
    if (m_currentForm != nullptr) m_currentForm->OnLButtonDblClk(flags, x, y);
}

#define VIEW_BROWSER_FORWARD_BUTTON(Name)                             \
    void CNPViewBrowser::Name(uint32_t flags, int32_t x, int32_t y) { \
        if (m_currentForm == nullptr || IsOpeningForm()) return;      \
        m_currentForm->Name(flags, x, y);                             \
    }
VIEW_BROWSER_FORWARD_BUTTON(OnRButtonUp)
VIEW_BROWSER_FORWARD_BUTTON(OnRButtonDblClk)
VIEW_BROWSER_FORWARD_BUTTON(OnMButtonUp)
VIEW_BROWSER_FORWARD_BUTTON(OnMButtonDblClk)
#undef VIEW_BROWSER_FORWARD_BUTTON

void CNPViewBrowser::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (m_currentForm == nullptr || IsOpeningForm()) return;
    HideToolTip(0);
    m_currentForm->OnRButtonDown(flags, x, y);
}

void CNPViewBrowser::OnMButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (m_currentForm == nullptr || IsOpeningForm()) return;
    HideToolTip(0);
    m_currentForm->OnMButtonDown(flags, x, y);
}

void CNPViewBrowser::OnMouseLeave() {
    if (m_currentForm == nullptr || IsOpeningForm()) return;
    m_currentForm->OnMouseOut(0, m_mousePos.x, m_mousePos.y);
}

void CNPViewBrowser::OnMouseWheel(uint32_t flags, int16_t delta, int32_t x, int32_t y) {
    if (m_currentForm == nullptr || IsOpeningForm()) return;
    m_currentForm->OnMouseWheel(flags, delta, x, y);
}

// ---- Hidden views.

intptr_t CNPHiddenViewBrowser::OnProjectTick(uintptr_t code, intptr_t) {
    switch (code) {
        case 0:
            ProcessFormRequests();
            if (m_currentForm != nullptr) m_currentForm->Initialize(true);
            break;
        case 1:
            if (m_currentForm != nullptr) m_currentForm->HeartBeatIfAlive();
            break;
        case 6:
            if (m_currentForm != nullptr) m_currentForm->TickIfAlive();
            RedrawIfDirty();
            break;
        case 7:
            if (m_currentForm != nullptr) m_currentForm->Tick2IfAlive();
            break;
        default:
            break;
    }
    return 0;
}

void CNPHiddenViewBrowsers::Add(CNPHiddenViewBrowser* view) {
    if (view != nullptr) m_views.push_back(view);
}

CNPHiddenViewBrowser* CNPHiddenViewBrowsers::Find(std::u16string_view name) const {
    for (CNPHiddenViewBrowser* view : m_views) {
        if (view->GetName().view() == name) return view;
    }
    return nullptr;
}

bool CNPHiddenViewBrowsers::Remove(CNPHiddenViewBrowser* view) {
    auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end()) return false;
    m_views.erase(found);
    view->Delete();
    return true;
}

void CNPHiddenViewBrowsers::DeleteAll() {
    std::vector<CNPHiddenViewBrowser*> views;
    views.swap(m_views);
    for (CNPHiddenViewBrowser* view : views) {
        view->SetCurrentForm(nullptr);
        view->ReleaseChildViews();
        view->ResetState();
        view->Delete();
    }
}

void CNPHiddenViewBrowsers::MarkAll() {
    for (CNPHiddenViewBrowser* view : m_views) view->MarkRedrawAll();
}

void CNPHiddenViewBrowsers::OnProjectTick(uintptr_t code, intptr_t parameter) {
    // A tick may open forms whose scripts add hidden views: walk a copy.
    const std::vector<CNPHiddenViewBrowser*> views = m_views;
    for (CNPHiddenViewBrowser* view : views) view->OnProjectTick(code, parameter);
    for (size_t i = m_views.size(); i-- > 0;) {
        if (m_views[i]->IsClosing()) Remove(m_views[i]);
    }
}
