// CNPCollection, the group: its property and event tables and properties, input routing to the
// child concerned, drawing with the inner frame, scaling its children when resized, fitting
// itself to them, and the lifecycle hooks passed on to them.
// Not here: focus, hover, drag and Tab order shared with forms (collection.cpp).
#include "project/collection.h"

#include <algorithm>
#include <typeinfo>

#include "base/ref_count.h"
#include "objects/property_name_index.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;

constexpr std::array<CNObject::PROPERTYINFO, 7> kGroupRows{{
    {u"Basic", u"FocusRect", kBool, nullptr, 1, 1, 0},
    {u"Basic", u"FocusHover", kBool, nullptr, 1, 1, 0},
    CNPSwitchControl::kSwitchPropertyRows[0],
    CNPSwitchControl::kSwitchPropertyRows[1],
    {u"InnerFrame", u"InnerFrame", kBool, nullptr, 1, 1, 0},
    {u"InnerFrame", u"InnerFrameColor", kColor, nullptr, 1, 1, 0},
    {u"InnerFrame", u"InnerFrameWidth", kInteger, u",1", 1, 1, 0},
}};

enum class Own { FocusRect, FocusHover, InnerFrame, InnerFrameColor, InnerFrameWidth, None };
// None, after the names, is the id of any other name.
constexpr auto kOwn = objects::MakeNameIndex<Own>({
    {Own::FocusRect, u"FocusRect"},
    {Own::FocusHover, u"FocusHover"},
    {Own::InnerFrame, u"InnerFrame"},
    {Own::InnerFrameColor, u"InnerFrameColor"},
    {Own::InnerFrameWidth, u"InnerFrameWidth"},
});
static_assert(kOwn.size() == static_cast<size_t>(Own::None));

Own FindOwn(std::u16string_view name) { return kOwn.Lookup(name).value_or(Own::None); }

// The six values a default query answers, as the constructor sets them.
struct GroupDefaults {
    bool innerFrame = false;
    CNThemeColor innerFrameColor{CNPCollection::kDefaultInnerFrameColor};
    int32_t innerFrameWidth = CNPCollection::kDefaultInnerFrameWidth;
    bool focusHover = false;
    bool focusRect = false;
    CNPObject::RectD lastRect;
};

const GroupDefaults& Defaults() {
    static const GroupDefaults defaults;
    return defaults;
}

// Calls step on each panel child by index, holding it while the step runs.
template <typename Step>
void ForEachChild(CNPObject* parent, Step step) {
    for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
        CNPObject* child = CNPObject::FromObject(parent->GetChild(i));
        if (!child) continue;
        base::ScopedRef keep(child);
        step(child);
    }
}

// ObjectAt's child, when there is one, gets the call.
template <typename Call>
void RouteToObjectAt(CNPCollection* group, int32_t x, int32_t y, Call call) {
    if (CNPObject* child = group->ObjectAt(x, y)) {
        base::ScopedRef keep(child);
        call(child);
    }
}

// The rule of the three button releases: the dragged object, else ObjectAt's child, gets the
// release; then a running drag ends.
template <typename Call>
void RouteRelease(CNPCollection* group, int32_t x, int32_t y, Call call) {
    CNPObject* target = group->GetDraggedObject();
    if (!target) target = group->ObjectAt(x, y);
    if (target) {
        base::ScopedRef keep(target);
        call(target);
    }
    if (CNPObject* dragged = group->GetDraggedObject()) group->StopDrag(dragged);
}

}  // namespace

const std::array<CNObject::PROPERTYINFO, 47> CNPCollection::kPropertyTable =
    objects::MakeClassPropertyTable(kGroupRows);

void UnionRectD(CNPObject::RectD& rect, const CNPObject::RectD& other) {
    if (other.width == 0.0 && other.height == 0.0) return;
    if (rect.width == 0.0 && rect.height == 0.0) {
        rect = other;
        return;
    }
    const double left = std::min(rect.x, other.x);
    const double top = std::min(rect.y, other.y);
    const double right = std::max(rect.x + rect.width, other.x + other.width);
    const double bottom = std::max(rect.y + rect.height, other.y + other.height);
    rect = CNPObject::RectD::FromEdges(left, top, right, bottom);
}

CNPCollection::CNPCollection() = default;

