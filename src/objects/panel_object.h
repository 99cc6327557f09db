// CNPObject: the base of every project object (forms, groups, controls, service objects): the
// flag and state words, the link to the view that shows it, routing of focus and capture up the
// parent chain, the lifecycle passes, tooltips, comment and library settings. Geometry and events
// are declared in their own blocks below and live in their own sources.
// Not here: properties by name, timers, animations, expressions, binds (their own sources).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <list>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/object.h"
#include "core/value.h"
#include "objects/property_key.h"
#include "objects/rect_edges.h"
#include "objects/short_text.h"
#include "objects/sweep_slots.h"
#include "objects/tag_subscriber.h"
#include "objects/view_connection_point.h"
#include "platform/draw_types.h"
#include "platform/file_time.h"
#include "platform/string.h"
#include "util/locale_ops.h"

class CNPViewConnectionPoint;
class CNPInPlaceEdit;
class CNPScrollBar;

namespace platform {
class DeviceContext;
class Window;
}  // namespace platform

// The library settings of an object, made on the first non-empty write.
struct CNPObjectExtra {
    uint32_t enabledLibrary = 0;  // "EnabledLibrary"
    objects::ShortText librarySet;
    objects::ShortText libraryName;
    objects::ShortText libraryGroup;
    objects::ShortText libraryClass;
    objects::ShortText libraryComment;
    objects::ShortText libraryVer;
    objects::ShortText librarySample;
    objects::ShortText libraryHelp;
};

namespace objects {
// Which stores of an object's rectangle its class's OnRectChanging has work in.
enum class RectHookNeed : uint8_t {
    Unasked,  // the class not asked yet (at the object's first key): every store calls it
    EveryStore,
    SizeChanges,  // none while the width and the height stay as stored
    Never,        // the hook is the base's, which does nothing
};
}  // namespace objects

// A record of two texts (a name and its value) in a list that owns the records it points to.
struct STRINGPAIR {
    platform::String first;
    platform::String second;
};
using StringPairList = std::list<STRINGPAIR*>;
// Deletes every record and empties the list (count 0); nothing for an empty list.
void DeleteStringPairList(StringPairList& list);

class CNPObject : public CNObject {
    // What the bind sweep reads of every object it visits, first so that it lies in the line
    // after the root class's fields (the custom state in the next).
    struct BindState;
    struct BindStateDeleter {
        void operator()(BindState* state) const;
    };
    struct CustomState;
    struct CustomStateDeleter {
        void operator()(CustomState* state) const;
    };
    uint32_t m_flags = kDefaultFlags;
    // The number of the sweep that last visited or passed by the object, and the bits of the
    // sweep modes (QuietBit) whose last visit left nothing to do until a parser of the object is
    // marked or a bind is built or removed: the sweep passes the object by.
    objects::SweepSlot m_sweepSlot;
    uint16_t m_state = 0;
    bool m_paintPending = false;
    objects::RectHookNeed m_rectHookNeed = objects::RectHookNeed::Unasked;
    // What an input visit needs of the bind members, beside them (NoteInputBinds keeps it after
    // every change of the lists): whether input parsers follow the first one and whether any
    // reads a property of the object. An object with one input reaches its parser from here.
    bool m_moreInputs = false;
    bool m_inputDependents = false;
    // Small settings in the bytes the fields around them leave.
    int8_t m_toolTipType = 1;
    int8_t m_toolTipX = 0;
    int8_t m_toolTipY = 0;
    uint16_t m_tabIndex = 0;
    int32_t m_keyCode = 0;
    // Made on first use; null while the object never had a bind, script tag or request.
    std::unique_ptr<BindState, BindStateDeleter> m_bindState;
    // The first input parser of the bind members; null for none.
    class CNBindScriptParser* m_firstInput = nullptr;
    CNPViewConnectionPoint* m_view = nullptr;
    // Made on first use; null while the object never had custom properties or watchers.
    std::unique_ptr<CustomState, CustomStateDeleter> m_customState;

public:
    // ---- The flag word: switches that are also properties.
    static constexpr uint32_t kFlagEditLock = 0x1;
    static constexpr uint32_t kFlagVisible = 0x2;
    static constexpr uint32_t kFlagEnabled = 0x4;
    static constexpr uint32_t kFlagEnabledInput = 0x8;
    static constexpr uint32_t kFlagEnabledImage = 0x10;
    static constexpr uint32_t kFlagFocusable = 0x20;
    static constexpr uint32_t kFlagHeartBeatHandler = 0x40;
    static constexpr uint32_t kFlagTagChangeHandler = 0x80;
    static constexpr uint32_t kFlagTabStop = 0x100;
    static constexpr uint32_t kFlagMaskOutputBindTillInput = 0x200;
    static constexpr uint32_t kFlagAllowMouseUpWithoutDown = 0x400;
    static constexpr uint32_t kFlagAutoResizeXMask = 0x1800;  // 0 LEFT, 1 RIGHT, 2 LEFTRIGHT, 3 CENTER
    static constexpr uint32_t kFlagAutoResizeXShift = 11;
    static constexpr uint32_t kFlagAutoResizeYMask = 0x6000;  // 0 TOP, 1 BOTTOM, 2 TOPBOTTOM, 3 CENTER
    static constexpr uint32_t kFlagAutoResizeYShift = 13;
    static constexpr uint32_t kFlagDesignVisible = 0x8000;
    static constexpr uint32_t kFlagIndexPathRoot = 0x10000;
    static constexpr uint32_t kFlagEnabledBindOutput = 0x20000;
    static constexpr uint32_t kFlagEnabledEvent = 0x40000;
    static constexpr uint32_t kFlagIsInputBinding = 0x80000;
    // Visible, Enabled, EnabledInput, EnabledImage, Focusable, design visibility,
    // EnabledBindOutput and EnabledEvent.
    static constexpr uint32_t kDefaultFlags = 0x6803e;

    // ---- The state word: run-time states.
    static constexpr uint16_t kStateFocusIn = 0x1;
    static constexpr uint16_t kStateMouseIn = 0x2;
    static constexpr uint16_t kStateMouseL = 0x4;
    static constexpr uint16_t kStateMouseM = 0x8;
    static constexpr uint16_t kStateMouseR = 0x10;
    static constexpr uint16_t kStateUserOperation = 0x20;
    static constexpr uint16_t kStateInitialized = 0x40;
    static constexpr uint16_t kStateBindsBuilt = 0x80;
    static constexpr uint16_t kStateTerminated = 0x100;
    static constexpr uint16_t kStateMouseCapture = 0x200;

    // The texts of the library settings, in the record's order.
    enum class LibraryText { Set, Name, Group, Class, Comment, Ver, Sample, Help };

    // The object's subscriber for the tags its script adds; it holds no reference to its owner.
    class ScriptTagServerConnectionPoint : public CNPTagServer::ServerConnectionPoint {
    public:
        explicit ScriptTagServerConnectionPoint(CNPObject* owner) : m_owner(owner) {}
        // Raises the owner's "OnTagValueChanged" with the tag name and a copy of the value.
        void OnTagValueChanged(CNPTag* tag, std::u16string_view tagName, const CNValue& value, bool changed) override;
        // The owner's tag-change-handler flag.
        bool WantsValue() override;

    private:
        CNPObject* m_owner;
    };

    // Flags 0x6803e, state 0, all-zero rectangle, no view, tooltip type 1 (TEXT), empty texts.
    CNPObject();

    // The object, or null when it is null or not a panel object.
    static CNPObject* FromObject(CNObject* object);

    // ---- Overrides of the root class.

