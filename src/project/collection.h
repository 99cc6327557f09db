// CNPCollectionBase: the container base of forms and groups: the hover, focus, capture and drag
// references to its children, focus moves and the Tab order, hover tracking with tool tips,
// script-driven dragging, the focus and hover marks, and the clock passes to live children.
// CNPCollection: the group control ("Group") that holds other controls and scales them.
// Not here: the form itself (form.h), the sorter of the Tab order (tab_order.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "objects/control.h"
#include "objects/property_types.h"
#include "objects/theme_color.h"

class CNPCollectionBase : public CNPSwitchControl {
public:
    // The common events and "OnInitializeDone".
    static constexpr int32_t kEventCount = 21;
    // Drag modes and axes of StartDrag.
    static constexpr int32_t kDragMove = 0;
    static constexpr int32_t kDragResize = 1;
    static constexpr int32_t kAxisBoth = 0;
    static constexpr int32_t kAxisHorizontal = 1;
    static constexpr int32_t kAxisVertical = 2;
    // Values of the tab order mode (the form's TabMode).
    static constexpr int32_t kTabNone = 0;
    static constexpr int32_t kTabIndex = 1;
    static constexpr int32_t kTabDown = 2;
    static constexpr int32_t kTabRight = 3;
    static constexpr int32_t kTabTabIndex = 4;

    // No references held, no tab order list, wrap 0, drag mode 0.
    CNPCollectionBase();

    // ---- Focus among the children.

    // Gives the focus to the child (null: only takes it away); cause, x and y go to the child's
    // OnFocusIn. Nothing for the focus child itself or a child that is not Focusable and
    // input-enabled in its tree.
    virtual void SetFocusChild(CNPObject* child, int32_t cause, int32_t x, int32_t y);
    // OnFocusOut of the focus child (a group's own children lose it too); nothing without one.
    virtual void KillFocusChild();
    // Releases and clears the hover child, focus child, capture holder and dragged object.
    virtual void DestroyWindows();
    // Whether the focus rectangle (Next) or the hover frame (Prev) is drawn for the child: it is
    // Focusable, agrees (AcceptsFocusNext / AcceptsFocusPrev) and the view's current form has
    // FocusRect (FocusHover) set. False for null or without a current form.
    virtual bool CanFocusNext(CNPObject* child);
    virtual bool CanFocusPrev(CNPObject* child);

    // ---- Overrides: focus, capture and forgetting from the children, dragging.

    // SetFocusChild(object, 0, 0, 0).
    void SetFocusTo(CNPObject* object) override;
    // KillFocusChild when the object is the focus child; nothing otherwise.
    void KillFocusOf(CNPObject* object) override;
    // Holds the object as capture holder, then asks the parent for this collection.
    void SetMouseCaptureTo(CNPObject* object) override;
    // Clears the holder when it is the object; the parent is asked in any case.
    void ReleaseMouseCaptureOf(CNPObject* object) override;
    // Clears the hover child when it is the object; the parent is told of this collection.
    void ForgetObject(CNPObject* object) override;
    // Starts dragging (mode 0 moves within the limits, 1 resizes between minimum and maximum
    // sizes) from the anchor (0 the last pointer position, 1 centre, 2 to 5 the corners) and
    // captures the mouse for the object; nothing when it is dragged already (true) or null (false).
    bool StartDrag(CNPObject* object, int32_t mode, int32_t anchor, int32_t axis, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2) override;
    // Ends the object's drag and releases its capture; nothing for another object.
    void StopDrag(CNPObject* object) override;
    // Whether the object is the one being dragged; false for null.
    bool IsDrag(CNPObject* object) override;

    // ---- Tab order.

    // Gives the focus to the first (forward) or last tab stop and lets it enter its own; false
    // without children, tab stops or a mode from 1 to 4.
    bool EnterTabStop(bool forward) override;
    // The next tab stop (backward while Shift is down); false when there is none in this
    // collection (the parent then moves on), the mode is outside 1 to 4, or the focus child is
    // missing from the sorted list.
    bool MoveToNextTabStop() override;
    // TabToNext for the Tab key (9); false for any other key.
    bool OnKeyTab(uint32_t key);
    // A nested focus child moves first; else this collection moves when it is input-enabled.
    bool TabToNext();
    // Frees the sorted tab order list; it is built again on the next Tab movement that needs it.
    void FreeTabOrder();
    // The sorted list (no references held); empty while it is not built.
    std::span<CNPObject* const> GetTabOrder() const { return m_tabOrder; }
    // False until a Tab movement built the list, and again after FreeTabOrder or a removal.
    bool HasTabOrder() const { return m_tabOrderBuilt; }

