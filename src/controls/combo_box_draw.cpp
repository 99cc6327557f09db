// CNPComboBox: opening and closing the drop-down list with the choice it makes, the mouse, keys
// and focus, disabling, and drawing the border, the text field and the arrow button.
// Not here: properties, methods and the text callbacks (combo_box.cpp).
#include <algorithm>
#include <limits>

#include "base/ref_count.h"
#include "controls/combo_box.h"
#include "controls/control_drawing.h"
#include "controls/scroll_control.h"
#include "objects/draw_helpers.h"
#include "platform/device_context.h"
#include "platform/key_codes.h"
#include "util/object_registry.h"

namespace {

using platform::Rect;

bool Contains(const Rect& rect, int32_t x, int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---- The drop-down.

void CNPComboBox::ShowDropDown(bool show, bool commit) {
    if (show == m_dropDownOpen) return;
    base::ScopedRef hold(this);
    base::ScopedRef holdList(m_listPart);
    CNPListBox::PROPERTY& list = m_listPart->GetListProperty();
    if (show) {
        m_dropDownOpen = true;
        m_savedIndex = m_listPart->GetSelectedIndex();
        m_buttonState = kButtonPushed;
        // A negative VisibleRows counts as none, so the list never gets an inverted rectangle.
        const int32_t n = std::max(0, std::min(m_listPart->GetRowCount(), m_prop.VisibleRows));
        m_listPart->SetVisibleRows(n);
        const int64_t k = n == 0 ? 1 : n;
        const Rect r = GetRect();
        const int64_t h = r.Height();
        if (m_prop.ComboBoxPos == kUpper) {
            m_listPart->SetRect(
                Rect{r.left, Clamp32(int64_t{r.top} - k * h - 1), r.right, Clamp32(int64_t{r.top} - 1)});
        } else {
            m_listPart->SetRect(
                Rect{r.left, Clamp32(int64_t{r.bottom} + 1), r.right, Clamp32(int64_t{r.bottom} + 1 + k * h)});
        }
        m_listPart->SetFixedVThickness(Clamp32(m_buttonRect.Width()));
        list.Border.borderStyle.Assign(m_prop.Border.borderStyle);
        list.Border.borderWidth = m_prop.Border.borderWidth;
        list.Border.borderColor = m_prop.Border.borderColor;
        if (CNObject* parent = GetParent()) {
            // The form takes a reference of its own; the combo box keeps its one.
            m_listPart->AddRef();
            if (!parent->AttachChild(m_listPart)) m_listPart->Release();
        }
        m_listPart->Invalidate(0);
        return;
    }
    m_dropDownOpen = false;
    if (!commit) {
        m_listPart->SetSelectedIndex(m_savedIndex);
    } else {
        SetProperty(u"Text", CNValue(m_listPart->GetSelectedText().view()));
        CNValue index(static_cast<double>(m_listPart->GetSelectedIndex()));
        CNValue text(m_listPart->GetSelectedText().view());
        CallEvent(u"OnSelectChanged", {&index, &text});
        OnPropertyChanged(u"SelectedText");
        OnPropertyChanged(u"SelectedIndex");
    }
    m_buttonState = 0;
    ForgetThis();
    if (CNObject* parent = m_listPart->GetParent()) {
        if (parent->DetachChild(m_listPart)) m_listPart->Release();
    }
    Invalidate(1);
}

// ---- Input.

void CNPComboBox::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    base::ScopedRef holdEdit(m_editPart);
    if (Contains(m_textRect, x, y)) {
        if (m_prop.ComboType == kDropDownList) {
            ShowDropDown(!m_dropDownOpen, false);
        } else {
            m_editPart->OnLButtonDown(flags, x, y);
            m_editPart->OnFocusIn(1, x, y);
            m_editing = true;
            ShowDropDown(false, false);
        }
    } else if (m_editing) {
        m_editing = false;
        m_editPart->OnFocusOut();
    }
    if (Contains(m_buttonRect, x, y)) ShowDropDown(!m_dropDownOpen, false);
    CNPControl::OnLButtonDown(flags, x, y);
}

void CNPComboBox::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    base::ScopedRef holdEdit(m_editPart);
    const platform::Point point{x, y};
    if (m_editPart->HitTest(point)) m_editPart->OnLButtonUp(flags, x, y);
    if (m_dropDownOpen && m_listPart->HitTest(point) && Contains(m_listPart->GetInnerRect(), x, y)) {
        ShowDropDown(false, true);
    }
    CNPControl::OnLButtonUp(flags, x, y);
}

void CNPComboBox::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    if (m_editPart->HitTest(platform::Point{x, y})) {
        base::ScopedRef holdEdit(m_editPart);
        m_editPart->OnMouseMove(flags, x, y);
    }
    CNPControl::OnMouseMove(flags, x, y);
}

