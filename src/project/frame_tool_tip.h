// CNPToolTip: the small window a frame window shows an object's tool tip in (its text on the
// tool-tip colour, in the root's tool-tip font), and where a tip of a given size goes by the
// object's ToolTipX and ToolTipY choices. Not here: when tips are shown or hidden (the frame).
#pragma once

#include <cstdint>

#include "platform/draw_types.h"
#include "platform/font_record.h"
#include "platform/string.h"
#include "platform/window.h"

class CNPToolTip : public platform::Window {
public:
    // The tool tip's background, #FEF3DE.
    static constexpr uint32_t kBackColor = 0x00DEF3FE;

    CNPToolTip() = default;
    ~CNPToolTip() override;

    void SetFont(const platform::FontRecord& font) { m_font = font; }
    const platform::FontRecord& GetFont() const { return m_font; }
    void SetText(const platform::String& text) { m_text = text; }
    const platform::String& GetText() const { return m_text; }
    // Width and height of the text in the tip's font; (0, 0) for an empty text or without a
    // GUI application object.
    platform::Size GetTextSize() const;

    // When the tip was last shown (FileTime ticks, UTC), 0 while not shown.
    uint64_t m_shownTime = 0;
    int32_t m_shownStatus = 0;

protected:
    void OnPaint(platform::DeviceContext& dc) override;

private:
    platform::FontRecord m_font;
    platform::String m_text;
};

namespace project {

// ToolTipX choices: MOUSE, CENTER, INNER_LEFT, INNER_RIGHT, OUTER_RIGHT, OUTER_LEFT;
// ToolTipY: MOUSE, CENTER, INNER_TOP, INNER_BOTTOM, OUTER_TOP, OUTER_BOTTOM.
// The tip's top left for a tip of the size: by the pointer (plus the offsets) for MOUSE and any
// unknown choice, else by the object's view rectangle, 3 pixels from its edges.
platform::Point ToolTipOrigin(int32_t choiceX, int32_t choiceY, platform::Point cursor, const platform::Rect& object,
                              platform::Size tip, int32_t offsetX, int32_t offsetY);

}  // namespace project