    // ---- Pointer tracking and marks.

    // The drag step, hover in and out and the tool tip; the child under the pointer (null for none).
    CNPObject* TrackMouseMove(uint32_t flags, int32_t x, int32_t y);
    // The focus rectangle and the hover frame; nothing in design mode or for a null context.
    void DrawFocusAndHover(platform::DeviceContext* dc);

    // ---- Lifecycle and clock.

    // The base pass; fires "OnInitializeDone" when this call initialised it with recurse set.
    void Initialize(bool recurse) override;
    // The collection's own pass, then every alive child's (the count is read again each time).
    void OnHeartBeat() override;
    void OnTick() override;
    // Every alive child's; the collection itself has none.
    void OnTick2() override;

    // The common events and "OnInitializeDone".
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override;

    // "MoveTabStop" (text "next", "first", "end"; false without an argument) and
    // "RefreshTabOrder"; any other name goes to the object methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // Whether CallMethod above takes the name itself.
    static bool IsCollectionMethodName(std::u16string_view method);

    // Removing or detaching a child drops the tab order list, so that Tab never reaches it.
    bool RemoveChildAt(int32_t index) override;
    bool DetachChild(CNObject* child) override;

    // ---- State, read-only.
    CNPObject* GetHoverChild() const { return m_hoverChild; }
    CNPObject* GetFocusChild() const { return m_focusChild; }
    CNPObject* GetCaptureHolder() const { return m_captureHolder; }
    CNPObject* GetDraggedObject() const { return m_dragObject; }
    bool GetWrap() const { return m_wrap != 0; }
    // The drag state as StartDrag stored it.
    platform::Point GetDragAnchor() const { return m_dragAnchor; }
    platform::Rect GetDragLimits() const { return m_dragLimits; }
    int32_t GetDragAxis() const { return m_dragAxis; }
    int32_t GetDragMode() const { return m_dragMode; }

protected:
    // DestroyWindows, then the tab order list goes.
    ~CNPCollectionBase() override;

    // Forms set 1 (the Tab order wraps at their ends); groups keep 0.
    void SetWrap(bool on) { m_wrap = on ? 1 : 0; }
    // Releases and clears the hover child; nothing without one.
    void ClearHoverChild() { Hold(m_hoverChild, nullptr); }

private:
    // Replaces a held reference (AddRef the new, Release the old).
    static void Hold(CNPObject*& slot, CNPObject* object);
    // Lets the hover child go: tool tip hidden, OnMouseOut, repaint when it had a hover frame.
    void LeaveHoverChild(uint32_t flags, int32_t x, int32_t y);
    // Shows the child's tool tip by its ToolTipType.
    void ShowToolTipOf(CNPObject* child);
    void DragStep(int32_t x, int32_t y);
    // Builds the sorted list of the children when it does not exist.
    void EnsureTabOrder(int32_t mode);

    std::vector<CNPObject*> m_tabOrder;
    bool m_tabOrderBuilt = false;
    CNPObject* m_hoverChild = nullptr;
    CNPObject* m_focusChild = nullptr;
    CNPObject* m_captureHolder = nullptr;
    CNPObject* m_dragObject = nullptr;
    platform::Point m_dragAnchor;
    platform::Rect m_dragLimits;
    int32_t m_dragAxis = 0;
    int32_t m_wrap = 0;
    int32_t m_dragMode = 0;
};

// Rectangles as (x, y, width, height): an other of width and height 0 leaves rect as it is; a
// rect of width and height 0 becomes other; else rect becomes the smallest that holds both.
void UnionRectD(CNPObject::RectD& rect, const CNPObject::RectD& other);

