// The shared part of every cell type: defaults, the item rectangle, the common properties and
// the button press state. The grid-facing editing steps live in cell_type_edit.cpp.
// Not here: any kind's drawing or own settings.
#include "grids/celltypes/cell_type.h"

#include "core/value.h"
#include "objects/property_name_index.h"
#include "platform/device_context.h"

using CCellType = CNPGridObject::CCellType;
using CCellTypeButtonBase = CNPGridObject::CCellTypeButtonBase;

CCellType::CCellType()
    : m_fillColor(platform::String(u"@FillColor")), m_blinkFillColor(platform::String(u"@AlarmBlinkColor")) {}

CCellType::~CCellType() = default;

void CCellType::Draw(const DrawArgs& /*args*/) {}
void CCellType::OnLButtonDblClk(EventArgs& /*args*/) {}
void CCellType::OnLButtonUp(EventArgs& /*args*/) {}
void CCellType::OnLButtonDown(EventArgs& /*args*/) {}
void CCellType::OnRButtonDown(EventArgs& /*args*/) {}
void CCellType::OnMouseMove(const platform::Rect& /*rect*/, uint32_t /*flags*/, int32_t /*x*/, int32_t /*y*/,
                            int32_t /*extra*/, bool& /*redraw*/) {}
void CCellType::OnKeyUp(EventArgs& /*args*/) {}
void CCellType::OnKeyDown(EventArgs& /*args*/) {}
void CCellType::OnChar(EventArgs& /*args*/) {}
void CCellType::OnEditChanging(CNPGridObject* /*grid*/, int32_t /*col*/, int32_t /*row*/, platform::String& /*text*/) {}

namespace {

// The names every cell type answers before its own.
enum class CommonName { kFillColor, kBlinkFillColor, kBlinkFill, kPaddingX, kPaddingY, kItemSizeX, kItemSizeY, kCount };
constexpr auto kCommonNames = objects::MakeNameIndex<CommonName>({
    {CommonName::kFillColor, u"FillColor"},
    {CommonName::kBlinkFillColor, u"BlinkFillColor"},
    {CommonName::kBlinkFill, u"BlinkFill"},
    {CommonName::kPaddingX, u"PaddingX"},
    {CommonName::kPaddingY, u"PaddingY"},
    {CommonName::kItemSizeX, u"ItemSizeX"},
    {CommonName::kItemSizeY, u"ItemSizeY"},
});

}  // namespace

int32_t CCellType::SetProperty(CNPGridObject* /*grid*/, CCell* /*cell*/, std::u16string_view name,
                               const CNValue& value) {
    switch (kCommonNames.Lookup(name).value_or(CommonName::kCount)) {
        case CommonName::kFillColor:
            m_fillColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case CommonName::kBlinkFillColor:
            m_blinkFillColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case CommonName::kBlinkFill:
            m_blinkFill = value.GetBool(0) != 0;
            break;
        case CommonName::kPaddingX:
            m_paddingX = value.GetNumber(0);
            break;
        case CommonName::kPaddingY:
            m_paddingY = value.GetNumber(0);
            break;
        case CommonName::kItemSizeX:
            SetItemSizeX(value.GetNumber(0));
            break;
        case CommonName::kItemSizeY:
            SetItemSizeY(value.GetNumber(0));
            break;
        case CommonName::kCount:
            return 0;
    }
    return 1;
}

int32_t CCellType::GetProperty(CNPGridObject* /*grid*/, CCell* /*cell*/, std::u16string_view name,
                               CNValue& value) const {
    switch (kCommonNames.Lookup(name).value_or(CommonName::kCount)) {
        case CommonName::kFillColor:
            value.SetString(m_fillColor.GetText());
            break;
        case CommonName::kBlinkFillColor:
            value.SetString(m_blinkFillColor.GetText());
            break;
        case CommonName::kBlinkFill:
            value.SetBool(m_blinkFill ? 1 : 0);
            break;
        case CommonName::kPaddingX:
            value.SetNumber(m_paddingX);
            break;
        case CommonName::kPaddingY:
            value.SetNumber(m_paddingY);
            break;
        case CommonName::kItemSizeX:
            value.SetNumber(GetItemSizeX());
            break;
        case CommonName::kItemSizeY:
            value.SetNumber(GetItemSizeY());
            break;
        case CommonName::kCount:
            return 0;
    }
    return 1;
}

