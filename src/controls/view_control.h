// CNPViewControl, class id "ViewControl": a form shown inside a form. Its child view (made by
// the project browser on demand, owned by the holding view) keeps the inner form, its history,
// zoom and stretch; the control scrolls it with its own bars, routes input into it, and can look
// like a small window with a title bar, close and maximise buttons, moving, resizing and the
// window states NORMAL and MAX. Not here: the child view (browser/views/view_browser_control.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "browser/views/view_browser_control.h"
#include "controls/rect_hook_need.h"
#include "controls/scroll_scrollable_object.h"
#include "core/value.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/string.h"

namespace controls {

// Binds "ViewControl" to its class; false when the binding is refused.
bool BindViewControlClass();

}  // namespace controls

class CNPViewControl : public CNPScrollableObject, public browser::ViewControlLink {
public:
    static constexpr size_t kPropertyCount = 68;
    static constexpr int32_t kEventCount = 24;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // Title bar positions and title alignments.
    static constexpr int32_t kTitleNone = 0;
    static constexpr int32_t kTitleTop = 1;
    static constexpr int32_t kTitleBottom = 2;
    // Zones of the hover and pressed marks.
    enum Zone : int32_t { kZoneNone = 0, kZoneClose = 1, kZoneMax = 2, kZoneTitle = 3, kZoneGrip = 4 };
    enum Press : int32_t {
        kPressNone = 0,
        kPressClose = 1,
        kPressMax = 2,
        kPressTitle = 3,
        kPressMove = 4,
        kPressResize = 5
    };

    // The settings; the constructor gives the property table's defaults.
    struct TITLEBAR {
        TITLEBAR();

        int32_t Border = 0;
        CNThemeColor BorderColor;
        int32_t BorderLine = 0;
        int32_t BorderWidth = 1;
        platform::String BasedFormName;
        platform::String FormName;
        platform::String ViewName;
        int32_t Stretch = 1;
        double FillAlpha = 1.0;
        int32_t ShowCloseButton = 0;
        int32_t ShowMaxButton = 0;
        int32_t AllowMove = 0;
        int32_t AllowBringToFront = 0;
        uint32_t BringToFrontLevel = 1;
        int32_t AllowResize = 0;
        int32_t TitleBar = kTitleNone;
        int32_t TitleAlignX = 0;
        int32_t TitleHeight = 20;
        CNThemeColor TitleBarColor;
        platform::String Title;
        CNThemeColor TitleColor;
        CNFont TitleFont;
        int32_t ClipView = 1;
        int32_t MaxFormHistory = -1;
        int32_t MinWidth = 0;
        int32_t MinHeight = 0;
    };

    // A float rectangle of the layout.
    struct RectF {
        float x = 0, y = 0, width = 0, height = 0;
        // x <= px < x + width, likewise y.
        bool Contains(int32_t px, int32_t py) const;
        platform::Rect ToRect() const;
    };

    // The process-wide default record.
    static const TITLEBAR& DefaultSettings();
    // ParseStretchMode, with every code but 0 to 4 and 6 read as 1.
    static int32_t ParseStretch(std::u16string_view text);

    CNPViewControl();

    void Destroy() override { delete this; }
    // "ViewControl".
    platform::String GetClassName() override;
    int32_t GetZOrderLayer() override;
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The scrollable base's names, then the control's; each known name repaints. False for others.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The scrollable base's names, then the control's (mode current: own record, else defaults),
    // "WidthRatio" and "HeightRatio". False (value untouched) for others.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it (the scrollable base repaints).
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // Its rectangle hook (below) has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }
    // The control's methods; others go to the scrollable base. False for a name nobody takes or
    // too few arguments.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The control's methods and the window-state methods, then the scrollable base's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // ---- The inner form.
    // False with both names empty, without child view, or when the opening was refused.
    virtual bool OpenForm(std::u16string_view basedFormName, std::u16string_view formName,
                          std::u16string_view stretchText, const CNValue* openParam);
    // False without child view; true also when no form is shown.
    virtual bool CloseForm();
    virtual bool OpenHomeForm();
    // False without child view or history entry.
    virtual bool OpenPrevForm();
    virtual bool OpenNextForm();
    virtual bool IsHavePrevForm();
    virtual bool IsHaveNextForm();
    // True (also without child view).
    virtual bool ClearFormHistory();
    virtual void SetZoom(double ratio, bool aboutCentre, int32_t x, int32_t y);
    // 1.0 while no zoom was set.
    virtual double GetZoom();
    virtual void ResetZoom();
    // Always 0.
    virtual int32_t SetStretch(std::u16string_view text);

    // ---- The child view link.
    void AttachChildView(CNPViewBrowserControl* child) override { m_childView = child; }
    void ChildViewGone(CNPViewBrowserControl* child) override;
    // Null until first needed.
    CNPViewBrowserControl* GetChildView() const { return m_childView; }
    // The inner form; null without child view or form.
    CNPForm* GetInnerForm() const;