platform::String CNPCollection::GetClassName() { return platform::String(u"Group"); }

CNPObject* CNPCollection::ObjectAt(int32_t x, int32_t y) {
    CNPObject* target = GetCaptureHolder();
    if (!target) target = ChildFromPoint({x, y}, false, true);
    return target && target->IsInputEnabledInTree() ? target : nullptr;
}

bool CNPCollection::AcceptsFocusNext() { return m_focusRect; }

bool CNPCollection::AcceptsFocusPrev() { return m_focusHover; }

// ---- Geometry.

void CNPCollection::RotateOrFlip(int32_t mode, const platform::PointD& center) {
    const RectD own = GetRectD();
    const platform::PointD relative{center.x - own.x, center.y - own.y};
    ForEachChild(this, [&](CNPObject* child) { child->RotateOrFlip(mode, relative); });
    FitToChildren(false);
}

void CNPCollection::FitToChildren(bool upward) {
    if (GetChildCount() == 0) return;
    RectD united;
    ForEachChild(this, [&](CNPObject* child) { UnionRectD(united, child->GetRectD()); });
    ForEachChild(this, [&](CNPObject* child) {
        RectD r = child->GetRectD();
        r.x -= united.x;
        r.y -= united.y;
        child->SetRectD(r);
        if (!upward) child->FitToChildren(false);
    });
    const RectD own = GetRectD();
    const RectD fitted{own.x + united.x, own.y + united.y, united.width, united.height};
    // The children already sit where they belong: storing the new size must not scale them.
    m_fitting = true;
    SetRectD(fitted);
    m_fitting = false;
    if (upward) {
        if (CNPObject* parent = CNPObject::FromObject(GetParent())) parent->FitToChildren(true);
    }
}

void CNPCollection::OnRectChanging(RectD& rect) {
    // A move keeps the size: the children stay as they are (RectHookNeedOfClass), and the
    // scaling's frame is not paid.
    const RectD last = GetLastRect();
    if ((rect.width != last.width || rect.height != last.height) && !m_fitting && last.width != 0.0 &&
        last.height != 0.0) [[unlikely]]
        ScaleChildrenTo(rect);
}

objects::RectHookNeed CNPCollection::RectHookNeedOfClass() const {
    return typeid(*this) == typeid(CNPCollection) ? RectHookNeed::SizeChanges : RectHookNeed::EveryStore;
}

void CNPCollection::ScaleChildrenTo(RectD& rect) {
    if (rect.width == 0.0) rect.width = 1.0;
    if (rect.height == 0.0) rect.height = 1.0;
    // A group without children pays for no division.
    if (GetChildCount() > 0) {
        const RectD last = GetLastRect();
        const double sx = rect.width / last.width;
        const double sy = rect.height / last.height;
        ForEachChild(this, [&](CNPObject* child) {
            const RectD r = child->GetRectD();
            child->SetRectD({r.x * sx, r.y * sy, r.width * sx, r.height * sy});
        });
    }
}

bool CNPCollection::HitTest(const platform::Point& point) {
    for (int32_t i = 0, count = GetChildCount(); i < count; ++i) {
        CNPObject* child = CNPObject::FromObject(GetChild(i));
        if (child && child->HitTest(point)) return true;
    }
    return false;
}

// ---- Lifecycle hooks.

void CNPCollection::OnAttach(platform::Window* window) {
    ForEachChild(this, [&](CNPObject* child) { child->OnAttach(window); });
}

void CNPCollection::OnBeforeInitialize() {
    CNPCollectionBase::OnBeforeInitialize();
    ForEachChild(this, [](CNPObject* child) { child->OnBeforeInitialize(); });
}

void CNPCollection::OnTerminateHook() {
    ForEachChild(this, [](CNPObject* child) { child->OnTerminateHook(); });
}

// ---- Drawing.

