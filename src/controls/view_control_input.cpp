// CNPViewControl input and life: mouse routing into the child view (with the capture held for
// an object of the inner form), the title-bar zones and their "OnClickTitleBar" events, keys,
// focus and tab stops, hit tests, the heartbeat, and the window states with the animated
// "MoveWindow". Not here: properties and form operations (view_control.cpp), drawing.
#include <algorithm>
#include <limits>
#include <vector>

#include "base/ref_count.h"
#include "browser/methods/method_args.h"
#include "controls/view_control.h"
#include "objects/script_method_table.h"
#include "project/form.h"
#include "util/global.h"
#include "util/object_registry.h"

using platform::Rect;
using platform::String;

namespace {

using namespace objects::method_shape;

// The collection's wrap setter is protected; a view control must clear it on its inner form.
struct WrapAccess : CNPCollectionBase {
    static void Set(CNPCollectionBase& collection, bool on) { (collection.*(&WrapAccess::SetWrap))(on); }
};

}  // namespace

// ---- Capture and hit tests.

void CNPViewControl::SetMouseCaptureTo(CNPObject* object) {
    // The control's own capture (its scroll bars take it through the control) holds nothing:
    // a reference to itself would keep it alive for ever.
    if (object == this) {
        CNPScrollableObject::SetMouseCaptureTo(this);
        return;
    }
    if (object != nullptr) object->AddRef();
    if (m_captureObject != nullptr) m_captureObject->Release();
    m_captureObject = object;
    CNPScrollableObject::SetMouseCaptureTo(this);
}

void CNPViewControl::ReleaseMouseCaptureOf(CNPObject* object) {
    if (object == nullptr || object != m_captureObject) return;
    m_captureObject = nullptr;
    object->Release();
    CNPScrollableObject::ReleaseMouseCaptureOf(this);
}

bool CNPViewControl::ForeignCapture() const {
    return m_captureObject != nullptr && m_captureObject->GetClassName().view() != u"ViewControl";
}

bool CNPViewControl::HitTest(const platform::Point& point) {
    const Rect rect = GetViewRect();
    const bool inside = point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
    if (IsDesignMode()) return inside;
    if (inside || IsHScrollBarPressed() || IsVScrollBarPressed()) return true;
    CNPForm* form = GetInnerForm();
    if (form == nullptr || m_childView->GetClipForm() || form->IsLayoutPending()) return false;
    return form->ChildFromPoint(point, false, true) != nullptr;
}

bool CNPViewControl::HitTestArea(const platform::Point& point) {
    if (m_contentRect.Contains(point.x, point.y) || IsHScrollBarPressed() || IsVScrollBarPressed()) return true;
    const Rect rect = GetViewRect();
    const bool inside = point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
    if (inside) return false;
    CNPForm* form = GetInnerForm();
    if (form == nullptr || m_childView->GetClipForm() || form->IsLayoutPending()) return false;
    return form->ChildFromPoint(point, false, true) != nullptr;
}

bool CNPViewControl::InContent(int32_t x, int32_t y) { return HitTestArea({x, y}); }

// ---- Life.

void CNPViewControl::OnBeforeTerminate() { CloseForm(); }

void CNPViewControl::OnParentWindowChanged(platform::Window* window) {
    if (CNPForm* form = GetInnerForm()) form->ParentWindowChanged(window);
}

void CNPViewControl::OnHScroll(int32_t, float value) {
    m_scrollX = static_cast<int32_t>(value);
    Invalidate(0);
}
void CNPViewControl::OnVScroll(int32_t, float value) {
    m_scrollY = static_cast<int32_t>(value);
    Invalidate(0);
}

void CNPViewControl::OnHeartBeat() {
    base::ScopedRef hold(this);
    if (m_childView != nullptr) {
        m_childView->SetName(m_settings.ViewName.view());
        m_childView->ProcessFormRequests();
        if (CNPForm* form = GetInnerForm()) {
            if (!form->IsAlive()) Invalidate(0);
            // A tab move that leaves the inner form answers "not moved", so the outer form moves on.
            WrapAccess::Set(*form, false);
            if (form->IsAlive()) form->OnHeartBeat();
        }
    }
    CNPScrollableObject::OnHeartBeat();
}

