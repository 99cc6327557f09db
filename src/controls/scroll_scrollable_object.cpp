// CNPScrollableObject: making and deleting its two scroll bars, their thickness and placement,
// drawing them in the object's colours, routing the mouse to them, the scroll properties and
// "ControlScrollBar". Not here: the bars' own behaviour (scroll_control.cpp).
#include "controls/scroll_scrollable_object.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/ref_count.h"
#include "core/value.h"
#include "objects/script_method_table.h"
#include "objects/style_fields.h"
#include "util/global.h"

namespace {

enum ScrollableName {
    kButtonColorName,
    kBarColorName,
    kArrowColorName,
    kBorderStyleName,
    kMaxWidthName,
    kMinWidthName,
    kButtonSizeName,
    kScrollableNameCount
};
constexpr auto kScrollableNames = objects::MakeNameIndex<ScrollableName>({{kButtonColorName, u"ScrollButtonColor"},
                                                                          {kBarColorName, u"ScrollBarColor"},
                                                                          {kArrowColorName, u"ScrollArrowColor"},
                                                                          {kBorderStyleName, u"ScrollBorderStyle"},
                                                                          {kMaxWidthName, u"ScrollMaxWidth"},
                                                                          {kMinWidthName, u"ScrollMinWidth"},
                                                                          {kButtonSizeName, u"ScrollButtonSize"}});
static_assert(kScrollableNames.size() == kScrollableNameCount);

// "ControlScrollBar" actions and their scroll codes.
struct ScrollAction {
    std::u16string_view word;
    int32_t code;
};
constexpr ScrollAction kScrollActions[] = {
    {u"LINEUP", 0}, {u"LINEDOWN", 1}, {u"PAGEUP", 2}, {u"PAGEDOWN", 3}, {u"TOP", 6}, {u"BOTTOM", 7},
};

bool Contains(const platform::Rect& rect, int32_t x, int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// a - b kept inside the 32-bit range, for edges moved by a thickness of any size.
int32_t Minus(int32_t a, int32_t b) {
    const int64_t difference = int64_t{a} - b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// At most ScrollMaxWidth and at least ScrollMinWidth times the zoom, from a quarter side q.
int32_t LimitThickness(int64_t quarter, double zoom, const CNPScrollableObject::PROPERTY& p) {
    const double most = p.ScrollMaxWidth * zoom;
    const double least = p.ScrollMinWidth * zoom;
    const int32_t t = CNPScrollControl::SaturatingTrunc(std::min(static_cast<double>(quarter), most));
    return t >= least ? t : CNPScrollControl::SaturatingTrunc(least);
}

}  // namespace

CNPScrollableObject::PROPERTY::PROPERTY()
    : ScrollBarColor(objects::ThemeLink(u"@ScrollBarColor")),
      ScrollButtonColor(objects::ThemeLink(u"@ScrollButtonColor")),
      ScrollArrowColor(objects::ThemeLink(u"@ScrollArrowColor")) {
    ScrollBorderStyle.SetChoices(CNPScrollControl::kBorderStyleChoices);
    ScrollBorderStyle.SetValue(CNPScrollControl::kStyleFlat);
}

const CNPScrollableObject::PROPERTY& CNPScrollableObject::DefaultProperty() {
    static const PROPERTY defaults;
    return defaults;
}

CNPScrollableObject::CNPScrollableObject() = default;

CNPScrollableObject::~CNPScrollableObject() {
    // No capture to hand back while the object itself goes.
    m_hScrollBarPressed = 0;
    m_vScrollBarPressed = 0;
    ShowHScrollBar(false);
    ShowVScrollBar(false);
}

void CNPScrollableObject::OnDrawn() {}

bool CNPScrollableObject::HitTestArea(const platform::Point& point) {
    return Contains(m_innerRect, point.x, point.y) || m_hScrollBarPressed || m_vScrollBarPressed;
}

void CNPScrollableObject::OnHScroll(int32_t, float) {}

void CNPScrollableObject::OnVScroll(int32_t, float) {}

int32_t CNPScrollableObject::GetStyleValue(std::u16string_view name) {
    return kScrollableNames.Lookup(name) == kBorderStyleName ? m_scrollProperty.ScrollBorderStyle.GetValue() : 0;
}

// ---- The bars.

namespace {

// Makes the bar when there is none; either way it takes the owner's button size.
template <typename Bar>
void ShowBar(CNPScrollableObject* owner, Bar*& bar, bool routeThroughOwner, const CNPScrollableObject::PROPERTY& look) {
    if (!bar) {
        bar = new Bar();
        bar->AttachToView(nullptr, owner->GetView(), false);
        bar->SetOwner(owner);
        bar->SetRouteThroughOwner(routeThroughOwner);
    }
    bar->GetScrollProperty().ButtonSizeKind = look.ButtonSizeKind;
    bar->GetScrollProperty().ButtonSize = look.ButtonSize;
}

}  // namespace

void CNPScrollableObject::ShowHScrollBar(bool show) {
    if (show) {
        ShowBar(this, m_hScrollBar, m_routeThroughOwner != 0, m_scrollProperty);
        return;
    }
    if (!m_hScrollBar) return;
    CNPHScrollControl* bar = std::exchange(m_hScrollBar, nullptr);
    // A bar deleted while it holds the press would leave the capture with this object.
    if (std::exchange(m_hScrollBarPressed, 0) && m_routeThroughOwner) ReleaseMouseCapture();
    bar->SetOwner(nullptr);
    bar->Release();
}

void CNPScrollableObject::ShowVScrollBar(bool show) {
    if (show) {
        ShowBar(this, m_vScrollBar, m_routeThroughOwner != 0, m_scrollProperty);
        return;
    }
    if (!m_vScrollBar) return;
    CNPVScrollControl* bar = std::exchange(m_vScrollBar, nullptr);
    if (std::exchange(m_vScrollBarPressed, 0) && m_routeThroughOwner) ReleaseMouseCapture();
    bar->SetOwner(nullptr);
    bar->Release();
}

void CNPScrollableObject::EnableHScrollBar(bool on) {
    if (m_hScrollBar) m_hScrollBar->SetEnabled(on);
}

void CNPScrollableObject::EnableVScrollBar(bool on) {
    if (m_vScrollBar) m_vScrollBar->SetEnabled(on);
}

// ---- Layout and drawing.

int32_t CNPScrollableObject::GetScrollBarWidth(const platform::Rect& rect, double zoomX, double zoomY) {
    const int64_t quarter = std::min(rect.Height() / 4, rect.Width() / 4);
    return LimitThickness(quarter, std::min(zoomX, zoomY), m_scrollProperty);
}

int32_t CNPScrollableObject::BarThickness(bool vertical, const platform::Rect& rect, double zoomX, double zoomY) {
    if (vertical ? !m_vScrollBar : !m_hScrollBar) return 0;
    const int32_t fixed = vertical ? m_fixedVThickness : m_fixedHThickness;
    if (fixed != -1) return fixed;
    if (m_uniformThickness) return GetScrollBarWidth(rect, zoomX, zoomY);
    return vertical ? LimitThickness(rect.Width() / 4, zoomX, m_scrollProperty)
                    : LimitThickness(rect.Height() / 4, zoomY, m_scrollProperty);
}

void CNPScrollableObject::LayoutScrollBars(const platform::Rect& rect, double zoomX, double zoomY) {
    const int32_t v = BarThickness(true, rect, zoomX, zoomY);
    const int32_t h = BarThickness(false, rect, zoomX, zoomY);
    const int32_t innerRight = Minus(rect.right, v);
    const int32_t innerBottom = Minus(rect.bottom, h);
    if (m_hScrollBar) m_hScrollBarRect = {rect.left, innerBottom, innerRight, rect.bottom};
    if (m_vScrollBar) m_vScrollBarRect = {innerRight, rect.top, rect.right, innerBottom};
    m_innerRect = {rect.left, rect.top, innerRight, innerBottom};
}

void CNPScrollableObject::DrawBar(CNPScrollControl* bar, platform::DeviceContext* dc, const platform::Rect& rect,
                                  double zoomX, double zoomY) {
    CNPScrollControl::PROPERTY& p = bar->GetScrollProperty();
    p.ScrollBarColor = m_scrollProperty.ScrollBarColor;
    p.ScrollButtonColor = m_scrollProperty.ScrollButtonColor;
    p.ScrollArrowColor = m_scrollProperty.ScrollArrowColor;
    p.ScrollBorderStyle.Assign(m_scrollProperty.ScrollBorderStyle);
    bar->Draw(dc, rect, zoomX, zoomY);
}

void CNPScrollableObject::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX,
                               double zoomY) {
    if (!dc) return;
    LayoutScrollBars(viewRect, zoomX, zoomY);
    if (m_hScrollBar) DrawBar(m_hScrollBar, dc, m_hScrollBarRect, zoomX, zoomY);
    if (m_vScrollBar) DrawBar(m_vScrollBar, dc, m_vScrollBarRect, zoomX, zoomY);
    OnDrawn();
}

// ---- Mouse routing.

CNPScrollControl* CNPScrollableObject::RoutedBar(int32_t x, int32_t y) {
    // The bar that holds the press comes first, so that a release over the other bar still
    // ends its drag or repeat.
    if (m_hScrollBarPressed && m_hScrollBar) return m_hScrollBar;
    if (m_vScrollBarPressed && m_vScrollBar) return m_vScrollBar;
    if (m_hScrollBar && Contains(m_hScrollBarRect, x, y)) return m_hScrollBar;
    if (m_vScrollBar && Contains(m_vScrollBarRect, x, y)) return m_vScrollBar;
    return nullptr;
}

void CNPScrollableObject::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    // The mark is set first: the bar's notification may delete the bar, which clears it.
    if (m_hScrollBar && Contains(m_hScrollBarRect, x, y)) {
        m_hScrollBarPressed = 1;
        m_hScrollBar->OnLButtonDown(flags, x, y);
    } else if (m_vScrollBar && Contains(m_vScrollBarRect, x, y)) {
        m_vScrollBarPressed = 1;
        m_vScrollBar->OnLButtonDown(flags, x, y);
    } else {
        CNPControl::OnLButtonDown(flags, x, y);
    }
}

