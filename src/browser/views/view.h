// CNPView: one view of the running project, showing one form in a frame window, a dialog, a view
// control or nowhere (hidden). It answers the few requests of the view interface that are its
// own (windows, images, file paths, tool tips, cursor) and keeps the fitting state of its form
// (stretch, zoom, placement, scroll sizes). Not here: the browser's request forwarding, mouse and
// key routing, form requests or painting (CNPViewBrowser).
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/views/form_windows.h"
#include "objects/panel_object.h"
#include "objects/view_connection_point.h"
#include "platform/draw_types.h"
#include "platform/string.h"
#include "project/form.h"
#include "project/frame_view.h"

class CNPForm;
class CNPFrameWnd;
class CNPFramesetWnd;

namespace browser {
class ProjectBase;

// The pointer's picture reaches this far right of and below its hot spot.
inline constexpr int32_t kPointerPictureWidth = 12;
inline constexpr int32_t kPointerPictureHeight = 20;

// Where a tool tip placed at tip goes so that it does not lie under the pointer at cursor (nor
// take the clicks meant for what the pointer shows): unchanged when it is clear of the pointer's
// picture, else moved down to start just below it. Coordinates of one window's client area.
platform::Rect ToolTipClearOfPointer(const platform::Rect& tip, platform::Point cursor);
}  // namespace browser

class CNPView : public CNPViewConnectionPoint, public project::FrameView {
public:
    // The tool-tip interface of the frame window, as the views name it.
    using FrameWindowConnectionPoint = project::FrameWindowConnectionPoint;

    // Stretch codes of the view (see ParseStretchMode).
    static constexpr int32_t kStretchNone = 0;
    static constexpr int32_t kStretchFull = 1;
    static constexpr int32_t kStretchKeepRate = 2;
    static constexpr int32_t kResizeFull = 3;
    static constexpr int32_t kResizeKeepRate = 4;

    CNPView();
    ~CNPView() override;
    CNPView(const CNPView&) = delete;
    CNPView& operator=(const CNPView&) = delete;

    // Destroys and frees the view (views live on the heap).
    virtual void Delete();

    // ---- The project.

    browser::ProjectBase* GetProject() const { return m_project; }
    void SetProject(browser::ProjectBase* project) { m_project = project; }

    // ---- Requests the view answers itself.

    bool GetViewMode() override;
    bool IsDesignMode() override;
    bool IsFixedScrollBarMode() override;
    int32_t GetProjectFlagB() override;
    platform::Window* GetHostWnd() override { return m_hostWindow; }
    platform::Window* GetFramesetWnd() override;
    platform::Window* GetFrameWnd() override;
    // The project's image cache: the holder for the name, one reference for the caller; null
    // for an empty name or without a project.
    CNImageHolder* GetImage(std::u16string_view name) override;
    bool ReleaseImage(CNImageHolder* holder) override;
    // "sys:" names a file embedded in the program; anything else is the name as given (the
    // browser's view resolves it against the project). Empty for an empty reference.
    platform::String ResolveFilePath(std::u16string_view reference, int32_t flag) override;
    // The view name (one text answers the view interface, the frame and the form).
    platform::String GetName() override { return m_name; }
    void SetName(std::u16string_view name) override { m_name = platform::String(name); }
    platform::String GetOwnName() override { return GetName(); }
    platform::String GetCurrentBasedFormName() override { return m_currentBasedFormName; }
    // The form id a view records is the name of the project form it built the shown form from.
    platform::String GetFormId() override { return m_currentBasedFormName; }
    // The screenshot methods take their picture of the frame window; null before it is attached.
    platform::CaptureSource* GetCaptureWindow() override;
    // The frame window that shows the form, and the top-level window around it (the main
    // window, the dialog); null while the view has no frame window (a hidden view).
    objects::FormFrameWindow* GetFormFrameWindow() override;
    objects::FormWindow* GetFormHostWindow() override;
    // No view of the browser is nested in an outer view: it stands at its host's origin.
    platform::PointD GetViewOffset() override { return {}; }
    CNPObject* GetCurrentForm() override;
    // Through the frame window's tool-tip interface; nothing without one. A tip that the frame
    // placed under the pointer is moved below it (ToolTipClearOfPointer).
    void ShowToolTip(std::u16string_view text, CNPObject* object) override;
    void HideToolTip(uint32_t milliseconds) override;
    intptr_t GetCustomCursor() override { return m_customCursor; }
    void SetCustomCursor(intptr_t cursor) override { m_customCursor = cursor; }

    // ---- The view's own operations.

