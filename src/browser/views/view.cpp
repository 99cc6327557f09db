// CNPView: the answers a plain view gives itself (windows, images, file names, tool tips, the
// fitting state of its form) and the empty input and clock handling of a view that routes
// nothing. Not here: the browser's view (view_browser.cpp).
#include "browser/views/view.h"

#include "browser/views/project_base.h"
#include "project/form_geometry.h"
#include "project/frame_wnd.h"
#include "project/frameset_wnd.h"
#include "util/global.h"

using platform::String;

CNPView::CNPView() = default;
CNPView::~CNPView() {
    if (m_project != nullptr) m_project->ForgetView(this);
}

void CNPView::Delete() { delete this; }

bool CNPView::GetViewMode() { return m_project ? m_project->GetProjectFlagA() != 0 : false; }
bool CNPView::IsDesignMode() { return m_project ? m_project->IsDesignMode() : true; }
bool CNPView::IsFixedScrollBarMode() { return m_project ? m_project->IsFixedScrollBarMode() : true; }
int32_t CNPView::GetProjectFlagB() { return m_project ? m_project->GetProjectFlagB() : 0; }

platform::Window* CNPView::GetFramesetWnd() { return m_framesetWindow; }
platform::Window* CNPView::GetFrameWnd() { return m_frameWindow; }
platform::CaptureSource* CNPView::GetCaptureWindow() { return m_frameWindow; }

CNImageHolder* CNPView::GetImage(std::u16string_view name) {
    if (name.empty() || m_project == nullptr) return nullptr;
    return m_project->LoadImage(name);
}

bool CNPView::ReleaseImage(CNImageHolder* holder) {
    if (holder == nullptr || m_project == nullptr) return false;
    m_project->ReleaseImage(holder);
    return true;
}

String CNPView::ResolveFilePath(std::u16string_view reference, int32_t) {
    const String text(reference);
    if (text.IsEmpty()) return {};
    if (text.StartsWith(u"sys:")) {
        String path;
        CQGlobal& global = CQGlobal::Instance();
        if (!global.ExtractResourceFile(path, text, global.m_resourceFolder, nullptr)) return {};
        return path;
    }
    return text;
}

CNPObject* CNPView::GetCurrentForm() { return m_currentForm; }

platform::Rect browser::ToolTipClearOfPointer(const platform::Rect& tip, platform::Point cursor) {
    const bool overlaps = tip.left < cursor.x + kPointerPictureWidth && cursor.x < tip.right &&
                          tip.top < cursor.y + kPointerPictureHeight && cursor.y < tip.bottom;
    if (!overlaps) return tip;
    const int32_t dy = cursor.y + kPointerPictureHeight - tip.top;
    return platform::Rect{tip.left, tip.top + dy, tip.right, tip.bottom + dy};
}

void CNPView::ShowToolTip(std::u16string_view text, CNPObject* object) {
    if (m_frameCp == nullptr) return;
    m_frameCp->ShowToolTip(text, object);
    // A tip under the pointer would hide what the user is about to click and take the click.
    if (text.empty() || m_frameWindow == nullptr ||
        m_frameCp != static_cast<FrameWindowConnectionPoint*>(m_frameWindow))
        return;
    CNPToolTip& tip = m_frameWindow->GetToolTip();
    if (!tip.IsWindow()) return;
    const platform::Rect placed = tip.GetWindowRect();
    const platform::Rect clear = browser::ToolTipClearOfPointer(placed, m_frameWindow->GetCursorPos());
    if (clear != placed) tip.MoveWindow(clear);
}

void CNPView::HideToolTip(uint32_t milliseconds) {
    if (m_frameCp != nullptr) m_frameCp->HideToolTip(static_cast<int32_t>(milliseconds));
}

bool CNPView::IsOpeningForm() { return false; }
void CNPView::SetFormHistoryMax(int32_t) {}
int32_t CNPView::GetFormHistoryMax() { return -1; }
int32_t CNPView::GetMouseMode() { return m_mouseMode; }