void CNPScrollableObject::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    CNPScrollControl* bar = RoutedBar(x, y);
    if (!bar) {
        CNPControl::OnLButtonUp(flags, x, y);
        return;
    }
    (bar == m_hScrollBar ? m_hScrollBarPressed : m_vScrollBarPressed) = 0;
    bar->OnLButtonUp(flags, x, y);
}

void CNPScrollableObject::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (CNPScrollControl* bar = RoutedBar(x, y)) {
        bar->OnMouseMove(flags, x, y);
    } else {
        CNPControl::OnMouseMove(flags, x, y);
    }
}

void CNPScrollableObject::OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) {
    const bool onBar =
        (m_hScrollBar && Contains(m_hScrollBarRect, x, y)) || (m_vScrollBar && Contains(m_vScrollBarRect, x, y));
    if (!onBar) CNPControl::OnLButtonDblClk(flags, x, y);
}

void CNPScrollableObject::OnMouseWheel(uint32_t flags, int16_t distance, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (m_vScrollBar) {
        m_vScrollBar->OnMouseWheel(flags, distance, x, y);
    } else {
        CNPControl::OnMouseWheel(flags, distance, x, y);
    }
}

void CNPScrollableObject::OnHeartBeat() {
    base::ScopedRef hold(this);
    CNPControl::OnHeartBeat();
    CNPScrollControl* repeating = CNPScrollControl::GetRepeatingControl();
    if (repeating && (repeating == m_hScrollBar || repeating == m_vScrollBar)) CNPScrollControl::OnRepeatTimer();
}