    // True while a form request of any view is pending; false here.
    virtual bool IsOpeningForm();
    virtual void SetFormHistoryMax(int32_t limit);
    // -1: the project's setting.
    virtual int32_t GetFormHistoryMax();
    virtual int32_t GetMouseMode();
    virtual void SetMouseMode(int32_t mode) { m_mouseMode = mode; }
    // Stores the three windows; true.
    virtual bool Attach(platform::Window* host, CNPFramesetWnd* frameset, CNPFrameWnd* frame);
    // Hands the rectangle to the current form as its view rectangle; nothing without a form.
    virtual void SetViewRect(platform::DeviceContext* dc, const platform::Rect& rect);
    // Makes the view the active one; false here.
    virtual bool ActivateView();
    // The view itself (no view of the browser is nested).
    virtual CNPView* GetOuterView() { return this; }
    // Repaints the whole frame window; nothing without one.
    virtual void InvalidateFrame();
    virtual bool IsInPlaceEditActive();
    virtual void ReleaseFocusObject();
    virtual void SetStretchMode(int32_t mode);
    virtual int32_t GetStretchMode();
    virtual bool IsZoomAllowed();
    virtual void SetZoomRatio(double ratio);
    double GetZoomRatio() const { return m_zoomRatio; }
    void SetZoomCenter(int32_t x, int32_t y);
    bool IsZoomCenterPending() const { return m_zoomCenterPending != 0; }
    platform::Point GetZoomCenter() const { return m_zoomCenter; }
    void ClearZoomCenter() { m_zoomCenterPending = 0; }
    void SetClientRect(const platform::Rect& rect) { m_clientRect = rect; }
    platform::Rect GetClientRect() const { return m_clientRect; }
    // Content size, with a tenth and a hundredth as scroll steps; updates the frame's bars.
    void SetScrollSizes(int32_t width, int32_t height);
    // Shows the frame window's scroll bars where the content does not fit (or the frame's mode
    // asks for them), with their ranges, pages and positions.
    void UpdateScrollBars();
    platform::Size GetScrollSize() const { return {m_scrollWidth, m_scrollHeight}; }
    platform::Size GetScrollPage() const { return {m_scrollPageX, m_scrollPageY}; }
    platform::Size GetScrollLine() const { return {m_scrollLineX, m_scrollLineY}; }
    // The cursor for the mouse mode; 0 here.
    virtual intptr_t GetCursor();
    // Placement of a form smaller than the view: 1 centred, 2 right or bottom, else left or top.
    int32_t GetHorizontalPlacement() const { return m_placementX; }
    int32_t GetVerticalPlacement() const { return m_placementY; }
    bool ShowsEmptyFramePlaceholder() const { return m_emptyFramePlaceholder != 0; }
    CNPForm* GetForm() const { return m_currentForm; }
    CNPFrameWnd* GetFrameWindowPtr() const { return m_frameWindow; }
    CNPFramesetWnd* GetFramesetWindowPtr() const { return m_framesetWindow; }

    // ---- What the frame window calls (defaults of a plain view).

    bool AttachFrame(platform::Window* owner, CNPFramesetWnd* frameset, CNPFrameWnd* frame) override;
    void SetFrameWindowConnectionPoint(FrameWindowConnectionPoint* connection) override { m_frameCp = connection; }
    CNPObject* GetRoot() override;
    void OnFrameSize(const platform::Rect& rect) override { SetClientRect(rect); }
    // Only the base: this view shows no form.
    void PaintForm(platform::DeviceContext& dc, uint32_t base) override;
    void OnChildNotifyH(int32_t code, int32_t position) override;
    void OnChildNotifyV(int32_t code, int32_t position) override;
    void OnKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags) override;
    void OnKeyUp(uint32_t key, uint32_t repeatCount, uint32_t flags) override;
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
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    void OnMouseWheel(uint32_t flags, int16_t delta, int32_t x, int32_t y) override;
    void Activate() override { ActivateView(); }
    bool KeepsFormFocus() override { return IsInPlaceEditActive(); }
    void KillFormFocus() override { ReleaseFocusObject(); }
    bool OnSetCursor() override { return true; }
    void OnMenuCommand(uint32_t id) override { OnPopupMenuCommand(id); }
    void OnUpdateMenuCommand(uint32_t id, project::CommandUpdate& update) override;
    void OnThemeCommand(uint32_t id) override { OnThemeMenuCommand(id); }
    void OnUpdateThemeCommand(uint32_t id, project::CommandUpdate& update) override;
    intptr_t OnProjectTick(uintptr_t code, intptr_t parameter) override;
    CNPView* FindChildView(std::u16string_view name) override;
    void ReleaseChildViews() override {}
    void ResetState() override {}
    void Refresh() override { MarkDirty(1); }
    // Stores the form (null: none) and repaints the frame window.
    void SetCurrentForm(CNPForm* form) override;
    void SetDefaultView(FrameView* view) override { m_defaultView = view; }
    void SetScrollBarsAndAlignment(int32_t scrollBarX, int32_t scrollBarY, int32_t alignmentX,
                                   int32_t alignmentY) override;
    // The frame goes: its form is released through the project (nothing without a form).
    void Close() override;

protected:
    browser::ProjectBase* m_project = nullptr;
    int32_t m_emptyFramePlaceholder = 1;
    int32_t m_mouseMode = 0;
    FrameWindowConnectionPoint* m_frameCp = nullptr;
    int32_t m_stretchMode = 0;
    int32_t m_placementX = 1;
    int32_t m_placementY = 1;
    int32_t m_scrollBarModeX = 0;  // the frame's "ScrollBarX": 0 as needed, 1 always, 2 never
    int32_t m_scrollBarModeY = 0;
    int32_t m_zoomCenterPending = 0;
    platform::Point m_zoomCenter{};
    double m_zoomRatio = 1.0;
    platform::Window* m_hostWindow = nullptr;
    CNPFramesetWnd* m_framesetWindow = nullptr;
    CNPFrameWnd* m_frameWindow = nullptr;
    platform::String m_currentBasedFormName;
    platform::Rect m_clientRect{};
    CNPForm* m_currentForm = nullptr;
    int32_t m_scrollWidth = 0;
    int32_t m_scrollHeight = 0;
    int32_t m_scrollPageX = 0;
    int32_t m_scrollPageY = 0;
    int32_t m_scrollLineX = 0;
    int32_t m_scrollLineY = 0;
    intptr_t m_customCursor = 0;
    FrameView* m_defaultView = nullptr;
    platform::String m_name;
    browser::FrameFormWindow m_frameFormWindow;
    browser::HostFormWindow m_hostFormWindow;
};