    // The view's engine; null without a view.
    CNScript* GetScript() override;
    // The root class's add; then the child's two handler flags follow the engine when there is
    // one. False (nothing set) when the root class refused.
    bool AddChild(CNObject* child) override;
    // The translated-name set, made on the first insertion. False: already there, or (remove
    // and test) not there or no set yet.
    bool AddToNameSet(std::u16string_view name) override;
    bool RemoveFromNameSet(std::u16string_view name) override;
    bool IsInNameSet(std::u16string_view name) override;
    // Flag 0x10000.
    bool IsIndexPathRoot() override;

    // ---- Own operations.

    // With upward false passes false to every child; groups recompute their rectangle.
    virtual void FitToChildren(bool upward);
    // The view's answer; true without a view (an object without a view counts as designed). The
    // same for every class, so inline: a set that asks it pays for one call, the view's.
    bool IsDesignMode() { return m_view ? m_view->IsDesignMode() : true; }
    // The view's answer; false without a view.
    virtual bool GetViewMode();
    // Marks the object for repainting and asks the view to repaint on its next pass (all: also
    // its form); without a view only the mark is set. The same for every class, so inline: a
    // set's repaint pays for no call of its own.
    void Invalidate(int32_t all) {
        m_paintPending = true;
        if (m_view) m_view->MarkDirty(all);
    }
    // The mark of Invalidate, which a view that repaints only what changed reads and clears.
    bool IsPaintPending() const { return m_paintPending; }
    void ClearPaintPending() { m_paintPending = false; }
    // Where the last Paint drew the object (its bounds then); empty before the first or when it
    // was not shown then. A moved object is repainted at both places.
    platform::Rect GetPaintedBounds() const { return m_paintedBounds; }
    // The view's in-place edit window; null without a view.
    virtual CNPInPlaceEdit* GetInPlaceEdit();
    // The locale names of number and date-time texts that the project root keeps; null for any
    // other object.
    virtual util::LocaleOps::LOCALE* GetLocaleProvider();
    // Focus and capture requests go to the parent naming this object; nothing without a parent.
    virtual void SetFocusTo(CNPObject* object);
    virtual void KillFocusOf(CNPObject* object);
    virtual void SetMouseCaptureTo(CNPObject* object);
    // SetMouseCaptureTo(this) on the object itself, then state 0x200 (even without a parent).
    virtual void SetMouseCapture();
    // Releases and forgets go to the parent naming the same object; nothing without a parent.
    virtual void ReleaseMouseCaptureOf(CNPObject* object);
    // The parent's ReleaseMouseCaptureOf(this) when there is a parent; clears state 0x200 always.
    virtual void ReleaseMouseCapture();
    virtual void ForgetObject(CNPObject* object);
    // The parent's ForgetObject(this); nothing without a parent.
    virtual void ForgetThis();
    // The view's login state; 0 without a view.
    virtual int32_t GetLoginState();
    // Whether the project took the message; false without a view.
    virtual bool SendInfoMessage(std::u16string_view text, int32_t detail);
    // Moves the running animation one step; nothing while none runs.
    virtual void AnimateStep();
    // Ends a running animation; nothing while none runs.
    virtual void StopAnimate(int32_t reason);
    // True; non-visual service objects answer false.
    virtual bool IsVisual();
    // Own flag and, at every level above, the parent's: Enabled; Enabled and EnabledImage;
    // Enabled and EnabledInput. Without a parent the object's own flags decide.
    virtual bool IsEnabledInTree();
    virtual bool IsImageEnabledInTree();
    virtual bool IsInputEnabledInTree();
    // Set or clear one switch each.
    virtual void SetEditLock(bool on);
    virtual void SetDesignVisible(bool on);
    virtual void SetEnabled(bool on);
    virtual void SetEnabledInput(bool on);
    virtual void SetFocusable(bool on);
    virtual void SetVisible(bool on);
    virtual void SetAllowMouseUpWithoutDown(bool on);
    // Sets or clears the given bits of the low 16 bits of the flag word.
    virtual void SetFlags(bool on, uint16_t bits);
    // True; groups and forms answer their own setting.
    virtual bool AcceptsFocusNext();
    virtual bool AcceptsFocusPrev();
    virtual void SetIndexPathRoot(bool on);
    bool IsEnabledBindOutput() const { return (m_flags & kFlagEnabledBindOutput) != 0; }
    virtual void SetEnabledBindOutput(bool on);
    virtual bool IsEnabledEvent();
    virtual void SetEnabledEvent(bool on);
    virtual bool IsInputBinding();
    virtual void SetInputBinding(bool on);
    // False; polylines and polygons answer true.
    virtual bool HasPointList();
    // Hook: lines and polygon meters set their end points.
    virtual void SetEndPoints(int32_t index, const platform::Rect& rect);
    // Hook: polylines and polygons take the points.
    virtual void SetPointList(int32_t count, const platform::Point* points);
    // Sets count to 0 and leaves points alone; polylines and polygons fill both.
    virtual void GetPointList(int32_t& count, std::vector<platform::Point>& points);
    // Hook: shapes put their rotation centre at the rectangle's centre.
    virtual void ResetCenterPoint();
    // False: a plain object takes no tab stop.
    virtual bool EnterTabStop(bool reverse);
    virtual bool MoveToNextTabStop();
    // The parent's mode; 0 without a parent.
    virtual int32_t GetTabOrderMode();
    virtual void SetComment(std::u16string_view comment);
    // A copy of the comment; empty when none was set.
    virtual platform::String GetComment();

    // Diagnostic overlay: the non-empty texts of the named properties (names split at ",") in a
    // framed box at the view rectangle's top-left corner; then the children with depth lowered
    // by one (0: stop, -1: no limit). Nothing is drawn for an object without such values.
    virtual void DrawPropertyValues(int32_t depth, std::u16string_view names, platform::DeviceContext* dc);

    // ---- Lifecycle passes; each does the object's step, its hook, then (when asked) every child.

    // Stores the view (not owned), sets Visible from IsVisual, calls OnAttach.
    virtual void AttachToView(platform::Window* window, CNPViewConnectionPoint* view, bool recurse);
    // Once per object: state 0x40, OnBeforeInitialize, "OnInitialize"; children always walked.
    virtual void Initialize(bool recurse);
    // "OnInitializeDone" at every call.
    virtual void InitializeDone(bool recurse);
    // OnBeforeTerminate when alive.
    virtual void BeforeTerminate(bool recurse);
    // OnParentWindowChanged, then every child (always recursive).
    virtual void ParentWindowChanged(platform::Window* window);
    // When alive: "OnTerminate", OnTerminateHook, state 0x100.
    virtual void Terminate(bool recurse);
    virtual void BroadcastLoginChanged(bool recurse, int32_t loggedIn, int32_t userLevel);
    virtual void BroadcastLogin(bool recurse, int32_t login, int32_t level);
    virtual void BroadcastFormMouseDown(bool recurse, int32_t pressedId, int32_t flags, int32_t x, int32_t y);
    // Hooks of the passes; empty here.
    virtual void OnAttach(platform::Window* window);
    virtual void OnBeforeInitialize();
    virtual void OnBeforeTerminate();
    virtual void OnTerminateHook();
    virtual void OnParentWindowChanged(platform::Window* window);