// ---- Properties and methods.

bool CNPScrollableObject::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetPropertyByName(name, value)) {
        PROPERTY& p = m_scrollProperty;
        switch (kScrollableNames.Find(name)) {
            case kButtonColorName:
                p.ScrollButtonColor.ParseText(value.GetText(0));
                break;
            case kBarColorName:
                p.ScrollBarColor.ParseText(value.GetText(0));
                break;
            case kArrowColorName:
                p.ScrollArrowColor.ParseText(value.GetText(0));
                break;
            case kBorderStyleName:
                p.ScrollBorderStyle.SetText(value.GetText(0));
                break;
            case kMaxWidthName:
                p.ScrollMaxWidth = CQGlobal::DoubleToLong(value.GetNumber(0));
                break;
            case kMinWidthName:
                p.ScrollMinWidth = CQGlobal::DoubleToLong(value.GetNumber(0));
                break;
            case kButtonSizeName:
                CNPScrollControl::ParseButtonSize(value.GetText(0).view(), p.ButtonSizeKind, p.ButtonSize);
                break;
            default:
                return false;
        }
    }
    Invalidate(0);
    return true;
}

bool CNPScrollableObject::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

bool CNPScrollableObject::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const PROPERTY& p = mode == kPropertyCurrent ? m_scrollProperty : DefaultProperty();
    switch (kScrollableNames.Find(name)) {
        case kButtonColorName:
            value.SetString(p.ScrollButtonColor.GetText().view());
            return true;
        case kBarColorName:
            value.SetString(p.ScrollBarColor.GetText().view());
            return true;
        case kArrowColorName:
            value.SetString(p.ScrollArrowColor.GetText().view());
            return true;
        case kBorderStyleName:
            value.SetString(p.ScrollBorderStyle.ToString().view());
            return true;
        case kMaxWidthName:
            value.SetNumber(p.ScrollMaxWidth);
            return true;
        case kMinWidthName:
            value.SetNumber(p.ScrollMinWidth);
            return true;
        case kButtonSizeName:
            value.SetString(CNPScrollControl::ButtonSizeToText(p.ButtonSizeKind, p.ButtonSize).view());
            return true;
        default:
            return false;
    }
}

