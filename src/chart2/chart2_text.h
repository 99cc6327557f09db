// The chart's small shared records: the box style of the head, legend and tooltip, the text
// elements and the value format that writes every value text, with the choice lists they use.
// Not here: turning values into text (value_texts.cpp) or how a text is measured and drawn
// (chart2_text_drawing.cpp).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/value.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/string.h"

namespace platform {
class DeviceContext;
}

namespace chart2 {

inline constexpr const char16_t* kLineStyleChoices = u"SOLID,DASH,DOT,DASHDOT,DASHDOTDOT";
inline constexpr const char16_t* kValueTypeChoices = u"NUMBER,DATETIME,PERCENT,LOG10";

// Every chart value and range end is a double; this one means "no value".
inline constexpr double kNoValue = HUGE_VAL;
inline bool IsNoValue(double v) { return v == kNoValue; }

// A solid fill, or a hatch / gradient pattern by index.
struct FillStyle {
    int32_t kind = 0;  // 0 solid, 2 pattern
    int32_t pattern = 0;
    friend bool operator==(const FillStyle&, const FillStyle&) = default;
};

struct BoxStyle {
    int32_t border = 0;
    CNThemeColor borderColor{platform::String(u"@ChartLineColor")};
    int32_t borderLine = 0;
    int32_t borderWidth = 1;
    int32_t fill = 0;
    CNThemeColor fillColor{platform::String(u"@FormColor")};
    FillStyle fillStyle;
};

struct Size2F {
    float width = 0.0f;
    float height = 0.0f;
};

struct PointF {
    float x = 0.0f;
    float y = 0.0f;
};

struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const RectF&, const RectF&) = default;
};

// Where a text lies against its point, or in its box, in one direction.
enum class TextAlign : int32_t { Near = 0, Center = 1, Far = 2 };
struct StringFormat {
    TextAlign horizontal = TextAlign::Near;
    TextAlign vertical = TextAlign::Near;
    bool clip = true;  // cut at the box
};

// A text element and its size as last measured (height 0: not measured yet).
class Text {
public:
    Text() = default;
    explicit Text(platform::String text) : text(std::move(text)) {}
    virtual ~Text() = default;
    Text(const Text&) = default;
    Text& operator=(const Text&) = default;

    bool IsMeasured() const { return size.height != 0.0f; }
    void ForgetSize() { size.height = 0.0f; }
    float GetWidth() const { return size.width; }
    float GetHeight() const { return size.height; }

    // Angles are degrees counter-clockwise on the screen (90 reads upwards); sizes and points
    // are zoomed pixels. A null font is the context's current one.
    // Measures into size unless already measured (kept until ForgetSize).
    void Measure(platform::DeviceContext& dc, double zoomX, double zoomY, double angle, const CNFont* font);
    // The text near/centre/far against the point, turned about it; nothing for kNoColor.
    void DrawAt(platform::DeviceContext& dc, PointF point, double zoomX, double zoomY, double angle,
                StringFormat format, uint8_t alpha, uint32_t color, const CNFont* font) const;
    // The text aligned in the box (a side of 0 sets no limit), turned about the box's centre.
    void DrawInRect(platform::DeviceContext& dc, const RectF& box, double zoomX, double zoomY, double angle,
                    StringFormat format, uint8_t alpha, uint32_t color, const CNFont* font) const;

    platform::String text;
    Size2F size;
};

// A text with its own colour (none: the caller's) and font.
class TextEx : public Text {
public:
    TextEx() = default;
    TextEx(platform::String text, CNThemeColor color, int32_t fontHeight = CNFont::kDefaultHeight)
        : Text(std::move(text)), color(color) {
        font.logFont.height = fontHeight;
    }

    // As Text's, with this text's own font when none is given and its own colour unless that
    // is none (then the caller's stands).
    void Measure(platform::DeviceContext& dc, double zoomX, double zoomY, double angle,
                 const CNFont* withFont = nullptr);
    void DrawAt(platform::DeviceContext& dc, PointF point, double zoomX, double zoomY, double angle,
                StringFormat format, uint8_t alpha, uint32_t callerColor, const CNFont* withFont = nullptr) const;
    void DrawInRect(platform::DeviceContext& dc, const RectF& box, double zoomX, double zoomY, double angle,
                    StringFormat format, uint8_t alpha, uint32_t callerColor, const CNFont* withFont = nullptr) const;

    CNThemeColor color;
    CNFont font;

private:
    uint32_t ColorOr(uint32_t callerColor) const;
};

// How a value becomes text. ScaleFactors and ScaleNames are ScaleUnit parsed; UnitsDirty asks
// for that parse before the next use.
struct ValueFormat {
    platform::String header;
    platform::String footer;
    int32_t decimals = 1;
    int32_t zeroSuppress = 1;
    int32_t scale = 1;
    platform::String scaleUnit{u"K=1000;M=1000;B=1000"};
    int32_t scaleMaxRecursion = 1;
    int32_t defaultFormat = 1;
    int32_t type = 0;  // kValueTypeChoices
    std::vector<double> scaleFactors;
    std::vector<platform::String> scaleNames;
    int32_t unitsDirty = 1;

    enum Type : int32_t { kNumber = 0, kDateTime = 1, kPercent = 2, kLog10 = 3 };
    bool IsLog10() const { return type == kLog10; }
};

// The value-format names without their prefix ("Decimals", "ScaleUnit" ...); true when the name
// is one of them. Setting ScaleUnit asks for the unit list to be parsed again.
bool SetValueFormatProperty(ValueFormat& format, std::u16string_view name, const CNValue& value);
bool GetValueFormatProperty(const ValueFormat& format, std::u16string_view name, CNValue& value);

}  // namespace chart2