bool CNPView::Attach(platform::Window* host, CNPFramesetWnd* frameset, CNPFrameWnd* frame) {
    m_hostWindow = host;
    m_framesetWindow = frameset;
    m_frameWindow = frame;
    m_frameFormWindow.SetFrame(frame);
    m_hostFormWindow.SetFrame(frame);
    return true;
}

void CNPView::Close() {
    if (m_project != nullptr) m_project->CloseViewForm(this);
}

objects::FormFrameWindow* CNPView::GetFormFrameWindow() {
    return m_frameFormWindow.HasWindow() ? &m_frameFormWindow : nullptr;
}

objects::FormWindow* CNPView::GetFormHostWindow() { return m_hostFormWindow.HasWindow() ? &m_hostFormWindow : nullptr; }

bool CNPView::AttachFrame(platform::Window* owner, CNPFramesetWnd* frameset, CNPFrameWnd* frame) {
    return Attach(owner, frameset, frame);
}

void CNPView::SetViewRect(platform::DeviceContext* dc, const platform::Rect& rect) {
    if (m_currentForm != nullptr) m_currentForm->SetViewRectAndRescale(dc, rect);
}

bool CNPView::ActivateView() { return false; }

void CNPView::InvalidateFrame() {
    if (m_frameWindow != nullptr && m_frameWindow->IsWindow()) m_frameWindow->Invalidate();
}

bool CNPView::IsInPlaceEditActive() { return true; }
void CNPView::ReleaseFocusObject() {}
void CNPView::SetStretchMode(int32_t) {}
int32_t CNPView::GetStretchMode() { return 0; }
bool CNPView::IsZoomAllowed() { return true; }
void CNPView::SetZoomRatio(double ratio) { m_zoomRatio = ratio; }

void CNPView::SetZoomCenter(int32_t x, int32_t y) {
    m_zoomCenter = {x, y};
    m_zoomCenterPending = 1;
}

void CNPView::SetScrollSizes(int32_t width, int32_t height) {
    m_scrollWidth = width;
    m_scrollHeight = height;
    m_scrollPageX = width / 10;
    m_scrollPageY = height / 10;
    m_scrollLineX = m_scrollPageX / 10;
    m_scrollLineY = m_scrollPageY / 10;
    UpdateScrollBars();
}

void CNPView::UpdateScrollBars() {
    namespace geometry = project::FormGeometry;
    if (m_frameWindow == nullptr || !m_frameWindow->IsWindow()) return;
    const platform::Rect outer = m_frameWindow->GetWindowRect();
    geometry::ScrollFrame frame;
    frame.outer = platform::Size{static_cast<int32_t>(outer.Width()), static_cast<int32_t>(outer.Height())};
    // The rule counts a bar one pixel wider than the metric; ours take the metric exactly.
    const int32_t metric = platform::Window::GetSystemScrollBarSize() - 1;
    frame.systemVScrollWidth = metric;
    frame.systemHScrollHeight = metric;
    frame.hasBorder = (m_frameWindow->GetStyle() & platform::ws::kBorder) != 0;
    constexpr uint32_t kBars = platform::ws::kHScroll | platform::ws::kVScroll;
    if (!geometry::FrameHoldsScrollBars(frame)) {
        const platform::Rect client = m_frameWindow->GetClientRect();
        if (client.Width() >= 1 && client.Height() >= 1) m_frameWindow->ModifyStyle(kBars, 0);
        return;
    }
    geometry::ScrollBarInput input;
    input.content = platform::Size{m_scrollWidth, m_scrollHeight};
    input.frame = frame.outer;
    input.bars = geometry::ScrollBarSizes(frame);
    input.modeX = m_scrollBarModeX;
    input.modeY = m_scrollBarModeY;
    input.position = platform::Point{m_frameWindow->GetScrollPos(platform::ScrollBar::Horizontal),
                                     m_frameWindow->GetScrollPos(platform::ScrollBar::Vertical)};
    const geometry::ScrollBarPlan plan = geometry::ComputeScrollBars(input);
    const uint32_t wanted = (plan.needX ? platform::ws::kHScroll : 0u) | (plan.needY ? platform::ws::kVScroll : 0u);
    if ((m_frameWindow->GetStyle() & kBars) != wanted) m_frameWindow->ModifyStyle(kBars & ~wanted, wanted);
    const auto range = [](int32_t size) { return size > 0 ? size - 1 : 0; };
    if (plan.needX) {
        m_frameWindow->SetScrollRange(platform::ScrollBar::Horizontal, 0, range(m_scrollWidth), plan.page.cx);
        m_frameWindow->SetScrollPos(platform::ScrollBar::Horizontal, plan.position.x);
    }
    if (plan.needY) {
        m_frameWindow->SetScrollRange(platform::ScrollBar::Vertical, 0, range(m_scrollHeight), plan.page.cy);
        m_frameWindow->SetScrollPos(platform::ScrollBar::Vertical, plan.position.y);
    }
}

