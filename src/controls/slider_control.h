// CNPSliderControl: the operator control that sets a number between Min and Max by dragging a
// tracker along a bar or pressing the bar; Value follows the pointer, FinalValue is set at the
// release. CNPHSliderControl and CNPVSliderControl fix the orientation and default tracker shape.
// The drawing (markers, bar line, tracker shapes) lives in slider_drawing.cpp.
// Not here: the class registry rows (core/object_class_registrations.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/rect_hook_need.h"
#include "objects/control.h"
#include "objects/property_types.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"

namespace controls {

// Binds "HorizontalSlider" and "VerticalSlider" to their classes; false when either binding
// is refused (core::BindObjectClass's answer).
bool BindSliderControlClasses();

}  // namespace controls

class CNPSliderControl : public CNPControl {
public:
    // "SliderType".
    static constexpr int32_t kContinuous = 0;
    static constexpr int32_t kDiscreteNext = 1;
    static constexpr int32_t kDiscreteNear = 2;
    // "MouseArea".
    static constexpr int32_t kMouseAreaNone = 0;
    static constexpr int32_t kMouseAreaAll = 1;
    static constexpr int32_t kMouseAreaTracker = 2;
    // "TrackerType", the tracker shapes.
    enum TrackerShape : int32_t {
        BLOCK = 0,
        ARROW_UP = 1,
        ARROW_DOWN = 2,
        POINTBLOCK_UP = 3,
        POINTBLOCK_DOWN = 4,
        ARROW_LEFT = 5,
        ARROW_RIGHT = 6,
        POINTBLOCK_LEFT = 7,
        POINTBLOCK_RIGHT = 8,
    };
    // The drag modes.
    static constexpr int32_t kDragNone = 0;
    static constexpr int32_t kDragTracker = 1;
    static constexpr int32_t kDragBar = 2;

    // The saved properties; the constructor sets the defaults and links the theme colours.
    struct PROPERTY {
        PROPERTY();

        double Max = 100.0;
        double Min = 0.0;
        double Value = 0.0;  // the live value
        int32_t SliderType = kDiscreteNear;
        int32_t Orientation = 0;  // 0 horizontal, 1 vertical
        int32_t Divisions = 10;   // at least 1
        int32_t MouseArea = kMouseAreaAll;
        int32_t ShowTracker = 1;
        CNThemeColor TrackerColor;    // "@MeterBackColor"
        int32_t TrackerPosition = 0;  // 0 below / left of the bar, 1 centred, 2 above / right
        int32_t TrackerType = ARROW_UP;
        int32_t TrackerWidth1 = 16;  // along the bar, before zoom
        int32_t TrackerWidth2 = 16;  // across the bar, before zoom
        int32_t TrackerSpacing = 3;
        int32_t ShowMarker = 1;
        int32_t MarkerPosition = 1;
        int32_t MarkerLength = 10;
        int32_t MarkerWidth = 1;
        CNThemeColor MarkerColor;  // "@MeterBackColor"
        int32_t ShowBarLine = 1;
        CNThemeColor BarLineColor1;  // "@ValueColor": Min up to the tracker
        CNThemeColor BarLineColor2;  // "@MeterBackColor": the tracker up to Max
        int32_t BarLineWidth = 2;
        double FinalValue = 0.0;
        CNThemeColor BarLineBorderColor;  // "@BorderColor"
        int32_t BarLineBorderWidth = 0;   // 0: no outline
    };

    static constexpr int32_t kEventCount = 22;
    static constexpr size_t kBasePropertyCount = 66;
    static constexpr size_t kPropertyCount = 65;
    // The base class's own table, with "Orientation" and the "POS1,POS2,POS3" positions.
    static const std::array<PROPERTYINFO, kBasePropertyCount> kBasePropertyTable;

    // The process-wide default record that answers default-mode queries; made on first use.
    static const PROPERTY& DefaultProperty();

    // Default properties, drag mode 0, empty bar and tracker rectangles.
    CNPSliderControl();