    // ---- Hooks that subclasses fill; empty here.
    // Every drawn class draws itself here, in the view rectangle at the zoom.
    virtual void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY);
    virtual void OnHScroll(CNPScrollBar* scrollBar, int32_t value);
    virtual void OnVScroll(CNPScrollBar* scrollBar, int32_t value);
    virtual void OnDragAutoScroll(int32_t argument);
    virtual void OnSwitchValueSet(int32_t value);

    // ---- Clock passes and project notices.

    // The refresh tick's heartbeat: "OnHeartBeat" when the script handles it.
    virtual void OnHeartBeat();
    // An animation step: AnimateStep.
    virtual void OnTick();
    // The clock's second periodic pass; empty here.
    virtual void OnTick2();
    // Hook: service objects go off-line when GetLoginState is 0 or less.
    virtual void OnLoginChanged(int32_t loggedIn, int32_t userLevel);
    // Raises "OnLogin"(login, level).
    virtual void OnLogin(int32_t login, int32_t level);
    virtual void OnBindsBuilt();
    virtual void OnRefreshBinds(int32_t mode);
    virtual void OnReleaseBinds();
    virtual void OnMenuCommand(int32_t command);
    // Hook: the enabled and checked state to show for a menu command the object owns, as a menu
    // is about to show; the base leaves both as preset.
    virtual void OnUpdateMenuCommand(int32_t command, bool& enabled, bool& checked);
    // Hook: a press somewhere on the form; drop-down lists and menus close themselves.
    virtual void OnFormMouseDown(int32_t pressedId, int32_t flags, int32_t x, int32_t y);

    // --- geometry (panel_object_geometry.cpp) ---
    // The rectangle as the object stores it: position and size in doubles.
    struct RectD {
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
        double height = 0.0;

        // x = left, y = top, width = right - left, height = bottom - top.
        static RectD FromEdges(double left, double top, double right, double bottom);
        // (trunc(x + width / 2), trunc(y + height / 2)); coordinates outside 32 bits are clamped.
        platform::Point Center() const;
        platform::PointD TopLeft() const { return {x, y}; }
        platform::PointD BottomRight() const { return {x + width, y + height}; }
        // Each edge truncated toward zero, clamped to 32 bits (NaN gives 0).
        platform::Rect ToRect() const { return {Edge(x), Edge(y), Edge(x + width), Edge(y + height)}; }
        // One coordinate as ToRect makes an edge of it: rectangles come from project files and
        // scripts, so a huge or broken double must not become undefined behaviour.
        static int32_t Edge(double value) { return objects::EdgeOfCoordinate(value); }

        friend bool operator==(const RectD&, const RectD&) = default;
    };
    // True when any of the four doubles differ (exact comparison).
    static bool RectDDiffers(const RectD& a, const RectD& b) { return !(a == b); }

    // The integer rectangle: each edge of the doubles truncated toward zero (ToRect), as every
    // store of the doubles keeps it. Not virtual: a class changes where it goes through
    // OnRectChanging, so that the common getters read an edge without converting.
    platform::Rect GetRect() const { return m_edges; }
    RectD GetRectD() const { return {m_x, m_y, m_width, m_height}; }
    // Both go through OnRectChanging before storing; no repaint.
    void SetRect(const platform::Rect& rect);
    void SetRectD(const RectD& rect);
    // Hook: the new rectangle, which the object may change before it is stored; empty here. An
    // override runs script only through an event (CallEvent), which takes the holds that a set
    // of a place leaves pending (objects::PendingHold).
    virtual void OnRectChanging(RectD& rect);
    using RectHookNeed = objects::RectHookNeed;
    // The class's answer, asked once an object; EveryStore here. A class answers for an object of
    // exactly its own class (typeid), as a subclass may hook more.
    virtual RectHookNeed RectHookNeedOfClass() const;
    // The integer rectangle in view coordinates.
    virtual platform::Rect GetViewRect();
    // GetViewRect here; shapes widen it by their line width.
    virtual platform::Rect GetBoundsRect();
    // The parent's zoom; 1.0 without a panel parent (forms answer their own).
    virtual double GetZoomX();
    virtual double GetZoomY();
    // Conversions between view coordinates and the object's own (relative to its parent's
    // rectangle); without a panel parent the coordinates are unchanged.
    virtual platform::Rect ViewToLocalRect(const platform::Rect& rect);
    virtual platform::Point ViewToLocalPoint(int32_t x, int32_t y);
    virtual platform::Rect LocalToViewRect(const platform::Rect& rect);
    virtual platform::Point LocalToViewPoint(int32_t x, int32_t y);
    // Draws the object in its view rectangle when it is visible (design visibility in design
    // mode, Visible otherwise); nothing when it is not.
    virtual void Paint(platform::DeviceContext* dc, double zoomX, double zoomY);
    // Whether the point (view coordinates) lies in the view rectangle, right and bottom excluded.
    virtual bool HitTest(const platform::Point& point);
    // Whether the view rectangle, widened by 1 on each side of an axis where it has no extent,
    // overlaps the rectangle; false for an empty rectangle.
    virtual bool IntersectsRect(const platform::Rect& rect);
    // The resize handles, 1 to 8 clockwise from the top-left corner: 0 here.
    virtual int32_t GetHandleCount();
    // The handle's point on the view rectangle; (0, 0) for a number outside 1 .. 8.
    virtual platform::Point GetHandlePoint(int32_t handle);
    // The 6 x 6 rectangle centred on the handle's point.
    virtual platform::Rect GetHandleRect(int32_t handle);
    // The first handle whose rectangle holds the point; 0 when none.
    virtual int32_t HandleHitTest(int32_t x, int32_t y);
    // Inverts a 7 x 7 square at each handle's point less 3; drawn twice the handles are gone.
    virtual void DrawHandles(platform::DeviceContext* dc);
    // Moves the handle's edges to the point, puts crossed edges back in order and stores the
    // rectangle; always true (a number outside 1 .. 8 moves no edge).
    virtual bool MoveHandle(int32_t handle, int32_t x, int32_t y, int32_t unused);
    // The system sizing cursor id for a handle; any other number is taken as a cursor id itself.
    virtual int32_t GetHandleCursor(int32_t handle);
    // Mode 0 turns by +90 degrees, 1 by -90, 2 mirrors left to right, 3 top to bottom, about
    // the centre (parent's coordinates); other modes do nothing.
    virtual void RotateOrFlip(int32_t mode, const platform::PointD& center);
    // Follows the parent's new size by AutoResizeX and AutoResizeY (an axis whose old size is
    // 0 is left alone), then raises "OnResize" when a mode is set or force is. Always true.
    virtual bool OnParentResized(const RectD& oldParent, const RectD& newParent, bool force);
    // The topmost child under the point (last index first), skipping edit-locked or invisible
    // children when asked; null when none.
    CNPObject* ChildFromPoint(const platform::Point& point, bool skipEditLocked, bool visibleOnly);
    // Moves the object in front of its siblings of the same or a lower layer; false when it is
    // already there or has no parent.
    bool BringToFront();
    // Moves the object to index 0; false when it is there already or has no parent.
    bool BringToBack();
    // --- end geometry ---

    // --- events (panel_object_events.cpp) ---
    // The class's event table: the 20 common events here; a class that adds events overrides
    // this and GetEventCount together.
    virtual const EVENTINFO* GetEventTable();
    // 20 here.
    int32_t GetEventCount() override;
    // Null outside 0 .. count-1.
    const char16_t* GetEventName(int32_t index) override;
    // The record of that name (exact, case-sensitive); null when none (parameters untouched).
    const EVENTINFO* FindEventInfo(std::u16string_view name, const char16_t** parameters) override;
    // -1 when no record has that name.
    int32_t FindEventIndex(std::u16string_view name) override;
    // Hands the event to the engine unless there is none, the object's EnabledEvent is clear or
    // the view says events are off; the arguments stay the caller's (by-reference parameters
    // write into them) and stop at a null pointer. Always true.
    bool CallEvent(std::u16string_view name, std::initializer_list<CNValue*> arguments) override;
    // The same with the given engine and without the switches; always true (nothing for null).
    virtual bool CallEventWithScript(CNScript* engine, std::u16string_view name,
                                     std::initializer_list<CNValue*> arguments);
    // Compiles the Event script, sets the two handler flags from the engine and registers every
    // child; true, and nothing happens, without an engine.
    bool RegisterScript() override;
    // Whether the script handles the event; false without an engine.
    bool HasEventHandler(std::u16string_view name);
    // Raises "OnExpressionValueChanged"(name, value, first).
    void FireExpressionValueChanged(std::u16string_view name, CNValue& value, bool first);
    // --- end events ---

    // --- properties (panel_object_properties.cpp) ---
    // Modes of GetPropertyByName: the current value; any other mode asks for the default.
    static constexpr int32_t kPropertyCurrent = 0;
    static constexpr int32_t kPropertyDefault = 1;

    // The class property table: none here (0 rows, null); a class with a table overrides both.
    virtual int32_t GetPropertyTableSize();
    virtual const PROPERTYINFO* GetPropertyTable();
    // Row i of the class table; null outside 0 .. size-1.
    virtual const PROPERTYINFO* GetPropertyTableEntry(int32_t index);
    // Class table rows plus custom properties.
    int32_t GetPropertyCount() override;
    // A table row's name, then the custom properties' names; null outside 0 .. count-1.
    const char16_t* GetPropertyName(int32_t index) override;
    // A table row, then a custom property's record (rebuilt on each call); null outside 0 .. count-1.
    const PROPERTYINFO* GetPropertyInfo(int32_t index) override;
    // The first record of that exact name: class table first, then custom properties; null when none.
    const PROPERTYINFO* FindPropertyInfo(std::u16string_view name) override;
    // The same over the class table alone; null when none.
    virtual const PROPERTYINFO* FindClassPropertyInfo(std::u16string_view name);
    // The text's position in the property's choice list (ASCII case ignored, whole items); 0 when
    // no property has that name or the text is not in the list.
    int32_t GetPropertyChoiceIndex(std::u16string_view name, std::u16string_view text);
    // The item at the index of the property's choice list; empty when no property has that name.
    platform::String GetPropertyChoiceText(std::u16string_view name, int32_t index);

    // The class getter chain: mode kPropertyCurrent asks GetPropertyValue, any other mode
    // GetDefaultPropertyValue. False (value untouched) when no class of the chain knows the name.
    virtual bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value);
    // The common names, then (current value only) the custom properties; false (value untouched)
    // for any other name.
    virtual bool GetPropertyValue(std::u16string_view name, CNValue& value);
    virtual bool GetDefaultPropertyValue(std::u16string_view name, CNValue& value);
    // The class setter chain: the common names, then the custom properties, then the subclass's
    // own names. Changes the property and gives no notice for it; false when nobody knows the name.
    virtual bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    // The name resolved for the setter below, once per bind or property site: a common name to
    // its id, in a key that the get and set below take by the id (SetCommonChain) when the
    // object's class vouches for its chain and by name otherwise; unresolved for any other name
    // a class does not resolve.
    objects::PropertyKey ResolvePropertyKey(std::u16string_view name) override;
    // Whether a set by the key is a set of a place by a class whose set of it is the common
    // setter and one repaint (SetsCommonThenRepaints): it runs script only through an event that
    // the rectangle's change raises, so its caller may leave the hold on the object pending until
    // then (objects::PendingHold).
    static bool SetsPlaceByRepaintRoute(const objects::PropertyKey& key);
    // SetPropertyByName by a key that ResolvePropertyKey gave for the same name; here (and for an
    // unresolved key) SetPropertyByName.
    virtual bool SetPropertyByKey(const objects::PropertyKey& key, std::u16string_view name, const CNValue& value);
    // SetPropertyByKey (SetCommonChain for a common name's key of a class that vouches for its
    // chain), then for a name it took what SetProperty does after its setter: the change notice
    // and the marks of the input binds that read it. SetProperty for an unresolved key and for
    // a common name's key of any other class.
    bool SetPropertyWithKey(const objects::PropertyKey& key, std::u16string_view name, const CNValue& value) override;
    // By the id for a common name's key of a class that vouches for its chain; GetProperty for
    // any other key.
    bool GetPropertyWithKey(const objects::PropertyKey& key, std::u16string_view name, CNValue& value) override;
    // GetPropertyByName in mode kPropertyCurrent; false (value untouched) for an unknown name.
    bool GetProperty(std::u16string_view name, CNValue& value) override;
    // GetPropertyByName in mode kPropertyDefault; false (value untouched) without a default.
    bool GetDefaultProperty(std::u16string_view name, CNValue& value) override;
    // GetProperty.
    bool ReadProperty(std::u16string_view name, CNValue& value) override;
    // SetPropertyByName; when it took the name, the change notice and the marks of the input
    // binds that read this property. SetPropertyByName's answer.
    bool SetProperty(std::u16string_view name, const CNValue& value) override;
    // A tag-writing custom property writes its tag; every other name goes to SetProperty.
    bool WriteProperty(std::u16string_view name, const CNValue& value) override;
    // ---- The load's setter: a name of the common vocabulary resolved once to its id
    // (CommonPropertyId), so that a class whose chain leaves those names to the common setter
    // skips the look-up at every class. The same setter, conversion, notices and answer as
    // SetProperty.

    // The id of a common name; -1 for any other name.
    static int32_t CommonPropertyId(std::u16string_view name);
    // The common name of that id; empty for any other id.
    static std::u16string_view CommonPropertyName(int32_t id);
    // SetProperty for the common name of that id: by the id (SetCommonChain, then the notice and
    // the marks) when the object's class vouches for its whole chain (CommonChainClass), else
    // SetProperty itself.
    bool SetCommonProperty(int32_t id, std::u16string_view name, const CNValue& value);
    // GetProperty for the common name of that id, by the id under the same condition.
    bool GetCommonProperty(int32_t id, std::u16string_view name, CNValue& value);
    // Whether the object's class vouches for its whole chain for the common names.
    bool TakesCommonNamesById() const { return typeid(*this) == CommonChainClass(); }

    // Type names of custom property definitions (ASCII case ignored); 0 for any other text.
    static uint32_t CustomTypeFromName(std::u16string_view name);
    // The upper-case type name; empty for a code without one.
    static platform::String CustomTypeToName(uint32_t type);
    // The custom property definition text ("CustomProp", "Customize"); empty when none was set.
    platform::String GetCustomPropertyText() const { return platform::String(m_customPropertyText.view()); }