void CNPViewControl::OnFormMouseDown(int32_t pressedId, int32_t flags, int32_t x, int32_t y) {
    CNPScrollableObject::OnFormMouseDown(pressedId, flags, x, y);
    if (static_cast<uint32_t>(pressedId) != util::ObjectRegistry::GetId(this)) CallEvent(u"OnFormMouseDown", {});
}

// ---- Keys and focus.

bool CNPViewControl::EnterTabStop(bool reverse) {
    CNPForm* form = GetInnerForm();
    if (form == nullptr) return false;
    if (!form->EnterTabStop(reverse)) return false;
    m_childView->SetKeyDownSeen(true);
    return true;
}

bool CNPViewControl::MoveToNextTabStop() {
    CNPForm* form = GetInnerForm();
    if (form == nullptr) return false;
    if (!form->MoveToNextTabStop()) return false;
    m_childView->SetKeyDownSeen(true);
    return true;
}

void CNPViewControl::OnFocusOut() {
    if (m_childView != nullptr) m_childView->ReleaseFocusObject();
    CNPScrollableObject::OnFocusOut();
}

void CNPViewControl::OnKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef hold(this);
    if (m_childView != nullptr) m_childView->OnKeyDown(key, repeatCount, flags);
    CNPScrollableObject::OnKeyDown(key, repeatCount, flags);
}
void CNPViewControl::OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef hold(this);
    if (m_childView != nullptr) m_childView->OnChar(character, repeatCount, flags);
    CNPScrollableObject::OnChar(character, repeatCount, flags);
}
void CNPViewControl::OnKeyUp(uint32_t key, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef hold(this);
    if (m_childView != nullptr) m_childView->OnKeyUp(key, repeatCount, flags);
    CNPScrollableObject::OnKeyUp(key, repeatCount, flags);
}

// ---- Title bar helpers.

void CNPViewControl::ClickTitleBar(std::u16string_view state, std::u16string_view msg) {
    CNValue s(state), m(msg);
    CallEvent(u"OnClickTitleBar", {&s, &m});
}

void CNPViewControl::CallOwnMethod(std::u16string_view name, std::initializer_list<CNValue> arguments) {
    std::vector<CNValue> values(arguments);
    CNValue::ArgumentList list;
    for (auto it = values.rbegin(); it != values.rend(); ++it) list.push_back(&*it);
    CNValue result;
    result.SetBool(1);
    CallMethod(name, list, result);
}

void CNPViewControl::SetHolderCursor(intptr_t cursor) {
    if (CNPViewConnectionPoint* view = GetView()) view->SetCustomCursor(cursor);
}

// ---- Mouse.

void CNPViewControl::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    const TITLEBAR& p = m_settings;
    if (p.AllowBringToFront && BringToFront()) Invalidate(0);
    if (HitCloseButton(x, y)) {
        m_pressedZone = kPressClose;
    } else if (HitMaxButton(x, y)) {
        m_pressedZone = kPressMax;
    } else if (HitTitleBar(x, y)) {
        if (!p.AllowMove || m_maximized) {
            m_pressedZone = kPressTitle;
        } else {
            m_pressedZone = kPressMove;
            CallOwnMethod(u"StartDrag", {});
            ClickTitleBar(u"MOVE", u"DOWN");
            m_mouseDown = {x, y};
        }
    } else if (HitResizeGrip(x, y)) {
        m_pressedZone = kPressResize;
        int32_t minHeight = p.MinHeight;
        if (p.TitleBar != kTitleNone) {
            if (minHeight <= p.TitleHeight) minHeight = p.TitleHeight;
        } else if (minHeight <= 0) {
            minHeight = 0;
        }
        CallOwnMethod(u"StartDrag", {CNValue(u"resize"), CNValue(double(p.MinWidth)), CNValue(double(minHeight)),
                                     CNValue(0.0), CNValue(0.0)});
        ClickTitleBar(u"RESIZE", u"DOWN");
    } else if (InContent(x, y)) {
        m_pressedZone = kPressNone;
        if (m_childView != nullptr) m_childView->OnLButtonDown(flags, x, y);
    }
    CNPScrollableObject::OnLButtonDown(flags, x, y);
}