namespace {

// The one method of every scrollable object.
enum class ScrollableMethod { ControlScrollBar, kCount };
constexpr auto kScrollableMethods = objects::MakeMethodTable<ScrollableMethod>({
    {ScrollableMethod::ControlScrollBar, u"ControlScrollBar", 2, core::kAnyArgumentCount},
});

}  // namespace

void CNPScrollableObject::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kScrollableMethods.AddTo(methods);
}

bool CNPScrollableObject::TakesMethodFirst(std::u16string_view method) const {
    return kScrollableMethods.Contains(method);
}

bool CNPScrollableObject::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    if (!kScrollableMethods.Contains(method)) return CNPControl::CallMethod(method, arguments, result);
    if (arguments.size() < 2) return false;
    base::ScopedRef hold(this);
    // The engine keeps the first argument at the back; a third one is ignored.
    auto text = [&](size_t i) { return arguments[arguments.size() - 1 - i]->GetTextOrEmpty(0); };
    const platform::String direction = text(0);
    const platform::String action = text(1);
    const bool horizontal = direction.EqualsNoCase(u"Horizontal");
    const bool vertical = direction.EqualsNoCase(u"Vertical");
    const ScrollAction* found = nullptr;
    for (const ScrollAction& a : kScrollActions) {
        if (action.EqualsNoCase(a.word)) found = &a;
    }
    if (!found || (!horizontal && !vertical)) {
        result.SetBool(0);
        return true;
    }
    CNPScrollControl* bar = horizontal ? static_cast<CNPScrollControl*>(m_hScrollBar) : m_vScrollBar;
    if (bar) {
        // Only the line codes move the bar; the others are accepted and move nothing.
        base::ScopedRef holdBar(bar);
        bar->ScrollByCode(found->code);
    }
    return true;
}