namespace {

// One axis of the item rectangle: the span kept of size after padding and item size.
int64_t ItemSpan(int64_t size, double padding, double itemSize, double scale, bool useItemSize) {
    const double s = static_cast<double>(size);
    int64_t kept = size;
    if (padding > 0.0 && padding < 1.0) {
        kept = static_cast<int64_t>((1.0 - padding) * s);
    } else if (padding >= 1.0) {
        kept = static_cast<int64_t>(s - 2.0 * padding * scale);
    }
    if (useItemSize) {
        if (itemSize > 0.0 && itemSize < 1.0) {
            kept = static_cast<int64_t>(itemSize * static_cast<double>(kept));
        } else if (itemSize >= 1.0 && itemSize * scale < static_cast<double>(kept)) {
            kept = static_cast<int64_t>(itemSize * scale);
        }
    }
    return kept;
}

}  // namespace

void CCellType::GetItemRect(platform::Rect& rect, double scaleX, double scaleY, bool useItemSize) const {
    const double ix = GetItemSizeX();
    const double iy = GetItemSizeY();
    if (m_paddingX == 0.0 && m_paddingY == 0.0 && ix == 0.0 && iy == 0.0) return;
    const int64_t w = rect.Width();
    const int64_t h = rect.Height();
    const int64_t d = (w - ItemSpan(w, m_paddingX, ix, scaleX, useItemSize)) / 2;
    const int64_t e = (h - ItemSpan(h, m_paddingY, iy, scaleY, useItemSize)) / 2;
    rect.left = static_cast<int32_t>(rect.left + d);
    rect.right = static_cast<int32_t>(rect.right - d);
    rect.top = static_cast<int32_t>(rect.top + e);
    rect.bottom = static_cast<int32_t>(rect.bottom - e);
}

void CCellType::FillBackground(const DrawArgs& args) const {
    if (!args.dc) return;
    const uint32_t color = args.overrideFill ? args.overrideColor : m_fillColor.GetColor();
    if (color != CNThemeColor::kNoColor) args.dc->FillRect(args.rect, color);
}

// ---- Button base.

void CCellTypeButtonBase::OnLButtonUp(EventArgs& args) {
    if (!IsPressed()) return;
    SetPressed(args.grid, args.col, args.row, args.cell, PRESSED_NONE);
    args.handled = true;
}

void CCellTypeButtonBase::OnLButtonDown(EventArgs& args) {
    if (!IsEnabled()) return;
    const platform::Rect r = GetButtonRect(args.rect, args.scaleX, args.scaleY);
    if (args.x >= r.left && args.x < r.right && args.y >= r.top && args.y < r.bottom) {
        SetPressed(args.grid, args.col, args.row, args.cell, PRESSED_MOUSE);
        args.handled = true;
    }
}

void CCellTypeButtonBase::OnKeyUp(EventArgs& args) {
    if (!IsPressed()) return;
    SetPressed(args.grid, args.col, args.row, args.cell, PRESSED_NONE);
    args.handled = true;
}

void CCellTypeButtonBase::OnKeyDown(EventArgs& args) {
    if (IsEnabled() && args.code == 32) {
        SetPressed(args.grid, args.col, args.row, args.cell, PRESSED_KEY);
        args.handled = true;
    }
}

platform::Rect CCellTypeButtonBase::GetButtonRect(const platform::Rect& rect, double scaleX, double scaleY) const {
    platform::Rect r = rect;
    GetItemRect(r, scaleX, scaleY, true);
    return r;
}
