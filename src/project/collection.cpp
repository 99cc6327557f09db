// CNPCollectionBase: focus among the children, the references it holds, capture and forgetting
// up the parent chain, script-driven dragging, hover tracking with tool tips, the focus and hover
// marks, the Tab order, the clock passes and the two script methods of forms and groups.
// Not here: the group's own drawing, geometry, input routing and properties (collection_group.cpp).
#include "project/collection.h"

#include <iterator>

#include "base/ref_count.h"
#include "objects/script_method_table.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"
#include "platform/key_codes.h"
#include "project/tab_order.h"

namespace {

using namespace objects::method_shape;

// The property's value as text; empty when the object does not answer it.
platform::String TextProperty(CNPObject* object, std::u16string_view name) {
    CNValue value;
    if (!object || !object->GetProperty(name, value)) return platform::String();
    return value.GetTextOrEmpty(0);
}

bool BoolProperty(CNPObject* object, std::u16string_view name) {
    CNValue value;
    return object && object->GetProperty(name, value) && value.GetBool(0) != 0;
}

// The view's current form answers the named switch; false without a view or form.
bool CurrentFormAllows(CNPViewConnectionPoint* view, std::u16string_view name) {
    return view && BoolProperty(view->GetCurrentForm(), name);
}

platform::Rect Inflated(const platform::Rect& r, int32_t by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// The hover frame's rectangles by the root's FocusHoverType: pen width, colour 1 or 2, outset.
struct HoverRing {
    int32_t width;
    int32_t colour;
    int32_t outset;
};

}  // namespace

CNPCollectionBase::CNPCollectionBase() = default;

CNPCollectionBase::~CNPCollectionBase() {
    DestroyWindows();
    FreeTabOrder();
}

void CNPCollectionBase::Hold(CNPObject*& slot, CNPObject* object) {
    if (slot == object) return;
    if (object) object->AddRef();
    CNPObject* old = slot;
    slot = object;
    if (old) old->Release();
}

// ---- Focus.

void CNPCollectionBase::SetFocusChild(CNPObject* child, int32_t cause, int32_t x, int32_t y) {
    if (child == m_focusChild) return;
    bool refused = false;
    if (m_focusChild && GetInPlaceEdit()) {
        if (child && (child->GetFlags() & kFlagFocusable)) {
            if (CNPViewConnectionPoint* view = GetView()) view->EndInPlaceEditNotify(0);
        }
    }
    if (child) refused = !child->IsInputEnabledInTree() || !(child->GetFlags() & kFlagFocusable);
    if (refused) return;
    base::ScopedRef keep(this);
    KillFocusChild();
    if (!child) return;
    base::ScopedRef keepChild(child);
    child->OnFocusIn(cause, x, y);
    Hold(m_focusChild, child);
    Invalidate(0);
}

void CNPCollectionBase::KillFocusChild() {
    CNPObject* focus = m_focusChild;
    if (!focus) return;
    base::ScopedRef keep(focus);
    focus->OnFocusOut();
    // A handler may have moved the focus meanwhile; only the child that lost it is let go, so its
    // reference is given up exactly once.
    if (m_focusChild == focus) {
        if (focus->GetClassName() == u"Group") {
            if (auto* group = dynamic_cast<CNPCollectionBase*>(focus)) group->KillFocusChild();
        }
        if (m_focusChild == focus) {
            m_focusChild = nullptr;
            focus->Release();
        }
    }
    Invalidate(0);
}

void CNPCollectionBase::DestroyWindows() {
    Hold(m_hoverChild, nullptr);
    Hold(m_focusChild, nullptr);
    Hold(m_captureHolder, nullptr);
    Hold(m_dragObject, nullptr);
}

bool CNPCollectionBase::CanFocusNext(CNPObject* child) {
    return child && (child->GetFlags() & kFlagFocusable) && child->AcceptsFocusNext() &&
           CurrentFormAllows(GetView(), u"FocusRect");
}

bool CNPCollectionBase::CanFocusPrev(CNPObject* child) {
    return child && (child->GetFlags() & kFlagFocusable) && child->AcceptsFocusPrev() &&
           CurrentFormAllows(GetView(), u"FocusHover");
}

void CNPCollectionBase::SetFocusTo(CNPObject* object) {
    // A group's own "SetFocus" asks for the focus for itself: that is its parent's to give. As
    // its own focus child it would lose the focus to itself without end.
    if (object == this) {
        CNPObject::SetFocusTo(object);
        return;
    }
    SetFocusChild(object, 0, 0, 0);
}

void CNPCollectionBase::KillFocusOf(CNPObject* object) {
    if (object && object == m_focusChild) KillFocusChild();
}

// ---- Capture and forgetting, up the parent chain.

void CNPCollectionBase::SetMouseCaptureTo(CNPObject* object) {
    Hold(m_captureHolder, object);
    if (CNPObject* parent = CNPObject::FromObject(GetParent())) parent->SetMouseCaptureTo(this);
}

void CNPCollectionBase::ReleaseMouseCaptureOf(CNPObject* object) {
    if (object && object == m_captureHolder) Hold(m_captureHolder, nullptr);
    if (CNPObject* parent = CNPObject::FromObject(GetParent())) parent->ReleaseMouseCaptureOf(this);
}

void CNPCollectionBase::ForgetObject(CNPObject* object) {
    if (object && object == m_hoverChild) Hold(m_hoverChild, nullptr);
    if (CNPObject* parent = CNPObject::FromObject(GetParent())) parent->ForgetObject(this);
}

// ---- Dragging.

bool CNPCollectionBase::StartDrag(CNPObject* object, int32_t mode, int32_t anchor, int32_t axis, int32_t x1, int32_t y1,
                                  int32_t x2, int32_t y2) {
    if (!object) return false;
    if (object == m_dragObject) return true;
    Hold(m_dragObject, object);
    const platform::Rect view = object->GetViewRect();
    switch (anchor) {
        case 0:
            m_dragAnchor = GetView() ? GetView()->GetMousePos() : platform::Point{};
            break;
        case 1:
            m_dragAnchor = {(view.left + view.right) / 2, (view.top + view.bottom) / 2};
            break;
        case 2:
            m_dragAnchor = {view.left, view.top};
            break;
        case 3:
            m_dragAnchor = {view.left, view.bottom};
            break;
        case 4:
            m_dragAnchor = {view.right, view.top};
            break;
        case 5:
            m_dragAnchor = {view.right, view.bottom};
            break;
        default:
            break;
    }
    if (mode == kDragMove) {
        const platform::Rect own = object->GetRect();
        if (axis == kAxisHorizontal) {
            y1 = own.top - 1;
            y2 = own.bottom + 1;
        } else if (axis == kAxisVertical) {
            x1 = own.left - 1;
            x2 = own.right + 1;
        }
    }
    m_dragLimits = {x1, y1, x2, y2};
    m_dragAxis = axis;
    m_dragMode = mode;
    SetMouseCaptureTo(object);
    return true;
}

void CNPCollectionBase::StopDrag(CNPObject* object) {
    if (!object || object != m_dragObject) return;
    ReleaseMouseCaptureOf(object);
    Hold(m_dragObject, nullptr);
}

bool CNPCollectionBase::IsDrag(CNPObject* object) { return object && object == m_dragObject; }

void CNPCollectionBase::DragStep(int32_t x, int32_t y) {
    CNPObject* object = m_dragObject;
    base::ScopedRef keep(object);
    const platform::Point anchor = object->ViewToLocalPoint(m_dragAnchor.x, m_dragAnchor.y);
    const platform::Point pointer = object->ViewToLocalPoint(x, y);
    int32_t dx = pointer.x - anchor.x;
    int32_t dy = pointer.y - anchor.y;
    if (m_dragAxis == kAxisHorizontal) dy = 0;
    if (m_dragAxis == kAxisVertical) dx = 0;
    const platform::Rect oldView = object->GetViewRect();
    platform::Rect r = object->GetRect();
    const platform::Rect& limits = m_dragLimits;
    if (m_dragMode == kDragResize) {
        int32_t width = r.right - r.left + dx;
        if (width < limits.left) {
            width = limits.left;
        } else if (limits.right > 0 && width > limits.right) {
            width = limits.right;
        }
        int32_t height = r.bottom - r.top + dy;
        if (height < limits.top) {
            height = limits.top;
        } else if (limits.bottom > 0 && height > limits.bottom) {
            height = limits.bottom;
        }
        r.right = r.left + width;
        r.bottom = r.top + height;
    } else {
        r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        if (!limits.IsEmpty()) {
            // Top and left are checked last, so they win when the object is larger than the limits.
            if (limits.top > r.top) {
                const int32_t by = limits.top - r.top;
                r.top += by;
                r.bottom += by;
            } else if (limits.bottom < r.bottom) {
                const int32_t by = r.bottom - limits.bottom;
                r.top -= by;
                r.bottom -= by;
            }
            if (limits.left > r.left) {
                const int32_t by = limits.left - r.left;
                r.left += by;
                r.right += by;
            } else if (limits.right < r.right) {
                const int32_t by = r.right - limits.right;
                r.left -= by;
                r.right -= by;
            }
        }
    }
    object->SetRect(r);
    if (m_dragMode == kDragResize) {
        m_dragAnchor = {x, y};
        for (std::u16string_view name : {u"CenterX", u"CenterY", u"Width", u"Height"}) object->OnPropertyChanged(name);
    } else {
        const platform::Rect newView = object->GetViewRect();
        m_dragAnchor.x += newView.left - oldView.left;
        m_dragAnchor.y += newView.top - oldView.top;
        for (std::u16string_view name : {u"CenterX", u"CenterY", u"Top", u"Left"}) object->OnPropertyChanged(name);
    }
    Invalidate(0);
}

// ---- Hover and tool tips.

void CNPCollectionBase::LeaveHoverChild(uint32_t flags, int32_t x, int32_t y) {
    CNPObject* hover = m_hoverChild;
    if (!hover) return;
    base::ScopedRef keep(hover);
    if (TextProperty(hover, u"ToolTipType") != u"NONE") {
        if (CNPViewConnectionPoint* view = GetView()) view->HideToolTip(0);
    }
    hover->OnMouseOut(flags, x, y);
    if (CanFocusPrev(hover)) Invalidate(0);
    if (m_hoverChild == hover) Hold(m_hoverChild, nullptr);
}

void CNPCollectionBase::ShowToolTipOf(CNPObject* child) {
    const platform::String type = TextProperty(child, u"ToolTipType");
    platform::String text;
    if (type == u"TEXT") {
        text = TextProperty(child, u"ToolTipText");
    } else if (type == u"EVENT") {
        // The handler may rewrite the text through its by-reference parameter.
        CNValue value;
        value.SetString(TextProperty(child, u"ToolTipText").view());
        child->CallEvent(u"OnShowToolTip", {&value});
        text = value.GetTextOrEmpty(0);
    }
    if (text.IsEmpty()) return;
    if (CNPViewConnectionPoint* view = GetView()) view->ShowToolTip(text.view(), child);
}

CNPObject* CNPCollectionBase::TrackMouseMove(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (m_dragObject) DragStep(x, y);
    CNPObject* child = ChildFromPoint({x, y}, false, true);
    if (!child) {
        LeaveHoverChild(flags, x, y);
        return nullptr;
    }
    base::ScopedRef keepChild(child);
    if (child != m_hoverChild) {
        LeaveHoverChild(flags, x, y);
        if (child->IsInputEnabledInTree()) {
            child->OnMouseIn(flags, x, y);
            Hold(m_hoverChild, child);
            if (CanFocusPrev(child)) Invalidate(0);
        }
        ShowToolTipOf(child);
    } else if (TextProperty(child, u"ToolTipX") == u"CHASE" || TextProperty(child, u"ToolTipY") == u"CHASE") {
        ShowToolTipOf(child);
    }
    // The caller gets the child while it is still in the tree; the handlers may have taken it out.
    return child->GetParent() == this ? child : nullptr;
}

void CNPCollectionBase::DrawFocusAndHover(platform::DeviceContext* dc) {
    if (!dc || IsDesignMode()) return;
    if (CanFocusNext(m_focusChild)) dc->DrawFocusRect(Inflated(m_focusChild->GetViewRect(), 2));
    if (!CanFocusPrev(m_hoverChild)) return;
    CNPObject* root = GetView() ? GetView()->GetRoot() : nullptr;
    if (!root) return;
    static constexpr HoverRing kDouble1[] = {{1, 1, 1}, {1, 2, 2}, {1, 1, 3}};
    static constexpr HoverRing kSingle1[] = {{1, 1, 1}};
    static constexpr HoverRing kSingle2[] = {{2, 1, 2}};
    static constexpr HoverRing kSingle3[] = {{3, 1, 3}};
    const platform::String type = TextProperty(root, u"FocusHoverType");
    std::span<const HoverRing> rings = kDouble1;
    if (type == u"SINGLE1") {
        rings = kSingle1;
    } else if (type == u"SINGLE2") {
        rings = kSingle2;
    } else if (type == u"SINGLE3") {
        rings = kSingle3;
    }
    const uint32_t colours[] = {CNThemeColor(TextProperty(root, u"FocusHoverColor1")).GetColor(),
                                CNThemeColor(TextProperty(root, u"FocusHoverColor2")).GetColor()};
    const platform::Rect b = m_hoverChild->GetBoundsRect();
    dc->Save();
    dc->SelectBrush(platform::Brush{platform::kNoColor});
    for (const HoverRing& ring : rings) {
        dc->SelectPen(platform::Pen{platform::PenStyle::Solid, ring.width, colours[ring.colour - 1]});
        // The right and bottom edges lie one further out, so the frame clears the last pixel.
        dc->Rectangle(
            {b.left - ring.outset, b.top - ring.outset, b.right + ring.outset + 1, b.bottom + ring.outset + 1});
    }
    dc->Restore();
}

// ---- Tab order.

void CNPCollectionBase::FreeTabOrder() {
    m_tabOrder.clear();
    m_tabOrder.shrink_to_fit();
    m_tabOrderBuilt = false;
}

void CNPCollectionBase::EnsureTabOrder(int32_t mode) {
    if (m_tabOrderBuilt) return;
    m_tabOrder.clear();
    for (int32_t i = 0, count = GetChildCount(); i < count; ++i) {
        if (CNPObject* child = CNPObject::FromObject(GetChild(i))) m_tabOrder.push_back(child);
    }
    ControlSort sorter(mode);
    sorter.Sort(m_tabOrder.data(), 0, static_cast<int32_t>(m_tabOrder.size()) - 1);
    m_tabOrderBuilt = true;
}

bool CNPCollectionBase::EnterTabStop(bool forward) {
    const int32_t count = GetChildCount();
    if (count == 0) return false;
    const int32_t mode = GetTabOrderMode();
    if (mode < kTabIndex || mode > kTabTabIndex) return false;
    CNPObject* next = nullptr;
    if (mode == kTabIndex) {
        CNPObject* start = CNPObject::FromObject(GetChild(forward ? count - 1 : 0));
        next = NextTabStopByIndex(start, forward, true);
    } else {
        EnsureTabOrder(mode);
        if (m_tabOrder.empty()) return false;
        next = NextTabStopInList(forward ? m_tabOrder.back() : m_tabOrder.front(), forward, m_tabOrder, true);
    }
    if (!next) return false;
    base::ScopedRef keep(next);
    if (next != m_focusChild) SetFocusChild(next, 0, 0, 0);
    next->EnterTabStop(forward);
    return true;
}

bool CNPCollectionBase::MoveToNextTabStop() {
    CNPViewConnectionPoint* view = GetView();
    const bool forward = !(view && view->IsKeyDown(platform::vk::kShift));
    CNPObject* focus = m_focusChild;
    if (!focus || focus == this) return EnterTabStop(forward);
    base::ScopedRef keep(focus);
    if (focus->MoveToNextTabStop()) return true;
    const int32_t mode = GetTabOrderMode();
    if (mode < kTabIndex || mode > kTabTabIndex) return false;
    CNPObject* next = nullptr;
    if (mode == kTabIndex) {
        next = NextTabStopByIndex(focus, forward, m_wrap != 0);
    } else {
        EnsureTabOrder(mode);
        next = NextTabStopInList(focus, forward, m_tabOrder, m_wrap != 0);
    }
    if (!next) return false;
    base::ScopedRef keepNext(next);
    if (next != m_focusChild) SetFocusChild(next, 0, 0, 0);
    next->EnterTabStop(forward);
    return true;
}

bool CNPCollectionBase::OnKeyTab(uint32_t key) {
    return key == static_cast<uint32_t>(platform::vk::kTab) && TabToNext();
}

bool CNPCollectionBase::TabToNext() {
    if (CNPObject* focus = m_focusChild) {
        base::ScopedRef keep(focus);
        if (focus->IsInputEnabledInTree() && focus->MoveToNextTabStop()) return true;
    }
    return IsInputEnabledInTree() && MoveToNextTabStop();
}

bool CNPCollectionBase::RemoveChildAt(int32_t index) {
    const bool removed = CNPSwitchControl::RemoveChildAt(index);
    if (removed) FreeTabOrder();
    return removed;
}

bool CNPCollectionBase::DetachChild(CNObject* child) {
    const bool detached = CNPSwitchControl::DetachChild(child);
    if (detached) FreeTabOrder();
    return detached;
}

// ---- Lifecycle and clock.

void CNPCollectionBase::Initialize(bool recurse) {
    base::ScopedRef keep(this);
    const bool wasInitialized = (GetState() & kStateInitialized) != 0;
    CNPSwitchControl::Initialize(recurse);
    if (!wasInitialized && recurse) CallEvent(u"OnInitializeDone", {});
}

namespace {

enum class CollectionMethod { MoveTabStop, RefreshTabOrder, kCount };
constexpr auto kCollectionMethods = objects::MakeMethodTable<CollectionMethod>({
    {CollectionMethod::MoveTabStop, u"MoveTabStop", 1, kAny},
    {CollectionMethod::RefreshTabOrder, u"RefreshTabOrder", 0, kAny},
});

// Calls step on each alive panel child; the count is read again after every child, as a
// handler may add or remove children.
template <typename Step>
void ForEachAliveChild(CNPObject* parent, Step step) {
    for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
        CNPObject* child = CNPObject::FromObject(parent->GetChild(i));
        if (!child || !child->IsAlive()) continue;
        base::ScopedRef keep(child);
        step(child);
    }
}

}  // namespace