void CNPViewControl::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (ForeignCapture()) {
        base::ScopedRef object(m_captureObject);
        m_captureObject->OnLButtonUp(flags, x, y);
        return;
    }
    if (m_pressedZone == kPressMove) {
        CallOwnMethod(u"StopDrag", {});
        ClickTitleBar(u"MOVE", u"UP");
        if (m_mouseDown.x == x && m_mouseDown.y == y) ClickTitleBar(u"BAR", u"CLICK");
    } else if (m_pressedZone == kPressResize) {
        CallOwnMethod(u"StopDrag", {});
        ClickTitleBar(u"RESIZE", u"UP");
    } else if (HitCloseButton(x, y)) {
        if (m_pressedZone == kPressClose) ClickTitleBar(u"CLOSE", u"CLICK");
    } else if (HitMaxButton(x, y)) {
        if (m_pressedZone == kPressMax) ClickTitleBar(m_maximized ? u"NORMAL" : u"MAX", u"CLICK");
    } else if (HitTitleBar(x, y)) {
        if (m_pressedZone == kPressTitle) ClickTitleBar(u"BAR", u"CLICK");
    } else if (InContent(x, y)) {
        if (m_childView != nullptr) m_childView->OnLButtonUp(flags, x, y);
    }
    m_pressedZone = kPressNone;
    if (m_hoverZone != kZoneNone) {
        m_hoverZone = kZoneNone;
        Invalidate(0);
    }
    CNPScrollableObject::OnLButtonUp(flags, x, y);
}

void CNPViewControl::OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (HitCloseButton(x, y) || HitMaxButton(x, y)) {
    } else if (HitTitleBar(x, y)) {
        if (m_settings.ShowMaxButton)
            ClickTitleBar(m_maximized ? u"NORMAL" : u"MAX", u"DBLCLICK");
        else
            ClickTitleBar(u"BAR", u"DBLCLICK");
    } else if (InContent(x, y)) {
        if (m_childView != nullptr) m_childView->OnLButtonDblClk(flags, x, y);
    }
    m_pressedZone = kPressNone;
    CNPScrollableObject::OnLButtonDblClk(flags, x, y);
}

void CNPViewControl::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (ForeignCapture()) {
        if (m_childView != nullptr) {
            m_childView->OnMouseMove(flags, x, y);
            SetHolderCursor(m_childView->GetCustomCursor());
        }
        return;
    }
    if (m_pressedZone == kPressMove) {
        m_mouseDown = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
    } else if (m_pressedZone == kPressNone) {
        int32_t zone = kZoneNone;
        intptr_t cursor = 0;
        if (HitCloseButton(x, y)) {
            zone = kZoneClose;
        } else if (HitMaxButton(x, y)) {
            zone = kZoneMax;
        } else if (HitTitleBar(x, y)) {
            zone = kZoneTitle;
        } else if (HitResizeGrip(x, y)) {
            zone = kZoneGrip;
            cursor = GetHandleCursor(5);
        } else if (InContent(x, y) && m_childView != nullptr) {
            m_childView->OnMouseMove(flags, x, y);
            cursor = m_childView->GetCustomCursor();
        }
        SetHolderCursor(cursor);
        if (zone != m_hoverZone) {
            m_hoverZone = zone;
            Invalidate(0);
        }
    }
    CNPScrollableObject::OnMouseMove(flags, x, y);
}

void CNPViewControl::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (m_hoverZone != kZoneNone) {
        m_hoverZone = kZoneNone;
        Invalidate(0);
    }
    if (m_childView != nullptr) {
        // Objects of an unclipped inner form may reach beyond the control: they get a move.
        if (m_childView->GetClipForm())
            m_childView->OnMouseLeave();
        else
            m_childView->OnMouseMove(flags, x, y);
        SetHolderCursor(0);
    }
    CNPScrollableObject::OnMouseOut(flags, x, y);
}