protected:
    // Whether the base setter answers the name itself (before the custom properties).
    static bool IsCommonPropertyName(std::u16string_view name);
    // The common setter's part of SetPropertyByName for the common name of that id; false, with
    // nothing changed, for a read-only one or another id.
    bool SetCommonValue(int32_t commonId, const CNValue& value);
    // The common getter's part of GetPropertyValue for the common name of that id; false, with
    // value untouched, for another id.
    bool GetCommonValue(int32_t commonId, CNValue& value);
    // What SetProperty does after its setter took a name: the change notice and the marks of
    // the input binds that read the property.
    void AfterPropertySet(std::u16string_view name);
    // The two above for the names that are not places (position, size, centre).
    bool SetOtherCommonValue(int32_t commonId, const CNValue& value);
    bool GetOtherCommonValue(int32_t commonId, CNValue& value);
    // AfterPropertySet after a set by the id through the chain of a class that vouches for it:
    // such a class keeps the base's change notice, so it is given without the virtual call.
    void AfterCheckedChainSet(std::u16string_view name);
    // OnPropertyChanged as the base gives it, its tests inline.
    void GiveBaseNotice(std::u16string_view name);
    // SetCommonValue, the notice of a place's centre given as OnPropertyChanged (by name) or as
    // the base's (the chain of a class that vouches for it).
    bool SetCommonValueNoticed(int32_t commonId, const CNValue& value, bool baseNotice);
    // SetCommonValueNoticed of either notice, for the callers that know which and take it inline.
    template <bool kBaseNotice>
    [[gnu::always_inline]] inline bool SetCommonValueWith(int32_t commonId, const CNValue& value);
    // Its part for the place of that id (the common ids Top to CenterY), of the number the value
    // gives.
    template <bool kBaseNotice, int32_t kPlace>
    [[gnu::always_inline]] inline void SetPlaceWith(double number);

