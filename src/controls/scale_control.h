// CNPScaleControl: the passive ruler placed beside meters and sliders: a bar line, evenly spaced
// major and minor markers and the value texts beside them for the range Value1..Value2, drawn
// horizontally or vertically. CNPHScaleControl ("HorizontalScale") and CNPVScaleControl
// ("VerticalScale") fix the orientation and carry the property tables.
// Not here: input handling, script methods or events of its own (it has none).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/rect_hook_need.h"
#include "objects/control.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/string.h"

namespace controls {

// Binds the class ids "HorizontalScale" and "VerticalScale" to their classes; false when
// either binding is refused (as core::BindObjectClass answers).
bool BindScaleControlClasses();

}  // namespace controls

class CNPScaleControl : public CNPControl {
public:
    // Orientation values.
    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kVertical = 1;
    // The most positions one drawing visits; larger division products are cut down to it.
    static constexpr int32_t kMaxPositions = 10000;

    // The scale's settings, built with their defaults.
    struct PROPERTY {
        PROPERTY();

        bool showBarLine = true;
        bool showMajorMarker = true;
        bool showMinorMarker = true;
        bool showMajorText = true;
        bool showMinorText = true;
        double value1 = 0.0;
        double value2 = 100.0;
        int32_t decimal = -1;  // below 0: the plain "%f" fallback
        int32_t orientation = kHorizontal;
        int32_t textPosition = 0;    // 0 below / left of the control, 1 above / right
        int32_t markerPosition = 0;  // 0 lower / left, 1 centre, 2 upper / right
        int32_t majorDivisions = 2;  // below 1 counts as 1
        int32_t minorDivisions = 5;  // per major interval; below 1 counts as 1
        int32_t barLineWidth = 1;
        int32_t majorMarkerWidth = 1;
        int32_t minorMarkerWidth = 1;
        double minorMarkerRatio = 0.7;
        CNThemeColor barLineColor;      // "@BorderColor"
        CNThemeColor majorMarkerColor;  // "@BorderColor"
        CNThemeColor minorMarkerColor;  // "@BorderColor"
        int32_t textSpacing = 3;
        CNThemeColor textColor;  // "@TextColor"
        CNFont textFont;
        platform::String numberFormat;  // "@NUMBER.1"
    };

    // The process-wide default record that default-mode queries answer from; never null.
    static const PROPERTY& DefaultRecord();

    // The base class's own table (registered classes use their own): the 40 common rows around
    // the scale's rows and "Orientation".
    static constexpr size_t kBasePropertyCount = 64;
    static const std::array<PROPERTYINFO, kBasePropertyCount> kPropertyTable;

    // A horizontal scale with the default record.
    CNPScaleControl();

    void Destroy() override { delete this; }
    // "ScaleControl".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // The base's names first, then the scale's; every call, for any name, repaints and answers
    // true. Choice rows store the text's position in the class table's list (0 when the text or
    // the row is missing).
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first, then the scale's from the record (mode kPropertyCurrent) or the
    // default record; a choice row without a row in the class table answers the empty text.
    // False (value untouched) for a name neither serves.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;

    // DrawHorizontal or DrawVertical by the orientation; nothing without a context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // The ruler along the rectangle, values rising left to right; nothing without a context.
    void DrawHorizontal(platform::DeviceContext* dc, const platform::Rect& rect, double zoomX, double zoomY);
    // The ruler along the rectangle, values rising from the bottom; nothing without a context.
    void DrawVertical(platform::DeviceContext* dc, const platform::Rect& rect, double zoomX, double zoomY);

    // The value in the named number format with Decimal; when that gives no text (also without
    // a view), "%f" for Decimal below 0, else fixed notation with Decimal decimals.
    platform::String FormatMarkerText(double value);

    // The minor intervals per major interval that a drawing uses: MinorDivisions, at least 1,
    // lowered so that the positions stay within kMaxPositions.
    int32_t GetMinorStep() const;
    // The positions a drawing visits: the divisions' product (each at least 1), at most
    // kMaxPositions; never below 1.
    int32_t GetPositionCount() const;

    const PROPERTY& GetRecord() const { return m_property; }

protected:
    ~CNPScaleControl() override = default;

    PROPERTY m_property;
};

class CNPHScaleControl : public CNPScaleControl {
public:
    static constexpr size_t kPropertyCount = 63;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // Orientation horizontal.
    CNPHScaleControl();

    void Destroy() override { delete this; }
    // "HorizontalScale".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

protected:
    ~CNPHScaleControl() override = default;
};

class CNPVScaleControl : public CNPScaleControl {
public:
    static constexpr size_t kPropertyCount = 63;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // Orientation vertical.
    CNPVScaleControl();

    void Destroy() override { delete this; }
    // "VerticalScale".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

protected:
    ~CNPVScaleControl() override = default;
};