#define VIEWCONTROL_PASS_BUTTON(Handler, Base)                           \
    void CNPViewControl::Handler(uint32_t flags, int32_t x, int32_t y) { \
        base::ScopedRef hold(this);                                      \
        if (InContent(x, y) && m_childView != nullptr) {                 \
            m_childView->Handler(flags, x, y);                           \
            m_pressedZone = kPressNone;                                  \
        }                                                                \
        Base::Handler(flags, x, y);                                      \
    }
VIEWCONTROL_PASS_BUTTON(OnRButtonDown, CNPScrollableObject)
VIEWCONTROL_PASS_BUTTON(OnRButtonDblClk, CNPScrollableObject)
VIEWCONTROL_PASS_BUTTON(OnMButtonDown, CNPScrollableObject)
VIEWCONTROL_PASS_BUTTON(OnMButtonDblClk, CNPScrollableObject)
#undef VIEWCONTROL_PASS_BUTTON

void CNPViewControl::OnRButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (ForeignCapture()) {
        base::ScopedRef object(m_captureObject);
        m_captureObject->OnRButtonUp(flags, x, y);
        return;
    }
    if (InContent(x, y) && m_childView != nullptr) m_childView->OnRButtonUp(flags, x, y);
    CNPScrollableObject::OnRButtonUp(flags, x, y);
}

void CNPViewControl::OnMButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (ForeignCapture()) {
        base::ScopedRef object(m_captureObject);
        m_captureObject->OnMButtonUp(flags, x, y);
        return;
    }
    if (InContent(x, y) && m_childView != nullptr) m_childView->OnMButtonUp(flags, x, y);
    CNPScrollableObject::OnMButtonUp(flags, x, y);
}

void CNPViewControl::OnMouseWheel(uint32_t flags, int16_t distance, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (InContent(x, y) && m_childView != nullptr) {
        m_childView->OnMouseWheel(flags, distance, x, y);
        m_pressedZone = kPressNone;
    }
    CNPScrollableObject::OnMouseWheel(flags, distance, x, y);
}

// ---- Window states.

namespace {

enum class TitleMethod { SetWindowState, GetWindowState, MoveWindow, kCount };
constexpr auto kTitleMethods = objects::MakeMethodTable<TitleMethod>({
    {TitleMethod::SetWindowState, u"SetWindowState", 1, 1},
    {TitleMethod::GetWindowState, u"GetWindowState", 0, 0},
    {TitleMethod::MoveWindow, u"MoveWindow", 0, kAny},
});

}  // namespace

void CNPViewControl::ListTitleMethods(core::ScriptMethodList& methods) { kTitleMethods.AddTo(methods); }

bool CNPViewControl::IsTitleMethod(std::u16string_view method) { return kTitleMethods.Contains(method); }

bool CNPViewControl::CallTitleMethod(std::u16string_view method, CNValue::ArgumentList& args, CNValue& result,
                                     bool& known) {
    known = true;
    switch (kTitleMethods.Lookup(method).value_or(TitleMethod::kCount)) {
        case TitleMethod::SetWindowState: {
            const String state = browser::PopArgAsString(args, u"", true);
            if (state.CompareNoCase(u"NORMAL") == 0) {
                if (m_maximized) {
                    m_maximized = 0;
                    Invalidate(0);
                }
            } else if (state.CompareNoCase(u"MAX") == 0) {
                if (!m_maximized) {
                    m_maximized = 1;
                    Invalidate(0);
                }
            } else {
                result.SetBool(0);
            }
            return true;
        }
        case TitleMethod::GetWindowState:
            result.SetString(m_maximized ? u"MAX" : u"NORMAL");
            return true;
        case TitleMethod::MoveWindow:
            if (!MoveWindow(args)) result.SetBool(0);
            return true;
        case TitleMethod::kCount:
            break;
    }
    known = false;
    return false;
}

namespace {

struct Easing {
    int32_t kind = 0;
    int32_t curve = 0;
};

Easing ReadEasing(CNValue::ArgumentList& args) {
    String text = browser::PopArgAsString(args, u"", true);
    if (text.IsEmpty()) text = String(u"easeOutExpo");
    Easing easing;
    const int colon = text.Find(u':');
    String name = text;
    if (colon >= 0) {
        const String head = text.Left(colon);
        int64_t kind = 0;
        bool digits = !head.IsEmpty();
        for (char16_t c : head.view()) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            kind = kind * 10 + (c - u'0');
            if (kind > 1000) break;
        }
        easing.kind = digits && kind >= 0 && kind <= 2 ? static_cast<int32_t>(kind) : 0;
        name = text.Mid(colon + 1);
    }
    easing.curve = CQGlobal::Instance().GetEasingNumber(name.view());
    return easing;
}

}  // namespace

