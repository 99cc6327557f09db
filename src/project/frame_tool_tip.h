// CNPToolTip: the small window a frame window shows an object's tool tip in (its text on the
// tool-tip colour, in the root's tool-tip font), and where a tip of a given size goes by the
// object's ToolTipX and ToolTipY choices. Not here: when tips are shown or hidden (the frame).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/draw_types.h"
#include "platform/font_record.h"
#include "platform/string.h"
#include "platform/window.h"

class CNPToolTip : public platform::Window {
public:
    // The tool tip's background, #FEF3DE.
    static constexpr uint32_t kBackColor = 0x00DEF3FE;
    // The window is this much larger than its text.
    static constexpr int32_t kExtraWidth = 4;
    static constexpr int32_t kExtraHeight = 6;

    CNPToolTip() = default;
    ~CNPToolTip() override;

    void SetFont(const platform::FontRecord& font) { m_font = font; }
    const platform::FontRecord& GetFont() const { return m_font; }
    void SetText(const platform::String& text) { m_text = text; }
    const platform::String& GetText() const { return m_text; }
    // Width and height of the text in the tip's font; (0, 0) for an empty text or without a
    // GUI application object.
    platform::Size GetTextSize() const;

    // When the tip was shown, on the clock's millisecond counter; empty while no tip is shown.
    void SetShownTick(std::optional<uint32_t> tick) { m_shownTick = tick; }
    std::optional<uint32_t> GetShownTick() const { return m_shownTick; }

protected:
    void OnPaint(platform::DeviceContext& dc) override;

private:
    platform::FontRecord m_font;
    platform::String m_text;
    std::optional<uint32_t> m_shownTick;
};

namespace project {

// The ToolTipX and ToolTipY choices, by their index in the common choice list
// "MOUSE,CHASE,CENTER,INNER_LEFT,INNER_RIGHT,INNER_TOP,INNER_BOTTOM,OUTER_LEFT,OUTER_RIGHT,
// OUTER_TOP,OUTER_BOTTOM".
namespace ToolTipPlace {
inline constexpr int32_t kMouse = 0;
inline constexpr int32_t kChase = 1;
inline constexpr int32_t kCenter = 2;
inline constexpr int32_t kInnerLeft = 3;
inline constexpr int32_t kInnerRight = 4;
inline constexpr int32_t kInnerTop = 5;
inline constexpr int32_t kInnerBottom = 6;
inline constexpr int32_t kOuterLeft = 7;
inline constexpr int32_t kOuterRight = 8;
inline constexpr int32_t kOuterTop = 9;
inline constexpr int32_t kOuterBottom = 10;
}  // namespace ToolTipPlace

// The tip's top left for a tip of the size. MOUSE: the pointer plus the offset; CENTER, the
// INNER_ and OUTER_ choices of the axis: by the object's view rectangle, 3 pixels from its
// edges (halves toward zero). Any other choice (CHASE, a choice of the other axis, an unknown
// index): the pointer without the offset.
platform::Point ToolTipOrigin(int32_t choiceX, int32_t choiceY, platform::Point cursor, const platform::Rect& object,
                              platform::Size tip, int32_t offsetX, int32_t offsetY);

// True when a tip shown elapsedMs milliseconds ago is due to go with the time-out: the elapsed
// time rounded to whole seconds, in milliseconds, is not below the time-out. A time-out of 0
// or less is always due.
bool IsToolTipDue(uint32_t elapsedMs, int32_t timeoutMs);

}  // namespace project