void CNPComboBox::OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef hold(this);
    const auto key = static_cast<int32_t>(keyCode);
    if (key == platform::vk::kReturn) {
        if (m_dropDownOpen) {
            ShowDropDown(false, true);
        } else if (m_prop.ComboType == kDropDown) {
            base::ScopedRef holdEdit(m_editPart);
            m_editPart->OnKeyDown(keyCode, repeatCount, flags);
            m_editing = true;
        }
    } else if (key == platform::vk::kEscape) {
        if (m_dropDownOpen) ShowDropDown(false, false);
    } else if (key == platform::vk::kUp || key == platform::vk::kDown) {
        if (m_dropDownOpen) {
            base::ScopedRef holdList(m_listPart);
            m_listPart->OnKeyDown(keyCode, repeatCount, flags);
        } else {
            ShowDropDown(true, false);
        }
    }
    CNPControl::OnKeyDown(keyCode, repeatCount, flags);
}

void CNPComboBox::OnFocusOut() {
    base::ScopedRef hold(this);
    if (m_editing) {
        base::ScopedRef holdEdit(m_editPart);
        m_editPart->OnFocusOut();
    }
    m_buttonState = 0;
    ShowDropDown(false, false);
    CNPControl::OnFocusOut();
}

void CNPComboBox::OnFormMouseDown(int32_t pressedId, int32_t, int32_t, int32_t) {
    if (!m_dropDownOpen) return;
    const CQRefCnt* pressed = util::ObjectRegistry::Find(static_cast<uint32_t>(pressedId));
    if (pressed && (pressed == static_cast<CQRefCnt*>(this) || pressed == static_cast<CQRefCnt*>(m_editPart) ||
                    pressed == static_cast<CQRefCnt*>(m_listPart))) {
        return;
    }
    ShowDropDown(false, false);
    Invalidate(0);
}

void CNPComboBox::SetEnabled(bool on) {
    if (!on) ShowDropDown(false, false);
    CNPControl::SetEnabled(on);
}

void CNPComboBox::SetEnabledInput(bool on) {
    if (!on) ShowDropDown(false, false);
    CNPControl::SetEnabledInput(on);
}

void CNPComboBox::OnBeforeTerminate() { ShowDropDown(false, false); }

// ---- Lifecycle.

void CNPComboBox::OnAttach(platform::Window* window) {
    m_listPart->AttachToView(window, GetView(), false);
    m_editPart->SetParent(GetParent());
    m_editPart->AttachToView(window, GetView(), false);
}

void CNPComboBox::OnBeforeInitialize() {
    m_listPart->OnBeforeInitialize();
    m_editPart->OnBeforeInitialize();
}

// ---- Drawing.

void CNPComboBox::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    base::ScopedRef hold(this);
    base::ScopedRef holdEdit(m_editPart);
    // Border only: the edit part fills the text field.
    const Rect inner = controls::DrawBackgroundAndBorder(*dc, viewRect, zoomX, zoomY, IsImageEnabledInTree(),
                                                         m_prop.Border, controls::CNFill{});
    const int64_t w = std::max<int64_t>(0, std::min(inner.Width() / 4, inner.Height()));
    m_buttonRect = Rect{Clamp32(int64_t{inner.right} - w), inner.top, inner.right, inner.bottom};
    m_textRect = Rect{inner.left, inner.top, m_buttonRect.left, inner.bottom};

    const CNPListBox::PROPERTY& list = m_listPart->GetListProperty();
    CNPEditBox::PROPERTY& edit = m_editPart->Record();
    edit.paddingLeft = list.Padding.left;
    edit.paddingRight = list.Padding.right;
    m_editPart->SetParent(GetParent());
    m_editPart->SetEnabled(IsEnabledInTree());
    m_editPart->SetEnabledInput(IsImageEnabledInTree());
    m_editPart->SetRect(ViewToLocalRect(m_textRect));
    m_editPart->Draw(dc, m_textRect, zoomX, zoomY);

    const CNPScrollableObject::PROPERTY& look = m_listPart->GetScrollableProperty();
    // GetValue follows a theme link first.
    const bool flat = look.ScrollBorderStyle.GetValue() == CNPScrollControl::kStyleFlat;
    const uint32_t face = flat ? look.ScrollBarColor.GetColor() : look.ScrollButtonColor.GetColor();
    controls::DrawArrowButton(*dc, m_buttonRect, controls::kArrowDown, m_buttonState == kButtonPushed, flat, face,
                              look.ScrollArrowColor.GetColor(), IsImageEnabledInTree());
}