Rect CNPViewControl::TargetRect(const CNValue* area, bool allowTexts) {
    const Rect current = GetRect();
    int32_t parentW = 0, parentH = 0;
    if (auto* parent = CNPObject::FromObject(GetParent())) {
        const Rect pr = parent->GetRect();
        parentW = static_cast<int32_t>(pr.Width());
        parentH = static_cast<int32_t>(pr.Height());
    }
    const Rect whole{0, 0, parentW, parentH};
    if (area == nullptr || area->GetElementCount() == 0) return whole;
    if (allowTexts && area->GetElementCount() == 1 && area->IsStringAt(0)) {
        const String text = area->GetText(0);
        if (text.IsEmpty() || text.view() == u"XY") return whole;
        if (text.view() == u"Y") return {current.left, 0, current.right, parentH};
        if (text.view() == u"X") return {0, current.top, parentW, current.bottom};
    }
    int32_t v[4] = {current.left, current.top, static_cast<int32_t>(current.Width()),
                    static_cast<int32_t>(current.Height())};
    int missing = 0;
    for (uint32_t i = 0; i < 4; ++i) {
        if (i < area->GetElementCount() && !area->IsNoneAt(i) && area->IsNumberAt(i)) {
            v[i] = CQGlobal::DoubleToLong(area->GetNumber(i));
        } else if (i < area->GetElementCount() && !area->IsNoneAt(i) && area->IsStringAt(i) &&
                   !area->GetText(i).IsEmpty()) {
            v[i] = CQGlobal::DoubleToLong(area->GetNumber(i));
        } else {
            ++missing;
        }
    }
    if (allowTexts && missing == 4) return whole;
    return {v[0], v[1], v[0] + v[2], v[1] + v[3]};
}

bool CNPViewControl::MoveWindow(CNValue::ArgumentList& args) {
    using namespace browser;
    const String mode = PopArgAsString(args, u"", true);
    if (mode.CompareNoCase(u"NORMAL") == 0) {
        if (!m_maximized) return true;
        m_maximized = 0;
        Invalidate(0);
        if (args.empty()) return true;
        const uint32_t duration = static_cast<uint32_t>(std::max(PopArgAsInt(args), 0));
        const Easing easing = ReadEasing(args);
        const CNValue* properties = args.empty() ? nullptr : PopArg(args);
        Animate(duration, easing.kind, easing.curve, GetRect(), m_normalRect, u"NORMAL", properties);
        return true;
    }
    if (mode.CompareNoCase(u"MAX") == 0) {
        if (m_maximized) return true;
        if (m_settings.AllowBringToFront && BringToFront()) Invalidate(0);
        m_maximized = 1;
        Invalidate(0);
        const CNValue* area = args.empty() ? nullptr : PopArg(args);
        const uint32_t duration = static_cast<uint32_t>(std::max(PopArgAsInt(args), 0));
        const Easing easing = ReadEasing(args);
        const CNValue* properties = args.empty() ? nullptr : PopArg(args);
        const Rect before = GetRect();
        Animate(duration, easing.kind, easing.curve, before, TargetRect(area, true), u"MAX", properties);
        m_normalRect = before;
        return true;
    }
    if (mode.CompareNoCase(u"POS") == 0) {
        m_maximized = 0;
        Invalidate(0);
        const CNValue* area = args.empty() ? nullptr : PopArg(args);
        const uint32_t duration = static_cast<uint32_t>(std::max(PopArgAsInt(args), 0));
        const Easing easing = ReadEasing(args);
        const CNValue* properties = args.empty() ? nullptr : PopArg(args);
        Animate(duration, easing.kind, easing.curve, GetRect(), TargetRect(area, false), u"POS", properties);
        return true;
    }
    return false;
}