public:
    // The writer of the key of the place of that id on the repaint route (SetsCommonThenRepaints):
    // what SetPropertyWithKey does by that key for a value of the number. Only the keys' tables
    // name it.
    template <int32_t kPlace>
    static bool WritePlaceByRepaintRoute(CNObject& object, std::u16string_view name, double number);

protected:
    // ---- The common names by id through a class chain. A class whose setter or getter does
    // something around the base's answer for a common name (a repaint) or takes one itself
    // overrides the two below the same way; CommonChainClass names the most derived class
    // whose whole chain was checked against them. An object of any other class (a subclass
    // nobody checked) goes by name. For a control the same check covers the common methods: a
    // class that names itself also says which method names its CallMethod takes first.

    // The class whose objects may take the common names by id: this class here, whose chain
    // leaves them to the common setter and getter. A class that overrides the chains for them
    // says itself, once its own and every base's part is mirrored below. Such a class keeps the
    // base's change notice (OnPropertyChanged): a set by the id gives that one.
    virtual const std::type_info& CommonChainClass() const;
    // What SetPropertyByName does for the common name of that id, by the id: here the common
    // setter. False, with nothing changed, for a name the chain would not give the common
    // setter that way (the caller then goes by name). Asked only of an object whose class is
    // the one CommonChainClass names.
    virtual bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value);
    // Whether SetCommonChain for the common name of that id is, for an object of exactly the
    // answering class, the common setter (with the base's notice) and then Invalidate(0), and
    // nothing else: a key resolved for that name sets it so, without going down the chain. A
    // class answers true for its own objects only (by typeid), so that a subclass with a chain
    // of its own never inherits the answer; false here. Asked as a key is resolved, of an object
    // whose class vouches for its chain.
    virtual bool SetsCommonThenRepaints(int32_t id) const;
    // What GetPropertyByName gives in mode kPropertyCurrent for the common name of that id:
    // here the common getter. False (value untouched) where the caller must go by name.
    virtual bool GetCommonChain(int32_t id, std::u16string_view name, CNValue& value);

    // ---- Custom properties: their place in the chains, between the common names and the
    // subclass's own; the definitions the object's "Customize" text makes (panel_object_custom.cpp).
    // 0 without definitions.
    virtual int32_t GetCustomPropertyCount();
    // The record of custom property i (0-based); null outside the definitions.
    virtual const PROPERTYINFO* GetCustomPropertyInfo(int32_t index);
    // The record of the custom property of that exact name; null when none is defined.
    virtual const PROPERTYINFO* FindCustomPropertyInfo(std::u16string_view name);
    // The custom property's value (a linked one's from its target); false (value untouched) for
    // a name that is not defined.
    virtual bool GetCustomPropertyValue(std::u16string_view name, CNValue& value);
    // Sets the custom property, converted to its kind; false for a name that is not defined.
    virtual bool SetCustomPropertyValue(std::u16string_view name, const CNValue& value);
    // True when the name is a custom property that writes a tag, with written the write's
    // success; false for any other name.
    virtual bool WriteCustomPropertyTag(std::u16string_view name, const CNValue& value, bool& written);
    // Takes the text as the new custom property definition and builds the definitions from it.
    virtual void SetCustomPropertyText(std::u16string_view text);

private:
    // Most objects have none: one pointer instead of a string record.
    objects::ShortText m_customPropertyText;

public:
    // --- end properties ---

    // --- binds and script tags (panel_object_binds.cpp) ---
    // The bind part of a tag-typed custom property record: the tag text without a direction
    // prefix, the value, the value it has without a tag, and the output parser built for it.
    struct TagPropertyBind {
        platform::String name;
        uint32_t type = 0;  // 25 tag_in, 26 tag_out, 27 tag_inout; 0 without type information
        platform::String text;
        CNValue value;
        CNValue defaultValue;
        // Owned by the object's output binds; null while the binds are not built.
        class CNBindScriptParser* outputParser = nullptr;

        // The bind text with the missing direction prefix; false (bind text untouched) without
        // type information or text.
        bool ParseBindDirection(platform::String& bindText) const;
    };

    // Builds the binds of the object and of its subtree; nothing when they are built already.
    virtual void BuildBindsRecursive();
    // The bind sweep of the subtree: mode 0 writes outputs, any other mode applies inputs; an
    // object whose binds are not built is skipped with all its children. The objects are
    // visited in tree order from a list gathered once and kept while the tree stays as it was;
    // when a step changes the tree, the list is gathered again and the objects not yet visited
    // follow in the new order.
    virtual void RefreshBindsRecursive(int32_t mode, uint32_t tick);
    // One object's part of the sweep, its children left alone.
    virtual void RefreshOwnBinds(int32_t mode, uint32_t tick);
    // Stops and deletes every parser of the subtree; nothing when the binds are not built.
    virtual void ReleaseBindsRecursive();
    // Builds both directions of one property's bind and hands the parsers to the out arguments
    // that are given; false when a direction did not compile or start (that one is not built).
    bool ParseBind(std::u16string_view name, std::u16string_view bindText, CNBindScriptParser** input,
                   CNBindScriptParser** output);
    // Stores the text in the Bind script and, while the binds are built, rebuilds the property's
    // bind; ParseBind's answer then, true otherwise.
    bool SetBind(std::u16string_view name, std::u16string_view bindText, CNBindScriptParser** input,
                 CNBindScriptParser** output);
    // Removes the first input and the first output parser of the property; nothing for none.
    void RemoveBindByName(std::u16string_view name);
    // Evaluates the input parser and sets its property through the class setter (no change
    // notice); false when the parser had nothing new.
    bool ApplyInputBind(CNBindScriptParser* parser, uint32_t tick);
    // Lets the output parser write when it is marked; false when it wrote nothing or the write failed.
    bool SendOutputBind(CNBindScriptParser* parser);
    // The change notice: marks the first output parser of the property; false (nothing marked)
    // while EnabledBindOutput is clear.
    virtual bool OnPropertyChanged(std::u16string_view name);
    // FindOutputBind, then OnPropertyChanged.
    virtual void UpdateOutputBindOf(std::u16string_view name);
    // Marks the first input parser of the property (the next input sweep re-reads its tags).
    virtual void FindOutputBind(std::u16string_view name);
    // Marks the input parsers that read the property; nothing while EnabledBindOutput is clear.
    // Most objects have no such parser: every set tests that here, without a call.
    void MarkPropertyDependents(std::u16string_view name) {
        if (m_inputDependents) MarkDependentsOf(name);
    }
    // The input parsers, then the output parsers, in build order; empty while none are built.
    std::span<CNBindScriptParser* const> GetInputBinds() const;
    std::span<CNBindScriptParser* const> GetOutputBinds() const;
    // Input parsers that have not delivered a first value yet; 0 while none are built.
    int32_t GetPendingFirstInputCount() const;

    // ---- Script tags (names compared case-sensitively) and request lists.

    // Subscribes the object to the tag; true also when the name is there already. False without
    // a tag server suite or when the suite makes no tag.
    bool AddTag(std::u16string_view name, uint32_t linkMode);
    // Unsubscribes and forgets the tag (with its pending requests); always true.
    bool DelTag(std::u16string_view name);
    // Every script tag and both request lists go.
    void ClearAllTag();
    // ClearAllTag on each child first, then on the object.
    void ClearAllTagsRecursive();
    // A new reference to the tag's value (the caller releases it); null for a name the script
    // did not add or when the suite answers none. status, when given, receives the read's status.
    CNValue* GetTagValue(std::u16string_view name, int32_t readMode, int32_t* status);
    // The suite's answer; false for a name the script did not add.
    bool WriteTagValue(std::u16string_view name, const CNValue& value);
    // Queues the tag for the next batch read; false for a name the script did not add.
    bool ReadRequest(std::u16string_view name);
    // Reads every queued tag in one request and empties the queue; true for an empty queue,
    // false (queue kept) when the read fails or there is no suite.
    bool ReadRequestRefresh(int32_t readMode);
    // 0 empties the queue; n > 0 drops the last n entries (as far as there are any).
    void CancelReadRequests(int32_t count);
    // Queues the tag with a copy of the value; false for a name the script did not add.
    bool WriteRequest(std::u16string_view name, const CNValue& value);
    // Writes every queued pair in one request and empties the queue; true for an empty queue,
    // false (queue kept) when the write fails or there is no suite.
    bool WriteRequestRefresh();
    // 0 empties the queue; n > 0 drops the last n pairs (as far as there are any).
    void CancelWriteRequests(int32_t count);
    // "servercache" 1, "device" 2 (ASCII case ignored), anything else 0.
    static int32_t ReadModeFromText(std::u16string_view text);