    void Destroy() override { delete this; }
    // "SliderControl".
    platform::String GetClassName() override;
    // The 20 common events, then "OnValueChanged" and "OnFinalValueChanged" (parameter "value").
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // The base's names first, then the slider's; every call, also for a name nobody serves,
    // ends with a repaint and answers true. Value texts outside the range, and NaN or infinite
    // bounds, are dropped.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first, then the slider's from the record (mode current) or the default
    // record; always true, a name nobody serves leaves the value untouched.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;

    // Design mode: the view rectangle; otherwise the union of the view rectangle and the bar and
    // tracker rectangles of the last draw.
    bool HitTest(const platform::Point& point) override;
    // DrawHorizontal for Orientation 0, else DrawVertical; nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // A running drag ends without a final value; then the base handler.
    void OnFocusOut() override;
    // Starts a drag on the tracker or the bar as MouseArea allows; then the base handler.
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    // Ends a drag with the final value from the point; then the base handler.
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    // Moves Value with the pointer during a drag; then the base handler.
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;

    // Clamps the value into the range and sets Value (with "OnValueChanged") and, when final,
    // FinalValue (with "OnFinalValueChanged"); nothing for an unchanged value or NaN.
    void SetValue(double value, bool final);
    // The value for a point in view coordinates by SliderType, clamped into the range; Max when
    // Min equals Max, the current Value when the rectangle has no extent along the bar.
    double ValueFromPoint(int32_t x, int32_t y);
    // Sets or clears the state bit that holds back input binds.
    void HoldInputBinds(bool hold);

    // Drawing steps, in view coordinates; each records the rectangles it is responsible for.
    void DrawHorizontal(platform::DeviceContext* dc, const platform::Rect& rect, double zoomX, double zoomY);
    void DrawVertical(platform::DeviceContext* dc, const platform::Rect& rect, double zoomX, double zoomY);
    // Where the tracker is attached in the band for the current Value.
    platform::Point GetTrackerAnchor(const platform::Rect& band);
    // Fills and records the tracker; an empty tracker rectangle when hidden or of unknown shape.
    void DrawTracker(platform::DeviceContext* dc, const platform::Point& anchor, double zoomX, double zoomY);

    const PROPERTY& GetSliderProperty() const { return m_property; }
    int32_t GetDragMode() const { return m_dragMode; }
    const platform::Rect& GetBarRect() const { return m_barRect; }
    const platform::Rect& GetTrackerRect() const { return m_trackerRect; }

protected:
    ~CNPSliderControl() override = default;

    // The two bounds in ascending order, so that a range whose Min lies above Max still works.
    double RangeLow() const;
    double RangeHigh() const;
    double ClampToRange(double value) const;
    bool IsInRange(double value) const;
    // Moves Value and FinalValue into the range after a bound changed, each with its notice.
    void KeepValuesInRange();
    // The bounding rectangle of both; an empty rectangle adds nothing (both empty: the first).
    static platform::Rect UnionRect(const platform::Rect& a, const platform::Rect& b);

    PROPERTY m_property;
    int32_t m_dragMode = kDragNone;
    platform::Rect m_barRect;
    platform::Rect m_trackerRect;
};

class CNPHSliderControl : public CNPSliderControl {
public:
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // Orientation 0, TrackerType POINTBLOCK_UP.
    CNPHSliderControl();

    // "HorizontalSlider".
    platform::String GetClassName() override;
    // "TrackerType" answers "POINTBLOCK_UP"; other names the slider's default-mode answer.
    bool GetDefaultProperty(std::u16string_view name, CNValue& value) override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

protected:
    ~CNPHSliderControl() override = default;
};

class CNPVSliderControl : public CNPSliderControl {
public:
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // Orientation 1, TrackerType POINTBLOCK_RIGHT.
    CNPVSliderControl();

    // "VerticalSlider".
    platform::String GetClassName() override;
    // "TrackerType" answers "POINTBLOCK_RIGHT"; other names the slider's default-mode answer.
    bool GetDefaultProperty(std::u16string_view name, CNValue& value) override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

protected:
    ~CNPVSliderControl() override = default;
};