class CNPCollection : public CNPCollectionBase {
public:
    // 47 rows: the common rows with FocusRect, FocusHover, the switch and inner frame rows.
    static const std::array<PROPERTYINFO, 47> kPropertyTable;
    // The common events, "OnInitializeDone" and "OnSwitchChanged".
    static constexpr int32_t kEventCount = 22;
    // Yellow, #FFFF00.
    static constexpr uint32_t kDefaultInnerFrameColor = 0x0000FFFF;
    static constexpr int32_t kDefaultInnerFrameWidth = 5;

    // No inner frame (yellow, width 5), FocusHover and FocusRect off, last rectangle all 0.
    CNPCollection();

    void Destroy() override { delete this; }
    // "Group".
    platform::String GetClassName() override;

    // The capture holder, else the topmost visible child at the view point; null unless it is
    // input-enabled in its tree.
    virtual CNPObject* ObjectAt(int32_t x, int32_t y);

    // FocusRect and FocusHover.
    bool AcceptsFocusNext() override;
    bool AcceptsFocusPrev() override;

    // ---- Geometry: children are relative to the group.

    // The centre made relative to the group, every child turned, then FitToChildren(0).
    void RotateOrFlip(int32_t mode, const platform::PointD& center) override;
    // Shrinks the group to the union of its children (they shift to keep their place); upward
    // then fits the parent too. Nothing without children.
    void FitToChildren(bool upward) override;
    // Scales the children to a new size (a new width or height of 0 becomes 1.0); none while the
    // last rectangle has no width or height.
    void OnRectChanging(RectD& rect) override;
    // For a group itself the hook has nothing to do while the size stays.
    RectHookNeed RectHookNeedOfClass() const override;
    // Whether any child is hit; false without children.
    bool HitTest(const platform::Point& point) override;
    // The last rectangle as OnRectChanging and FitToChildren left it: the one stored, since every
    // store goes through the hook (or would find nothing to do in it).
    RectD GetLastRect() const { return GetRectD(); }

    // ---- Lifecycle passes go on to the children.
    void OnAttach(platform::Window* window) override;
    void OnBeforeInitialize() override;
    void OnTerminateHook() override;

    // The visible children, the inner frame, the focus and hover marks.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    void OnHScroll(CNPScrollBar* scrollBar, int32_t value) override;
    void OnVScroll(CNPScrollBar* scrollBar, int32_t value) override;
    void OnDragAutoScroll(int32_t argument) override;
    void OnSwitchValueSet(int32_t value) override;

    // ---- Input: the group's own handler, then one child.
    void OnFocusIn(int32_t cause, int32_t x, int32_t y) override;
    // The group's event, then its own focus child loses the focus.
    void OnFocusOut() override;
    void OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) override;
    void OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseIn(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseWheel(uint32_t flags, int16_t distance, int32_t x, int32_t y) override;
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonUp(uint32_t flags, int32_t x, int32_t y) override;

    // ---- Properties.

    // The switch control's names first (then a repaint); then FocusRect, FocusHover,
    // InnerFrame, InnerFrameColor ("@" links a theme colour), InnerFrameWidth. False otherwise.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The switch control's part by the id (which repaints); the getter's chain asks the common
    // getter first, as the inherited one does.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    // For a group itself: the chain above is the common setter and the switch control's repaint.
    bool SetsCommonThenRepaints(int32_t id) const override;
    const std::type_info& CommonChainClass() const override;
    // For a group itself, the key of a common method (no name of the chain comes before them);
    // unresolved for a subclass, which may take a name first.
    MethodKey ResolveMethodKey(std::u16string_view method) override;
    // The switch control's names, then the group's (defaults in any mode but 0); false (value
    // untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override;

    bool GetInnerFrame() const { return m_innerFrame; }
    const CNThemeColor& GetInnerFrameColor() const { return m_innerFrameColor; }
    int32_t GetInnerFrameWidth() const { return m_innerFrameWidth; }

protected:
    ~CNPCollection() override = default;

private:
    // OnRectChanging's scaling: the children scaled from the last rectangle to rect's size.
    void ScaleChildrenTo(RectD& rect);

    bool m_innerFrame = false;
    CNThemeColor m_innerFrameColor{kDefaultInnerFrameColor};
    int32_t m_innerFrameWidth = kDefaultInnerFrameWidth;
    bool m_focusHover = false;
    bool m_focusRect = false;
    // Set while FitToChildren stores the group's rectangle, which then scales no child.
    bool m_fitting = false;
};