protected:
    // The tag-typed custom properties in list order: record i, null past the last; none here.
    virtual TagPropertyBind* GetTagPropertyBind(int32_t index);

private:
    BindState& Binds();
    // Takes the summary of the input list and the dependencies from the bind members.
    void NoteInputBinds();
    // MarkPropertyDependents for an object with dependents.
    void MarkDependentsOf(std::u16string_view name);
    // The number of input parsers and parser i of them, through the summary.
    size_t InputCount() const;
    CNBindScriptParser* InputAt(size_t index) const;

    // The objects a sweep from this object visits, in tree order, and the tree generation
    // they were gathered at.
    struct SweepList {
        uint64_t generation = 0;
        std::vector<CNPObject*> objects;
        // The sweep slot of each object, in the same order.
        std::vector<uint32_t> slotIndexes;
    };
    // The list of the tree as it is now, gathered again when stale.
    std::shared_ptr<const SweepList> CurrentSweepList();
    static void GatherSweep(CNPObject* object, SweepList& out);
    static uint8_t QuietBit(int32_t mode) { return mode == 0 ? 1 : 2; }
    // True when a visit in that mode now would change nothing.
    bool NothingToSweep(int32_t mode) const;

public:
    // Ends the passing by (see m_sweepSlot) in both sweeps, or in the one sweep of a mode; the
    // parsers call it when they are marked.
    void WakeSweep() { m_sweepSlot.ClearQuiet(QuietBit(0) | QuietBit(1)); }
    void WakeSweep(int32_t mode) { m_sweepSlot.ClearQuiet(QuietBit(mode)); }
    // The same by the object's slot (SweepSlotIndex), for a parser that keeps it: the object
    // itself is not read. Mode -1 is both sweeps.
    static void WakeSweepSlot(uint32_t slot, int32_t mode) {
        objects::SweepSlotStates()[slot].quiet &=
            static_cast<uint8_t>(~(mode < 0 ? QuietBit(0) | QuietBit(1) : QuietBit(mode)));
    }
    // The object's sweep slot, taken on first use; it stays the object's until it goes.
    uint32_t SweepSlotIndex() { return m_sweepSlot.Index(); }
    // True for a class whose sweep step does more than drive its parsers (it overrides
    // RefreshOwnBinds or OnRefreshBinds): it is visited at every sweep.
    virtual bool HasOwnSweepWork() const { return false; }
    // What an input bind's set reads and writes first (a label's text), where and how many bytes,
    // for the input sweep to fetch a few objects ahead (the parser keeps it from when it is
    // made); none when unknown. A hint only: nothing reads through it.
    struct SweepFetchHint {
        const void* at = nullptr;
        uint32_t bytes = 0;
    };
    virtual SweepFetchHint GetSweepFetchHint() const { return {}; }

public:
    // --- end binds and script tags ---

    // --- input and switch (panel_object_input.cpp) ---
    // Bits of the key flag handed to "OnKeyDown" and "OnKeyUp".
    static constexpr int32_t kKeyFlagMouseL = 1;
    static constexpr int32_t kKeyFlagMouseR = 2;
    static constexpr int32_t kKeyFlagShift = 4;
    static constexpr int32_t kKeyFlagCtrl = 8;
    static constexpr int32_t kKeyFlagMouseM = 16;

    // Button numbers of the mouse events.
    static constexpr int32_t kButtonLeft = 1;
    static constexpr int32_t kButtonMiddle = 2;
    static constexpr int32_t kButtonRight = 3;

    // The input operations the view calls on the object under the pointer, with the focus or
    // with the capture. Each keeps its St* state, gives the change notice of what it changed and
    // raises its events (mouse events also on the project root); classes override them and call
    // these. The events stay unraised without an engine or with events off; the state changes.
    // Sets "StFocusIn", raises "OnFocusIn"; the arguments are the focus routing's and unused.
    virtual void OnFocusIn(int32_t cause, int32_t x, int32_t y);
    // Clears "StFocusIn", raises "OnFocusOut".
    virtual void OnFocusOut();
    // "StKeyCode" = the key code, raises "OnKeyDown"(key code, key flag).
    virtual void OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags);
    // Nothing here.
    virtual void OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags);
    // "StKeyCode" = 0, raises "OnKeyUp"(key code, key flag).
    virtual void OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags);
    // Raises the double-click events of the left button.
    virtual void OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y);
    // Sets "StMouseL", raises the down events of the left button.
    virtual void OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    // Clears "StMouseL" (a notice only when it was set), raises the up events in any case.
    virtual void OnLButtonUp(uint32_t flags, int32_t x, int32_t y);
    // The middle and right operations first release a held left button through OnLButtonUp,
    // then act as the left ones do on their own bit and button number.
    virtual void OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y);
    virtual void OnMButtonDown(uint32_t flags, int32_t x, int32_t y);
    virtual void OnMButtonUp(uint32_t flags, int32_t x, int32_t y);
    // Sets "StMouseIn", raises the root's "OnMouseIn"(object), then the own "OnMouseIn"().
    virtual void OnMouseIn(uint32_t flags, int32_t x, int32_t y);
    // Raises the root's "OnMouseMove"(object), then the own "OnMouseMove"().
    virtual void OnMouseMove(uint32_t flags, int32_t x, int32_t y);
    // Raises the own "OnMouseWheel"(distance).
    virtual void OnMouseWheel(uint32_t flags, int16_t distance, int32_t x, int32_t y);
    // Nothing while the object holds the mouse capture. Otherwise clears the three button bits
    // and "StMouseIn" and raises "OnMouseOut"(object) on the root and on the object.
    virtual void OnMouseOut(uint32_t flags, int32_t x, int32_t y);
    virtual void OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y);
    virtual void OnRButtonDown(uint32_t flags, int32_t x, int32_t y);
    virtual void OnRButtonUp(uint32_t flags, int32_t x, int32_t y);

protected:
    // The key flag now: the button bits of the state word and the view's Shift and Ctrl keys.
    int32_t GetKeyFlag();

private:
    // The down, up or double-click events of a button: on the root (object, button) when
    // EnabledEvent is set, then on the object (button).
    void RaiseButtonEvent(std::u16string_view name, int32_t button);
    // A button's state bit set (or cleared, with a notice only when it was set), then its down
    // (or up) events.
    void PressButton(uint16_t bit, std::u16string_view property, int32_t button);
    void ReleaseButton(uint16_t bit, std::u16string_view property, int32_t button);
    // The root's event with the object as its value when EnabledEvent is set; no root, nothing.
    void RaiseRootEvent(std::u16string_view name);

