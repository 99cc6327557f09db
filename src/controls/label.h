// CNPLabel, class id "Label": the text object of a form, a fixed caption or a bound tag value
// drawn with an optional background and border; plain text in the common case, a styled path for
// opacity, rotation, outlines, wrapping, vertical and right-to-left writing.
// Not here: input handling, script methods or events of its own (it has none); the drawing
// helpers it shares with the other controls (control_drawing.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "controls/rect_hook_need.h"
#include "objects/border.h"
#include "objects/control.h"
#include "objects/style_fields.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/device_context.h"
#include "platform/string.h"

namespace controls {

// Binds the class ids "Label" and "HyperLink" to their classes; false when either binding is
// refused (as core::BindObjectClass answers).
bool BindLabelClasses();

}  // namespace controls

class CNPLabel : public CNPControl {
public:
    // The background record: on/off, colour, solid or hatched (the hatch index after "SOLID").
    struct FILL {
        int32_t fill = 0;
        CNThemeColor fillColor;
        objects::FillStyleValue fillStyle;
    };

    // The label's look that nearly every label keeps at its class default: held once for the class
    // (DefaultRecord) and copied for a label at its first set of one of these fields. The
    // constructor sets the defaults with their theme links.
    struct PROPERTY {
        PROPERTY();

        CNThemeColor textColor;
        CNFont textFont;
        int32_t textLineSpace = 0;
        double alpha = 1.0;
        CNBorder border;
        FILL fill;
        double angle = 0.0;
        CNThemeColor textBorderColor;  // none
        int32_t textBorderWidth = 5;
        CNThemeColor textBorderColor2;  // none
        int32_t textBorderWidth2 = 5;
    };

    // Text placement and writing: small and often set, so every label holds its own. The choices
    // and switches are a byte each, as their values are a choice's place (0 to 2) or 0 and 1.
    struct PLACEMENT {
        int32_t paddingLeft = 0;
        int32_t paddingTop = 0;  // stored and reported only
        int32_t paddingRight = 0;
        int32_t paddingBottom = 0;  // stored and reported only
        int8_t textAlignX = 1;      // 0 LEFT, 1 CENTER, 2 RIGHT
        int8_t textAlignY = 1;      // 0 TOP, 1 CENTER, 2 BOTTOM
        int8_t wordBreak = 0;
        int8_t verticallWriting = 0;
        int8_t rightToLeft = 0;
    };

    static constexpr const char16_t* kDefaultText = u"Label";

    static constexpr size_t kPropertyCount = 67;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default look that labels share until their first set of it and that
    // default-mode queries answer from.
    static const PROPERTY& DefaultRecord();

    // The defaults; the text is split into lines at the first plain draw.
    CNPLabel();

    void Destroy() override { delete this; }
    // "Label".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // The base's names first, then the label's; every handled name repaints and answers true.
    // False, without a repaint, for a name neither knows. A choice text that is no choice
    // selects the first.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The label's own names (none of the base's) as their ids, for this class's table only: a
    // class with a table of its own resolves its names itself. The common names as the base
    // resolves them.
    objects::PropertyKey ResolvePropertyKey(std::u16string_view name) override;
    // As SetPropertyByName, without looking the name up again.
    bool SetPropertyByKey(const objects::PropertyKey& key, std::u16string_view name, const CNValue& value) override;
    // The base's names first, then the label's from the record (mode kPropertyCurrent) or the
    // default record. False (value untouched) for an unknown name and for the two margin names.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    // For a label itself: the chain above is the common setter and its repaint.
    bool SetsCommonThenRepaints(int32_t id) const override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }
    // As GetProperty, without looking the name up again.
    bool GetPropertyWithKey(const objects::PropertyKey& key, std::u16string_view name, CNValue& value) override;

    // Background and border, then the text by the plain or the styled path; nothing without a
    // context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // Whether Draw takes the plain path: no wrapping, vertical or right-to-left writing, angle
    // exactly 0, alpha exactly 1 and no first outline colour.
    bool UsesPlainPath() const;

    // The label's look: its own copy once one of its fields was set, else the shared default.
    const PROPERTY& GetRecord() const { return m_ownRecord ? *m_ownRecord : DefaultRecord(); }
    const PLACEMENT& GetPlacement() const { return m_placement; }
    const platform::String& GetText() const { return m_text; }
    // The text and its changed flag, which a bound text's set compares and writes.
    SweepFetchHint GetSweepFetchHint() const override;
    // The lines of the last split; empty when the text held no line feed.
    const std::vector<platform::String>& GetLines() const;

protected:
    ~CNPLabel() override = default;

    // The text area after background, border and padding; what both paths draw into.
    platform::Rect DrawFrame(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY);
    // Plain text calls: one line, or the cached lines stacked by the line height.
    void DrawTextGdi(platform::DeviceContext& dc, const platform::Rect& area, double scaleX, double scaleY,
                     uint32_t color);
    // Opacity, rotation, outlines, wrapping, vertical and right-to-left writing.
    void DrawTextGdiPlus(platform::DeviceContext& dc, const platform::Rect& area, double scaleX, double scaleY,
                         uint32_t color);

private:
    // Right before the text, so that a bound text's set finds the flag in the line of the text;
    // the single-line flag beside it fills the word.
    int32_t m_singleLine = 0;
    int32_t m_textChanged = 1;
    platform::String m_text{kDefaultText};
    PLACEMENT m_placement;
    // Null while the label keeps the default look.
    std::unique_ptr<PROPERTY> m_ownRecord;

    // The label's own look, copied from the default at the first call.
    PROPERTY& WritableRecord();
    // A field of the look by id: the fields past the text and the placement.
    void SetRecordProperty(int id, std::u16string_view name, const platform::String& text, const CNValue& value);
    // The label's own property of that id; always handled.
    void SetOwnProperty(int id, std::u16string_view name, const CNValue& value);
    // The label's own name id from the record of the mode; false for the two margin names.
    bool GetOwnProperty(int32_t mode, int id, std::u16string_view name, CNValue& value);
    // The Text property from a value; marks the text changed only when it is, and says so: an
    // equal text needs no repaint.
    bool SetTextFrom(const CNValue& value);
    // Cuts the text at line feeds into the line list, sets the single-line flag.
    void SplitLines();

    // The plain path's text layouts kept between paints: the single line's, and one per line.
    platform::TextLayout m_layout;
    // The lines of a text with line feeds and their layouts; null while the text is one line, as
    // nearly every label's is.
    struct Lines {
        std::vector<platform::String> text;
        std::vector<platform::TextLayout> layouts;
    };
    std::unique_ptr<Lines> m_lines;
};
