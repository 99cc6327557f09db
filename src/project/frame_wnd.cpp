// The frame window's message handling: every handler passes its message to the attached view;
// keys go to the project root first; input waits while the input lock is set. Also the tool
// tips the view shows through the frame. Not here: the frameset's placing of frames.
#include "project/frame_wnd.h"

#include <optional>

#include "core/value.h"
#include "objects/panel_object.h"
#include "objects/property_types.h"
#include "platform/clock.h"
#include "platform/device_context.h"
#include "project/frameset_wnd.h"
#include "project/root_client.h"
#include "util/global.h"

namespace {

// What shows where no form and no view fill is painted: the window's own background.
constexpr uint32_t kEmptyColor = 0x00FFFFFF;

// The index of a tool-tip choice property's text in the common choice list; 0 (MOUSE) when
// the object does not answer it.
int32_t ToolTipChoice(CNPObject* object, std::u16string_view property) {
    CNValue value;
    if (object == nullptr || !object->GetProperty(property, value)) return project::ToolTipPlace::kMouse;
    return CQGlobal::FindInCommaList(std::u16string_view(objects::kToolTipPositionList), value.GetText().view(),
                                     project::ToolTipPlace::kMouse);
}

}  // namespace

CNPFrameWnd::CNPFrameWnd() = default;

CNPFrameWnd::~CNPFrameWnd() {
    if (m_view != nullptr) m_view->SetFrameWindowConnectionPoint(nullptr);
    Destroy();
}

void CNPFrameWnd::AttachView(project::FrameView* view, platform::Window* owner, CNPFramesetWnd* frameset) {
    if (m_view != nullptr && m_view != view) m_view->SetFrameWindowConnectionPoint(nullptr);
    m_view = view;
    if (view == nullptr) return;
    view->AttachFrame(owner, frameset, this);
    view->SetFrameWindowConnectionPoint(this);
}

// ---- Tool tips.

void CNPFrameWnd::ShowToolTip(std::u16string_view text, CNPObject* object) {
    m_toolTipText = platform::String(text);
    if (!m_toolTip.IsWindow()) return;
    if (text.empty()) {
        m_toolTip.Show(false);
        m_toolTip.SetShownTick(std::nullopt);
        return;
    }
    if (m_view == nullptr) return;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    if (auto* root = dynamic_cast<CNPRootClient*>(m_view->GetRoot())) {
        const CNPRootClient::PROJECTSETTINGS& settings = root->GetSettings();
        m_toolTip.SetFont(settings.toolTipFont);
        offsetX = settings.toolTipOffsetX;
        offsetY = settings.toolTipOffsetY;
    }
    m_toolTip.SetText(m_toolTipText);
    const platform::Size textSize = m_toolTip.GetTextSize();
    const platform::Size tip{textSize.cx + CNPToolTip::kExtraWidth, textSize.cy + CNPToolTip::kExtraHeight};
    platform::Rect objectRect;
    int32_t choiceX = project::ToolTipPlace::kMouse;
    int32_t choiceY = project::ToolTipPlace::kMouse;
    if (object != nullptr) {
        objectRect = object->GetViewRect();
        choiceX = ToolTipChoice(object, u"ToolTipX");
        choiceY = ToolTipChoice(object, u"ToolTipY");
    }
    const platform::Point at =
        project::ToolTipOrigin(choiceX, choiceY, GetCursorPos(), objectRect, tip, offsetX, offsetY);
    m_toolTip.Show(true);
    m_toolTip.MoveWindow(platform::Rect{at.x, at.y, at.x + tip.cx, at.y + tip.cy});
    m_toolTip.Invalidate();
    // The monotonic counter, so a change of the wall clock neither keeps a tip up nor drops it.
    m_toolTip.SetShownTick(platform::GetClock().TickCount());
}

void CNPFrameWnd::HideToolTipWhenDue(int32_t milliseconds) {
    if (m_toolTipText.IsEmpty()) return;
    if (milliseconds == 0) {
        ShowToolTip(u"", nullptr);
        return;
    }
    const std::optional<uint32_t> shown = m_toolTip.GetShownTick();
    if (!shown) return;
    // Unsigned subtraction carries the counter's wrap.
    const uint32_t elapsed = platform::GetClock().TickCount() - *shown;
    if (project::IsToolTipDue(elapsed, milliseconds)) ShowToolTip(u"", nullptr);
}

// ---- Messages.

void CNPFrameWnd::OnCreate() {
    m_toolTip.Create(this, platform::Rect{}, platform::ws::kChild | platform::ws::kBorder);
    SetCursor(platform::CursorShape::Arrow);
}

void CNPFrameWnd::OnSize(int32_t cx, int32_t cy) {
    if (m_view != nullptr) m_view->OnFrameSize(platform::Rect{0, 0, cx, cy});
}

bool CNPFrameWnd::OnEraseBackground(platform::DeviceContext&) { return m_view != nullptr; }

void CNPFrameWnd::OnPaint(platform::DeviceContext& dc) {
    if (m_view != nullptr) m_view->PaintForm(dc, kEmptyColor);
}