public:
    // --- end input and switch ---

    // --- timers and animations (panel_object_timers.cpp) ---
    // A script timer (objects/timer.h); reference counted so that a firing pass can hold timers
    // that a handler kills.
    struct TIMER;
    // The running animation and its properties (objects/animation.h).
    struct ANIMATION;

    static constexpr uint32_t kDefaultTimerCatchUpLimit = 10000;
    // Reasons of StopAnimate and FireAnimateDone.
    static constexpr int32_t kAnimateSilent = 0;
    static constexpr int32_t kAnimateComplete = 1;
    static constexpr int32_t kAnimateStopped = 2;

    // Adds a timer that last fired now (the clock's millisecond counter). False, and the running
    // timer stays as it was, when the id is in use.
    bool SetTimer(uint16_t id, uint32_t interval, int32_t counter = -1, double factor = 0.0,
                  uint32_t limit = kDefaultTimerCatchUpLimit);
    // Removes the timer and marks it killed; false when the object has no timer of that id.
    bool KillTimer(uint16_t id);
    // Removes every timer (each marked killed); nothing without timers.
    void KillAllTimer();
    // Fires the due timers in ascending id order, raising "OnTimer"(id, counter), and removes
    // those whose counter reached 0; nothing without timers.
    void FireTimers();
    // Stops a running animation ("OnAnimateDone" "STOP"), raises "OnAnimateStart"(message) and
    // either applies everything at once (duration 0: "OnAnimateDone" "COMPLETE") or starts the
    // animation from start to end over duration ms. Property list: texts "name:target", or null;
    // elements naming no readable property are skipped.
    virtual void Animate(uint32_t duration, int32_t speedClass, int32_t easing, const platform::Rect& startRect,
                         const platform::Rect& endRect, std::u16string_view message, const CNValue* properties);
    // Reason 1 raises "OnAnimateDone"("COMPLETE", message), 2 "OnAnimateDone"("STOP", message);
    // any other reason raises nothing.
    void FireAnimateDone(int32_t reason, std::u16string_view message);

private:
    // Deletes through the complete type, which this header does not see.
    struct AnimationDeleter {
        void operator()(ANIMATION* animation) const;
    };

public:
    // --- end timers and animations ---

    // --- custom properties (panel_object_custom.cpp) ---
    // One custom property (objects/custom_property.h).
    struct CUSTOMPROPERTY;

    // Takes a new definition text and rebuilds the custom property list (texts of same-named
    // properties survive); nothing when the text equals the stored one. Bad lines are skipped.
    void ParseCustomProperties(std::u16string_view text);
    // The stored text of the custom property of that name (any type); false (text untouched)
    // when there is none.
    bool GetTagProperty(std::u16string_view name, platform::String& text) override;
    // Takes the tag text of a tag-typed custom property and rebuilds its bind; false, and
    // nothing changes, for any other name.
    bool SetTagProperty(std::u16string_view name, std::u16string_view text);
    // The change notice's part for linked custom properties: every custom property of another
    // object (or of this one) linked to the named property gets its own change notice.
    // Nothing when none watches it or EnabledBindOutput is clear.
    void NotifyCustomPropertyWatchers(std::u16string_view name);
    // How many watcher records linked custom properties keep with this object; 0 when none.
    int32_t GetCustomPropertyWatcherCount() const;

protected:
    // The bind part of the tag-typed custom properties in list order (what GetTagPropertyBind
    // answers): record i, null past the last.
    TagPropertyBind* GetCustomTagPropertyBind(int32_t index);

private:
    CustomState& Custom();
    // The record of the entry, rebuilt; registers the entry with the objects its links reach.
    const PROPERTYINFO* BuildCustomPropertyInfo(CUSTOMPROPERTY* entry);
    // The first entry of that exact name; null when none.
    CUSTOMPROPERTY* FindCustomProperty(std::u16string_view name);

public:
    // --- end custom properties ---

    // --- expressions (panel_object_expressions.cpp) ---
    // A named formula of the bind language and its compiled parser (objects/expression.h).
    struct EXPRESSION;
    // The object's owning list of expressions in insertion order (objects/expression.h).
    struct EXPRESSIONS;

    // Compiles the text through a parser of the view and starts it; false, leaving nothing
    // behind, for an empty name or text, a name in use (exact), no view, no parser, a text that
    // does not compile or a parser that does not start.
    bool AddExpression(std::u16string_view name, std::u16string_view text);
    // The stored last value (useStored) or a forced evaluation, copied into value; false (value
    // untouched) for an unknown name, no stored value yet, or an evaluation without result.
    bool GetExpressionValue(std::u16string_view name, CNValue& value, bool useStored);
    // Stops and deletes the first expression of that name; nothing for an unknown name.
    void DelExpression(std::u16string_view name);
    // Stops and deletes every expression and the list itself, then (recurse) the same on every
    // child; nothing for an object without expressions.
    void DeleteExpressionsRecursive(bool recurse);
    // The evaluation pass: stores each new result and raises "OnExpressionValueChanged" for a
    // first or changed value, then (recurse) every child; nothing without expressions.
    void EvaluateExpressionsRecursive(bool recurse);
    // Null while the object has no expression list.
    const EXPRESSIONS* GetExpressions() const { return m_rare ? m_rare->expressions.get() : nullptr; }

private:
    // Deletes through the complete type, which this header does not see.
    struct ExpressionsDeleter {
        void operator()(EXPRESSIONS* list) const;
    };

public:
    // --- end expressions ---

    // --- copying (panel_object_copy.cpp) ---
    // Copies the stored, copyable class-table properties the source answers, by name through
    // SetProperty (custom properties stay); true, false only for a null source.
    virtual bool CopyFrom(CNObject* source);
    // Makes this object a copy of the source: name (newName, or the source's when null), the
    // custom property definition, the copyable class-table and custom properties, the bind and
    // event scripts; true, false only for a null source.
    virtual bool CopyObjectFrom(CNObject* source, const platform::String* newName);
    // Applies "name:value" texts (split at the first ":") through SetProperty; items without a
    // name are skipped. False when a named property was refused; true for a null list.
    bool SetPropertiesFromList(const CNValue* list) override;
    // Takes the last value off the stack and applies it with SetPropertiesFromList; always true
    // (nothing is applied for an empty stack).
    bool SetPropertiesFromText(CNValue::ArgumentList& stack, int32_t unused) override;
    // A new object of the source's class made through the class registry, attached to the view
    // (this object only), copied from the source (CopyObjectFrom), added to the parent when one
    // is given, then the source's children as they were before the copy was made copied below
    // it (a child that fails is left out).
    // The caller holds the new object's reference when there is no parent. Null, with nothing
    // left behind, for a null source, a class the registry cannot make or that is no panel
    // object, or a parent that refuses the copy.
    static CNPObject* CopyObj(CNPObject* parent, CNObject* source, platform::Window* window,
                              CNPViewConnectionPoint* view, const platform::String* newName);
    // --- end copying ---

protected:
    // The key of a common method of the table ("L" and "TestEnd" are not in it); unresolved for
    // any other name. For the ResolveMethodKey of a class none of whose chain takes the name first.
    static MethodKey ResolveCommonMethodKey(std::u16string_view method);

private:
    // CallMethod from the common table's index on (-1: not in it); testEnd: the name is "TestEnd";
    // propertyName: the call site's kept property name (SetProperty and GetProperty go by its key),
    // null without a site.
    bool CallTableMethod(int32_t index, std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result,
                         bool testEnd, KeptPropertyName* propertyName = nullptr);