void CNPCollection::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    const bool design = IsDesignMode();
    ForEachChild(this, [&](CNPObject* child) {
        const uint32_t visibleBit = design ? kFlagDesignVisible : kFlagVisible;
        if (child->GetFlags() & visibleBit) child->Draw(dc, child->GetViewRect(), zoomX, zoomY);
    });
    if (m_innerFrame) {
        const int32_t half = m_innerFrameWidth / 2;
        platform::Rect frame = viewRect;
        if (half != 0) {
            frame = {viewRect.left + half, viewRect.top + half, viewRect.right + 1 - half, viewRect.bottom + 1 - half};
        }
        dc->Save();
        dc->SelectPen(platform::Pen{platform::PenStyle::Solid, m_innerFrameWidth, m_innerFrameColor.GetColor()});
        dc->SelectBrush(platform::Brush{platform::kNoColor});
        dc->Rectangle(frame);
        dc->Restore();
    }
    DrawFocusAndHover(dc);
}

void CNPCollection::OnHScroll(CNPScrollBar*, int32_t) {}

void CNPCollection::OnVScroll(CNPScrollBar*, int32_t) {}

void CNPCollection::OnDragAutoScroll(int32_t) {}

void CNPCollection::OnSwitchValueSet(int32_t) {}

// ---- Input.

void CNPCollection::OnFocusIn(int32_t cause, int32_t x, int32_t y) { CNPCollectionBase::OnFocusIn(cause, x, y); }

void CNPCollection::OnFocusOut() {
    base::ScopedRef keep(this);
    CNPCollectionBase::OnFocusOut();
    KillFocusChild();
}

void CNPCollection::OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef keep(this);
    if (OnKeyTab(keyCode)) return;
    CNPCollectionBase::OnKeyDown(keyCode, repeatCount, flags);
    if (CNPObject* focus = GetFocusChild()) {
        base::ScopedRef keepFocus(focus);
        focus->OnKeyDown(keyCode, repeatCount, flags);
    }
}

void CNPCollection::OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef keep(this);
    CNPCollectionBase::OnChar(character, repeatCount, flags);
    if (CNPObject* focus = GetFocusChild()) {
        base::ScopedRef keepFocus(focus);
        focus->OnChar(character, repeatCount, flags);
    }
}

void CNPCollection::OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef keep(this);
    CNPCollectionBase::OnKeyUp(keyCode, repeatCount, flags);
    if (CNPObject* focus = GetFocusChild()) {
        base::ScopedRef keepFocus(focus);
        focus->OnKeyUp(keyCode, repeatCount, flags);
    }
}

void CNPCollection::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    CNPCollectionBase::OnLButtonDown(flags, x, y);
    CNPObject* child = ObjectAt(x, y);
    if (child) child->AddRef();
    SetFocusChild(child, 1, x, y);
    if (child) {
        child->OnLButtonDown(flags, x, y);
        child->Release();
    }
}

void CNPCollection::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    CNPCollectionBase::OnLButtonUp(flags, x, y);
    RouteRelease(this, x, y, [&](CNPObject* target) { target->OnLButtonUp(flags, x, y); });
}

void CNPCollection::OnMButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    CNPObject::OnMButtonUp(flags, x, y);
    RouteRelease(this, x, y, [&](CNPObject* target) { target->OnMButtonUp(flags, x, y); });
}

void CNPCollection::OnRButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    CNPObject::OnRButtonUp(flags, x, y);
    RouteRelease(this, x, y, [&](CNPObject* target) { target->OnRButtonUp(flags, x, y); });
}

void CNPCollection::OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    CNPObject::OnLButtonDblClk(flags, x, y);
    RouteToObjectAt(this, x, y, [&](CNPObject* child) { child->OnLButtonDblClk(flags, x, y); });
}

void CNPCollection::OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    CNPObject::OnMButtonDblClk(flags, x, y);
    RouteToObjectAt(this, x, y, [&](CNPObject* child) { child->OnMButtonDblClk(flags, x, y); });
}

void CNPCollection::OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    CNPObject::OnRButtonDblClk(flags, x, y);
    RouteToObjectAt(this, x, y, [&](CNPObject* child) { child->OnRButtonDblClk(flags, x, y); });
}

void CNPCollection::OnMButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    CNPObject::OnMButtonDown(flags, x, y);
    RouteToObjectAt(this, x, y, [&](CNPObject* child) { child->OnMButtonDown(flags, x, y); });
}

void CNPCollection::OnRButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    CNPObject::OnRButtonDown(flags, x, y);
    RouteToObjectAt(this, x, y, [&](CNPObject* child) { child->OnRButtonDown(flags, x, y); });
}

