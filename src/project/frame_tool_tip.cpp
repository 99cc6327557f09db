// The tool tip window's painting and measuring, the placement of a tip by the object's
// tool-tip choices and the time-out test. Not here: showing and hiding (frame_wnd.cpp).
#include "project/frame_tool_tip.h"

#include "platform/device_context.h"

CNPToolTip::~CNPToolTip() { Destroy(); }

platform::Size CNPToolTip::GetTextSize() const {
    if (m_text.IsEmpty()) return platform::Size{};
    // Measuring needs no target: a context on a null picture still lays text out.
    platform::Image none(0, 0);
    platform::DeviceContext dc(none);
    dc.SelectFont(m_font);
    platform::Rect rect{0, 0, 0, 0};
    dc.DrawText(m_text.view(), rect, platform::TextFormat::kCalcRect | platform::TextFormat::kNoPrefix);
    return platform::Size{static_cast<int32_t>(rect.Width()), static_cast<int32_t>(rect.Height())};
}

void CNPToolTip::OnPaint(platform::DeviceContext& dc) {
    const platform::Rect client = GetClientRect();
    dc.FillRect(client, kBackColor);
    dc.Save();
    dc.SelectFont(m_font);
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    dc.SetTextColor(0);
    platform::Rect at{1, 2, client.right, client.bottom};
    dc.DrawText(m_text.view(), at, platform::TextFormat::kNoPrefix | platform::TextFormat::kNoClip);
    dc.Restore();
}

namespace project {

platform::Point ToolTipOrigin(int32_t choiceX, int32_t choiceY, platform::Point cursor, const platform::Rect& object,
                              platform::Size tip, int32_t offsetX, int32_t offsetY) {
    constexpr int32_t kGap = 3;
    platform::Point at = cursor;
    switch (choiceX) {
        case ToolTipPlace::kMouse:
            at.x = cursor.x + offsetX;
            break;
        case ToolTipPlace::kCenter:
            at.x = (object.left + object.right) / 2 - tip.cx / 2;
            break;
        case ToolTipPlace::kInnerLeft:
            at.x = object.left + kGap;
            break;
        case ToolTipPlace::kInnerRight:
            at.x = object.right - tip.cx - kGap;
            break;
        case ToolTipPlace::kOuterLeft:
            at.x = object.left - tip.cx - kGap;
            break;
        case ToolTipPlace::kOuterRight:
            at.x = object.right + kGap;
            break;
        default:
            break;
    }
    switch (choiceY) {
        case ToolTipPlace::kMouse:
            at.y = cursor.y + offsetY;
            break;
        case ToolTipPlace::kCenter:
            at.y = (object.top + object.bottom) / 2 - tip.cy / 2;
            break;
        case ToolTipPlace::kInnerTop:
            at.y = object.top + kGap;
            break;
        case ToolTipPlace::kInnerBottom:
            at.y = object.bottom - tip.cy - kGap;
            break;
        case ToolTipPlace::kOuterTop:
            at.y = object.top - tip.cy - kGap;
            break;
        case ToolTipPlace::kOuterBottom:
            at.y = object.bottom + kGap;
            break;
        default:
            break;
    }
    return at;
}

bool IsToolTipDue(uint32_t elapsedMs, int32_t timeoutMs) {
    if (timeoutMs <= 0) return true;
    const uint64_t roundedSeconds = (uint64_t{elapsedMs} + 500) / 1000;
    return uint64_t(timeoutMs) <= roundedSeconds * 1000;
}

}  // namespace project