public:
    // --- script methods (panel_object_methods.cpp) ---
    // The common script methods, "L" and "TestEnd"; other names go to the view's dialog methods.
    // False (result untouched) for a name nobody takes or an argument count a method refuses.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // A common method's key runs it by its id, as CallMethod runs its name; any other key goes
    // to CallMethod. Which names resolve is for a class that knows its whole chain for them
    // (ResolveCommonMethodKey); none here.
    bool CallMethodWithKey(const MethodKey& key, std::u16string_view method, CNValue::ArgumentList& arguments,
                           CNValue& result) override;
    // A common method's key that says byIndex (a method that reads its arguments only by
    // position, not a script method) runs it with the call site's own arguments, as
    // CallMethodWithKey would with them listed; any other key as the base class does.
    bool CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                           CNValue& result) override;
    // For such a key the method itself on this object, as CallMethodByIndex runs it; a class whose
    // CallMethodByIndex does more around a common method gives none for it.
    DirectMethod DirectMethodOf(const MethodKey& key, size_t argumentCount) override;
    // The common methods above with their argument counts.
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // The view's translation of the key; empty without a view.
    platform::String TranslateText(std::u16string_view key, std::u16string_view language);
    // Each property listed in "TranslationProp" gets the translation of the source's value (the
    // object's own value when source is null); nothing without a list or without a view.
    void TranslateProperties(std::u16string_view language, CNPObject* source);
    // TranslateProperties from the object itself, then, when recursive, on every descendant.
    void TranslatePropertiesRecursive(std::u16string_view language, bool recursive);
    // The source's values of every property it lists as translatable, and its "TranslationProp";
    // nothing when the source lists none.
    void CopyTranslatedProperties(CNPObject& source);
    // Drag hooks that collections fill to drag a child within limits (mode 1 resizes). StartDrag
    // answers whether this object drags the child: here it does not, and says so in the trace log;
    // StopDrag has nothing to end and IsDrag answers false.
    virtual bool StartDrag(CNPObject* object, int32_t mode, int32_t anchor, int32_t axis, int32_t x1, int32_t y1,
                           int32_t x2, int32_t y2);
    virtual void StopDrag(CNPObject* object);
    virtual bool IsDrag(CNPObject* object);
    // --- end script methods ---

    // ---- Non-virtual operations.

    // State 0x40 set and 0x100 clear.
    bool IsAlive() const { return (m_state & kStateInitialized) && !(m_state & kStateTerminated); }
    // The clock passes; nothing when the object is not alive. They do not descend.
    void HeartBeatIfAlive();
    void TickIfAlive();
    void Tick2IfAlive();
    // Drops a leading "[BREAKPOINTS:...]" header from the Event script here and in the whole
    // subtree; false when no script changed (also for a header without "]").
    bool RemoveBreakpointHeaders();
    // The value in the named number format as a good value (decimals < 0: the format's own);
    // empty without a view, a table or such a format.
    platform::String FormatNumberByName(double value, int32_t decimals, std::u16string_view formatName);
    // The UTC time in the named date-time format and zone; empty without a view or table, or
    // when the table refuses.
    platform::String FormatDateTimeByName(platform::FileTime time, std::u16string_view formatName,
                                          std::u16string_view timeZone);

    // Library settings: reading without the record gives empty texts and false; a non-empty
    // write makes the record, an empty one empties the text of an existing record.
    platform::String GetLibraryText(LibraryText which) const;
    void SetLibraryText(LibraryText which, std::u16string_view text);
    bool GetEnabledLibrary() const {
        const CNPObjectExtra* extra = GetExtra();
        return extra && extra->enabledLibrary != 0;
    }
    void SetEnabledLibrary(bool on);
    platform::String GetLibraryName() const { return GetLibraryText(LibraryText::Name); }
    void SetLibraryName(std::u16string_view name) { SetLibraryText(LibraryText::Name, name); }
    // Null until a library setting was written.
    const CNPObjectExtra* GetExtra() const { return m_rare ? m_rare->extra.get() : nullptr; }

    // The view that shows the object (not owned); null before AttachToView.
    CNPViewConnectionPoint* GetView() const { return m_view; }
    uint32_t GetFlags() const { return m_flags; }
    uint16_t GetState() const { return m_state; }
    // Sets or clears state bits.
    void SetState(bool on, uint16_t bits) {
        const uint16_t before = m_state;
        m_state = on ? (m_state | bits) : (m_state & ~bits);
        // The sweeps gather the objects whose binds are built.
        if ((before ^ m_state) & kStateBindsBuilt) NoteTreeChange();
    }
    // The subscriber handed to the tag servers for the script's own tags, made with the first of
    // them or at this call and kept until the object goes.
    ScriptTagServerConnectionPoint* GetScriptSubscriber();

protected:
    ~CNPObject() override;

    void ChangeFlag(bool on, uint32_t bits) { m_flags = on ? (m_flags | bits) : (m_flags & ~bits); }

private:
    objects::ShortText* LibraryField(LibraryText which) const;
    CNPObjectExtra& MadeExtra();
    // The rectangle after OnRectChanging: the doubles and their edges.
    [[gnu::always_inline]] void StoreRectD(const RectD& rect) {
        m_x = rect.x;
        m_y = rect.y;
        m_width = rect.width;
        m_height = rect.height;
        objects::PutEdgesOfRect(m_edges, rect.x, rect.y, rect.width, rect.height);
    }
    // A rectangle of whole edges with those edges, made before the hook, so that what reads them
    // next need not wait for a conversion of the doubles.
    [[gnu::always_inline]] void StoreRectD(const RectD& rect, const platform::Rect& edges) {
        m_x = rect.x;
        m_y = rect.y;
        m_width = rect.width;
        m_height = rect.height;
        m_edges = edges;
    }
    // The same after the hook (made as it was before): its edges while the hook left it so.
    [[gnu::always_inline]] void StoreRectD(const RectD& rect, const RectD& made, const platform::Rect& edges) {
        // Alike to the bit: a broken double never is, since made is of whole numbers.
        if (std::memcmp(&rect, &made, sizeof rect) == 0) [[likely]]
            return StoreRectD(rect, edges);
        StoreRectD(rect);
    }
    // Whether a store of a rectangle of that size is one the class's hook has work in
    // (RectHookNeed); every store while the class was not asked.
    [[gnu::always_inline]] bool RectHookRunsFor(double width, double height) const {
        using enum objects::RectHookNeed;
        // One test for a class that hooks every store.
        if (m_rectHookNeed <= EveryStore) return true;
        return m_rectHookNeed != Never && ((width != m_width) | (height != m_height));
    }

    // Rectangle in the parent's coordinates.
    double m_x = 0.0;
    double m_y = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    // Its edges as ToRect makes them, written with the doubles (StoreRectD) and read far more often.
    platform::Rect m_edges{};
    // Texts most objects leave empty or short, one pointer each.
    objects::CompactText m_toolTipText;
    objects::CompactText m_comment;
    platform::Rect m_paintedBounds{};

    // What most objects never have: one record made by the first of them, kept until the object
    // goes (what points into it stays valid meanwhile); null before.
    struct RareFields {
        // Null until this object starts a sweep.
        std::shared_ptr<const SweepList> sweepList;
        // Sorted by ascending id; each entry holds one reference. Made with the first timer.
        std::unique_ptr<std::vector<TIMER*>> timers;
        std::unique_ptr<ANIMATION, AnimationDeleter> animation;
        // Counts installed animations, so that a step can tell whether a handler replaced its own.
        uint32_t animationSerial = 0;
        // Made by the first AddExpression; null again after DeleteExpressionsRecursive.
        std::unique_ptr<EXPRESSIONS, ExpressionsDeleter> expressions;
        std::unique_ptr<std::set<platform::String>> translatedNames;
        // The library settings, made by the first one written.
        std::unique_ptr<CNPObjectExtra> extra;
    };
    RareFields* Rare() const { return m_rare.get(); }
    RareFields& MakeRare() {
        if (!m_rare) m_rare = std::make_unique<RareFields>();
        return *m_rare;
    }
    std::unique_ptr<RareFields> m_rare;
};