void CNPCollection::OnMouseWheel(uint32_t flags, int16_t distance, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    CNPObject::OnMouseWheel(flags, distance, x, y);
    RouteToObjectAt(this, x, y, [&](CNPObject* child) { child->OnMouseWheel(flags, distance, x, y); });
}

void CNPCollection::OnMouseIn(uint32_t flags, int32_t x, int32_t y) { CNPObject::OnMouseIn(flags, x, y); }

void CNPCollection::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    CNPObject::OnMouseMove(flags, x, y);
    CNPObject* found = TrackMouseMove(flags, x, y);
    CNPObject* target = GetCaptureHolder();
    if (!target && found && found->IsInputEnabledInTree()) target = found;
    if (target) {
        base::ScopedRef keepTarget(target);
        target->OnMouseMove(flags, x, y);
    }
}

void CNPCollection::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    CNPCollectionBase::OnMouseOut(flags, x, y);
    CNPObject* hover = GetHoverChild();
    if (!hover) return;
    base::ScopedRef keepHover(hover);
    hover->OnMouseOut(flags, x, y);
    if (CanFocusPrev(hover)) Invalidate(0);
    if (GetHoverChild() == hover) ClearHoverChild();
}

// ---- Properties.

bool CNPCollection::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    // The switch control repaints for every name it takes: a second repaint would add nothing.
    if (CNPCollectionBase::SetPropertyByName(name, value)) return true;
    switch (FindOwn(name)) {
        case Own::FocusRect:
            m_focusRect = value.GetBool(0) != 0;
            break;
        case Own::FocusHover:
            m_focusHover = value.GetBool(0) != 0;
            break;
        case Own::InnerFrame:
            m_innerFrame = value.GetBool(0) != 0;
            break;
        case Own::InnerFrameColor:
            m_innerFrameColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case Own::InnerFrameWidth:
            m_innerFrameWidth = CQGlobal::DoubleToLong(value.GetNumber(0));
            break;
        case Own::None:
            return false;
    }
    Invalidate(0);
    return true;
}

bool CNPCollection::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    // As by the name: the switch control's part has repainted.
    return CNPCollectionBase::SetCommonChain(id, name, value);
}

bool CNPCollection::SetsCommonThenRepaints(int32_t) const { return typeid(*this) == typeid(CNPCollection); }

const std::type_info& CNPCollection::CommonChainClass() const { return typeid(CNPCollection); }

CNObject::MethodKey CNPCollection::ResolveMethodKey(std::u16string_view method) {
    if (typeid(*this) != typeid(CNPCollection) || IsCollectionMethodName(method))
        return CNPCollectionBase::ResolveMethodKey(method);
    return ResolveCommonMethodKey(method);
}

bool CNPCollection::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPCollectionBase::GetPropertyByName(mode, name, value)) return true;
    const GroupDefaults& d = Defaults();
    const bool current = mode == kPropertyCurrent;
    switch (FindOwn(name)) {
        case Own::FocusRect:
            value.SetBool(current ? m_focusRect : d.focusRect);
            return true;
        case Own::FocusHover:
            value.SetBool(current ? m_focusHover : d.focusHover);
            return true;
        case Own::InnerFrame:
            value.SetBool(current ? m_innerFrame : d.innerFrame);
            return true;
        case Own::InnerFrameColor:
            value.SetString((current ? m_innerFrameColor : d.innerFrameColor).GetText().view());
            return true;
        case Own::InnerFrameWidth:
            value.SetNumber(current ? m_innerFrameWidth : d.innerFrameWidth);
            return true;
        case Own::None:
            return false;
    }
    return false;
}

int32_t CNPCollection::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPCollection::GetPropertyTable() { return kPropertyTable.data(); }

const CNObject::EVENTINFO* CNPCollection::GetEventTable() {
    static const std::array<EVENTINFO, kEventCount> table = [this] {
        std::array<EVENTINFO, kEventCount> events{};
        const EVENTINFO* base = CNPCollectionBase::GetEventTable();
        for (int32_t i = 0; i < kEventCount - 1; ++i) events[static_cast<size_t>(i)] = base[i];
        events[kEventCount - 1] = {u"Control", u"OnSwitchChanged", u"value"};
        return events;
    }();
    return table.data();
}

int32_t CNPCollection::GetEventCount() { return kEventCount; }