void CNPFrameWnd::OnHScroll(int32_t code, int32_t pos) {
    if (TakesInput()) m_view->OnChildNotifyH(code, pos);
}

void CNPFrameWnd::OnVScroll(int32_t code, int32_t pos) {
    if (TakesInput()) m_view->OnChildNotifyV(code, pos);
}

void CNPFrameWnd::OnKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags, bool) {
    if (!TakesInput()) return;
    if (CNPObject* root = m_view->GetRoot()) root->OnKeyDown(key, repeatCount, flags);
    if (m_view != nullptr) m_view->OnKeyDown(key, repeatCount, flags);
}

void CNPFrameWnd::OnKeyUp(uint32_t key, uint32_t repeatCount, uint32_t flags, bool) {
    if (!TakesInput()) return;
    if (CNPObject* root = m_view->GetRoot()) root->OnKeyUp(key, repeatCount, flags);
    if (m_view != nullptr) m_view->OnKeyUp(key, repeatCount, flags);
}

void CNPFrameWnd::OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) {
    if (!TakesInput()) return;
    if (CNPObject* root = m_view->GetRoot()) root->OnChar(character, repeatCount, flags);
    if (m_view != nullptr) m_view->OnChar(character, repeatCount, flags);
}

void CNPFrameWnd::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (TakesInput()) m_view->OnLButtonDown(flags, x, y);
}
void CNPFrameWnd::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    if (TakesInput()) m_view->OnLButtonUp(flags, x, y);
}
void CNPFrameWnd::OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    if (TakesInput()) m_view->OnLButtonDblClk(flags, x, y);
}
void CNPFrameWnd::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (TakesInput()) m_view->OnRButtonDown(flags, x, y);
}
void CNPFrameWnd::OnRButtonUp(uint32_t flags, int32_t x, int32_t y) {
    if (TakesInput()) m_view->OnRButtonUp(flags, x, y);
}
void CNPFrameWnd::OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    if (TakesInput()) m_view->OnRButtonDblClk(flags, x, y);
}
void CNPFrameWnd::OnMButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (TakesInput()) m_view->OnMButtonDown(flags, x, y);
}
void CNPFrameWnd::OnMButtonUp(uint32_t flags, int32_t x, int32_t y) {
    if (TakesInput()) m_view->OnMButtonUp(flags, x, y);
}
void CNPFrameWnd::OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    if (TakesInput()) m_view->OnMButtonDblClk(flags, x, y);
}

void CNPFrameWnd::OnSetCursor() {
    if (m_view != nullptr) m_view->OnSetCursor();
}

void CNPFrameWnd::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    if (!TakesInput()) return;
    m_view->OnMouseMove(flags, x, y);
    // The windowing system reports every leave; the flag only mirrors that one is awaited.
    if (m_leaveTracking == 0) m_leaveTracking = 1;
}

void CNPFrameWnd::OnMouseLeave() {
    if (!TakesInput()) return;
    // A leave onto a child window (the tool tip) inside the client area is no leave.
    const platform::Point at = GetCursorPos();
    const platform::Rect client = GetClientRect();
    const bool inside = at.x >= client.left && at.x < client.right && at.y >= client.top && at.y < client.bottom;
    if (!inside) m_view->OnMouseLeave();
    m_leaveTracking = 0;
}

void CNPFrameWnd::OnMouseWheel(uint32_t flags, int16_t delta, int32_t x, int32_t y) {
    if (TakesInput()) m_view->OnMouseWheel(flags, delta, x, y);
}

void CNPFrameWnd::OnSetFocus() {
    if (m_view == nullptr || m_activationLock != 0) return;
    m_view->Activate();
    if (m_ownerFrameset != nullptr) m_ownerFrameset->SetLastActiveFrame(this);
}

void CNPFrameWnd::OnKillFocus() {
    if (m_view != nullptr && !m_view->KeepsFormFocus()) m_view->KillFormFocus();
}

intptr_t CNPFrameWnd::OnProjectTick(uintptr_t code, intptr_t parameter) {
    return m_view != nullptr ? m_view->OnProjectTick(code, parameter) : 0;
}

bool CNPFrameWnd::OnCommand(uint32_t id) {
    if (m_view == nullptr) return false;
    if (id >= project::kFirstMenuCommand && id <= project::kLastMenuCommand) {
        m_view->OnMenuCommand(id);
        return true;
    }
    if (id >= project::kFirstThemeCommand && id <= project::kLastThemeCommand) {
        m_view->OnThemeCommand(id);
        return true;
    }
    return false;
}

bool CNPFrameWnd::OnUpdateCommand(uint32_t id, project::CommandUpdate& update) {
    if (m_view == nullptr) return false;
    if (id >= project::kFirstMenuCommand && id <= project::kLastMenuCommand) {
        m_view->OnUpdateMenuCommand(id, update);
        return true;
    }
    if (id >= project::kFirstThemeCommand && id <= project::kLastThemeCommand) {
        m_view->OnUpdateThemeCommand(id, update);
        return true;
    }
    return false;
}