intptr_t CNPView::GetCursor() { return 0; }

CNPObject* CNPView::GetRoot() { return nullptr; }
void CNPView::PaintForm(platform::DeviceContext& dc, uint32_t base) { dc.FillRect(dc.GetClipRegion().GetBox(), base); }
void CNPView::OnChildNotifyH(int32_t, int32_t) {}
void CNPView::OnChildNotifyV(int32_t, int32_t) {}
void CNPView::OnKeyDown(uint32_t, uint32_t, uint32_t) {}
void CNPView::OnKeyUp(uint32_t, uint32_t, uint32_t) {}
void CNPView::OnChar(uint32_t, uint32_t, uint32_t) {}
void CNPView::OnLButtonDown(uint32_t, int32_t, int32_t) {}
void CNPView::OnLButtonUp(uint32_t, int32_t, int32_t) {}
void CNPView::OnLButtonDblClk(uint32_t, int32_t, int32_t) {}
void CNPView::OnRButtonDown(uint32_t, int32_t, int32_t) {}
void CNPView::OnRButtonUp(uint32_t, int32_t, int32_t) {}
void CNPView::OnRButtonDblClk(uint32_t, int32_t, int32_t) {}
void CNPView::OnMButtonDown(uint32_t, int32_t, int32_t) {}
void CNPView::OnMButtonUp(uint32_t, int32_t, int32_t) {}
void CNPView::OnMButtonDblClk(uint32_t, int32_t, int32_t) {}
void CNPView::OnMouseMove(uint32_t, int32_t, int32_t) {}
void CNPView::OnMouseLeave() {}
void CNPView::OnMouseWheel(uint32_t, int16_t, int32_t, int32_t) {}

void CNPView::OnUpdateMenuCommand(uint32_t id, project::CommandUpdate& update) {
    OnUpdatePopupMenuCommand(id, update.enabled, update.checked);
}

void CNPView::OnUpdateThemeCommand(uint32_t id, project::CommandUpdate& update) {
    OnUpdateThemeMenuCommand(id, update.enabled, update.checked);
}

intptr_t CNPView::OnProjectTick(uintptr_t, intptr_t) { return 0; }
CNPView* CNPView::FindChildView(std::u16string_view) { return nullptr; }

void CNPView::SetCurrentForm(CNPForm* form) {
    m_currentForm = form;
    InvalidateFrame();
}

void CNPView::SetScrollBarsAndAlignment(int32_t scrollBarX, int32_t scrollBarY, int32_t alignmentX,
                                        int32_t alignmentY) {
    m_scrollBarModeX = scrollBarX;
    m_scrollBarModeY = scrollBarY;
    m_placementX = alignmentX;
    m_placementY = alignmentY;
}