    // ---- Object hooks.
    void SetMouseCaptureTo(CNPObject* object) override;
    void ReleaseMouseCaptureOf(CNPObject* object) override;
    bool AcceptsFocusNext() override { return false; }
    bool AcceptsFocusPrev() override { return false; }
    void OnRectChanging(RectD&) override {}
    void OnAttach(platform::Window*) override {}
    void OnBeforeInitialize() override {}
    void OnTerminateHook() override {}
    void OnDragAutoScroll(int32_t) override {}
    void OnSwitchValueSet(int32_t) override {}
    bool EnterTabStop(bool reverse) override;
    bool MoveToNextTabStop() override;
    bool HitTest(const platform::Point& point) override;
    bool HitTestArea(const platform::Point& point) override;
    void OnBeforeTerminate() override;
    void OnParentWindowChanged(platform::Window* window) override;
    // Nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    using CNPScrollableObject::OnHScroll;
    using CNPScrollableObject::OnVScroll;
    void OnHScroll(int32_t code, float value) override;
    void OnVScroll(int32_t code, float value) override;
    void OnFocusOut() override;
    void OnKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags) override;
    void OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) override;
    void OnKeyUp(uint32_t key, uint32_t repeatCount, uint32_t flags) override;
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
    void OnMouseWheel(uint32_t flags, int16_t distance, int32_t x, int32_t y) override;
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;
    void OnHeartBeat() override;
    void OnFormMouseDown(int32_t pressedId, int32_t flags, int32_t x, int32_t y) override;

    // ---- Title bar (hit tests only where the part is switched on).
    bool HitTitleBar(int32_t x, int32_t y) const;
    bool HitCloseButton(int32_t x, int32_t y) const;
    bool HitMaxButton(int32_t x, int32_t y) const;
    bool HitResizeGrip(int32_t x, int32_t y) const;
    // Recomputes the six layout rectangles for the drawing rectangle and zoom.
    void LayoutFrame(const platform::Rect& rect, double zoomX, double zoomY);

    // ---- State, for the holder and tests.
    TITLEBAR& GetSettings() { return m_settings; }
    bool IsMaximized() const { return m_maximized != 0; }
    platform::Rect GetNormalRect() const { return m_normalRect; }
    platform::Point GetScrollPos() const { return {m_scrollX, m_scrollY}; }
    int32_t GetHoverZone() const { return m_hoverZone; }
    int32_t GetPressedZone() const { return m_pressedZone; }
    const RectF& GetContentRect() const { return m_contentRect; }
    const RectF& GetTitleBarRect() const { return m_titleRect; }
    const RectF& GetCloseButtonRect() const { return m_closeRect; }
    const RectF& GetMaxButtonRect() const { return m_maxRect; }
    const RectF& GetGripRect() const { return m_gripRect; }
    CNPObject* GetCaptureObject() const { return m_captureObject; }

protected:
    // Releases the capture reference and unlinks the child view; the child view stays.
    ~CNPViewControl() override;

private:
    bool CreateChildView();
    void LayoutFormScrollBars(int32_t placedW, int32_t placedH, double zoomX, double zoomY);
    void DrawTitleBar(platform::DeviceContext& dc, double zoomX, double zoomY);
    void DrawCloseButton(platform::DeviceContext& dc);
    void DrawMaxButton(platform::DeviceContext& dc);
    void DrawBorder(platform::DeviceContext& dc, double zoomX, double zoomY);
    void DrawFrameParts(platform::DeviceContext& dc, double zoomX, double zoomY);
    // The holding view as a browser view; null when the control is not shown by one.
    CNPViewBrowser* HoldingView() const;
    // True when a capture object other than a view control holds the mouse.
    bool ForeignCapture() const;
    bool InContent(int32_t x, int32_t y);
    void ClickTitleBar(std::u16string_view state, std::u16string_view msg);
    void CallOwnMethod(std::u16string_view name, std::initializer_list<CNValue> arguments);
    void SetHolderCursor(intptr_t cursor);
    bool CallTitleMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result, bool& known);
    // Whether CallTitleMethod knows the name.
    static bool IsTitleMethod(std::u16string_view method);
    static void ListTitleMethods(core::ScriptMethodList& methods);
    bool MoveWindow(CNValue::ArgumentList& arguments);
    // Target rectangle of "MAX" and "POS" from the area value; null: the parent's whole area.
    platform::Rect TargetRect(const CNValue* area, bool allowTexts);

    int32_t m_scrollX = 0;
    int32_t m_scrollY = 0;
    double m_zoomRatio = 0;
    int32_t m_zoomAboutCentre = 1;
    int32_t m_zoomX = 0;
    int32_t m_zoomY = 0;
    int32_t m_zoomPending = 0;
    int32_t m_maximized = 0;
    platform::Rect m_normalRect{};
    platform::Point m_mouseDown{};
    int32_t m_hoverZone = kZoneNone;
    TITLEBAR m_settings;
    RectF m_outerRect, m_titleRect, m_contentRect, m_closeRect, m_maxRect, m_gripRect;
    int32_t m_pressedZone = kPressNone;
    CNPViewBrowserControl* m_childView = nullptr;  // owned by the holding view
    int32_t m_stretchOverride = 0;
    int32_t m_stretchPending = 0;
    CNPForm* m_lastForm = nullptr;  // compared only
    platform::Rect m_formRect{};
    CNPObject* m_captureObject = nullptr;  // one reference
};