void CNPCollectionBase::OnHeartBeat() {
    base::ScopedRef keep(this);
    CNPSwitchControl::OnHeartBeat();
    ForEachAliveChild(this, [](CNPObject* child) { child->OnHeartBeat(); });
}

void CNPCollectionBase::OnTick() {
    base::ScopedRef keep(this);
    CNPSwitchControl::OnTick();
    ForEachAliveChild(this, [](CNPObject* child) { child->OnTick(); });
}

void CNPCollectionBase::OnTick2() {
    base::ScopedRef keep(this);
    ForEachAliveChild(this, [](CNPObject* child) { child->OnTick2(); });
}

const CNObject::EVENTINFO* CNPCollectionBase::GetEventTable() {
    static const std::array<EVENTINFO, kEventCount> table = [this] {
        std::array<EVENTINFO, kEventCount> events{};
        const EVENTINFO* common = CNPObject::GetEventTable();
        for (int32_t i = 0; i < kEventCount - 1; ++i) events[static_cast<size_t>(i)] = common[i];
        events[kEventCount - 1] = {u"Common", u"OnInitializeDone", nullptr};
        return events;
    }();
    return table.data();
}

int32_t CNPCollectionBase::GetEventCount() { return kEventCount; }

void CNPCollectionBase::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPSwitchControl::ListScriptMethods(methods);
    kCollectionMethods.AddTo(methods);
}

bool CNPCollectionBase::IsCollectionMethodName(std::u16string_view method) {
    return kCollectionMethods.Lookup(method).has_value();
}

bool CNPCollectionBase::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kCollectionMethods.Lookup(method).value_or(CollectionMethod::kCount)) {
        case CollectionMethod::MoveTabStop: {
            if (arguments.empty()) return false;
            // The first argument sits at the back of the list.
            platform::String mode = arguments.back()->GetTextOrEmpty(0);
            mode.MakeLower();
            if (mode == u"first") {
                EnterTabStop(true);
            } else if (mode == u"end") {
                EnterTabStop(false);
            } else {
                MoveToNextTabStop();
            }
            return true;
        }
        case CollectionMethod::RefreshTabOrder:
            FreeTabOrder();
            return true;
        case CollectionMethod::kCount:
            break;
    }
    return CNPSwitchControl::CallMethod(method, arguments, result);
}
