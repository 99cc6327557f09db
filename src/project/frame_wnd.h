// CNPFrameWnd: the window a view shows its form in. It hands its messages to the attached view
// (keys to the project root first), drops input while locked, and carries the tool tip window
// the view shows object tips in. Not here: the view's own handling (the browser's views), the
// frameset that places frame windows (frameset_wnd.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"
#include "platform/window.h"
#include "project/frame_tool_tip.h"
#include "project/frame_view.h"

class CNPFrameWnd : public platform::Window, public project::FrameWindowConnectionPoint {
public:
    // Locks clear, no view, no frameset; the tool tip window is made with the window.
    CNPFrameWnd();
    ~CNPFrameWnd() override;

    // Stores the view (not owned), gives it the owner window, the outermost frameset and this
    // window, and points it at this window's tool-tip interface. A null view detaches.
    void AttachView(project::FrameView* view, platform::Window* owner, CNPFramesetWnd* frameset);
    project::FrameView* GetView() const { return m_view; }
    // The frameset that holds this frame (not owned), or null.
    void SetOwnerFrameset(CNPFramesetWnd* frameset) { m_ownerFrameset = frameset; }
    CNPFramesetWnd* GetOwnerFrameset() const { return m_ownerFrameset; }

    // With the activation lock, gaining the focus does not activate the view; with the input
    // lock, no key, mouse or scroll input reaches it.
    void SetActivationLock(bool lock) { m_activationLock = lock ? 1 : 0; }
    void SetInputLock(bool lock) { m_inputLock = lock ? 1 : 0; }
    bool IsActivationLocked() const { return m_activationLock != 0; }
    bool IsInputLocked() const { return m_inputLock != 0; }
    // Set while the window waits for the pointer to leave.
    bool IsTrackingLeave() const { return m_leaveTracking != 0; }

    // The tool tip: stores the text; with a view and a non-empty text the tip takes the root's
    // tool-tip font and the text, is sized to the text plus 4 by 6 pixels and shown where the
    // object's ToolTipX and ToolTipY place it (by the pointer without an object). The empty
    // text hides it.
    void ShowToolTip(std::u16string_view text, CNPObject* object) override;
    // Nothing while no tip text is requested; 0 hides at once; else hides a shown tip once it
    // has been up at least that long (elapsed time in whole seconds, rounded). The view calls
    // it from its heartbeat with the root's ToolTipTimer.
    void HideToolTipWhenDue(int32_t milliseconds);
    void HideToolTip(int32_t milliseconds) override { HideToolTipWhenDue(milliseconds); }
    const platform::String& GetToolTipText() const { return m_toolTipText; }
    CNPToolTip& GetToolTip() { return m_toolTip; }

    // The project clock's tick for the view; 0 without a view.
    intptr_t OnProjectTick(uintptr_t code, intptr_t parameter);
    // Menu and theme commands (ids 44000-44499 and 43980-43999) for the view; false for any
    // other id or without a view.
    bool OnCommand(uint32_t id);
    bool OnUpdateCommand(uint32_t id, project::CommandUpdate& update);

protected:
    void OnCreate() override;
    void OnSize(int32_t cx, int32_t cy) override;
    // With a view the view paints every pixel of the update, on white where the form does not.
    bool OnEraseBackground(platform::DeviceContext& dc) override;
    void OnPaint(platform::DeviceContext& dc) override;
    void OnHScroll(int32_t code, int32_t pos) override;
    void OnVScroll(int32_t code, int32_t pos) override;
    void OnKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags, bool sys) override;
    void OnKeyUp(uint32_t key, uint32_t repeatCount, uint32_t flags, bool sys) override;
    void OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnSetCursor() override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    void OnMouseWheel(uint32_t flags, int16_t delta, int32_t x, int32_t y) override;
    void OnSetFocus() override;
    void OnKillFocus() override;

private:
    // A view is attached and input is not locked.
    bool TakesInput() const { return m_view != nullptr && m_inputLock == 0; }

    int32_t m_activationLock = 0;
    int32_t m_inputLock = 0;
    project::FrameView* m_view = nullptr;
    CNPFramesetWnd* m_ownerFrameset = nullptr;
    CNPToolTip m_toolTip;
    platform::String m_toolTipText;
    int32_t m_leaveTracking = 0;
};
