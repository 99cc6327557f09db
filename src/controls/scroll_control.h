// CNPScrollControl: a drawn scroll bar (no window of its own) that keeps an integer Value between
// Min and Max, changed by two arrow buttons, presses on the track and a draggable thumb; arrow
// presses repeat while held. CNPHScrollControl and CNPVScrollControl fix the orientation. A bar
// is either a form control of its own or one of the bars a CNPScrollableObject owns.
// Not here: the layout and drawing (scroll_control_draw.cpp), the owner (scroll_scrollable_object.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/rect_hook_need.h"
#include "core/enum_value.h"
#include "objects/control.h"
#include "objects/property_types.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/scroll_codes.h"

class CNPScrollableObject;

namespace controls {

// Binds "HorizontalScrollBar" and "VerticalScrollBar" to their classes; false when either
// binding is refused (core::BindObjectClass's answer).
bool BindScrollBarClasses();

}  // namespace controls

class CNPScrollControl : public CNPControl {
public:
    // "ScrollBorderStyle".
    static constexpr int32_t kStyle3D = 0;
    static constexpr int32_t kStyleFlat = 1;
    static const CNEnum::CHOICE kBorderStyleChoices[3];
    // How long the thumb is.
    static constexpr int32_t kButtonSizePage = 0;      // "PAGESIZE": PageSize of the track
    static constexpr int32_t kButtonSizeStandard = 1;  // "STANDARDSIZE": as long as an arrow
    static constexpr int32_t kButtonSizeExplicit = 2;  // pixels from 1.0 up, else a share of the track
    // The pressed part.
    static constexpr int32_t kPressedNone = 0;
    static constexpr int32_t kPressedLeft = 1;
    static constexpr int32_t kPressedRight = 2;
    static constexpr int32_t kPressedUp = 3;
    static constexpr int32_t kPressedDown = 4;
    // The auto-repeat: steps start this many milliseconds after the press.
    static constexpr uint32_t kRepeatDelay = 501;
    // The thumb is never drawn shorter than this (page and explicit sizes).
    static constexpr int32_t kMinThumbLength = 10;

    // The saved properties; the constructor sets the defaults and links the theme colours.
    struct PROPERTY {
        PROPERTY();

        CNThemeColor ScrollBarColor;     // "@ScrollBarColor"
        CNThemeColor ScrollButtonColor;  // "@ScrollButtonColor"
        CNThemeColor ScrollArrowColor;   // "@ScrollArrowColor"
        CNEnum ScrollBorderStyle;        // "3D" 0, "FLAT" 1; FLAT
        int32_t Min = 0;
        float Max = 10.0f;
        double PageSize = 0.0;  // the visible share of the content, 0..1
        int32_t LargeChange = 5;
        int32_t SmallChange = 1;
        int32_t ButtonSizeKind = kButtonSizeStandard;
        double ButtonSize = 0.0;
    };

    // What an owner hands over before each draw.
    struct RANGE {
        int32_t Min = 0;
        float Max = 0.0f;
        double PageSize = 0.0;
        int32_t LargeChange = 0;
        int32_t SmallChange = 0;
    };

    static constexpr int32_t kEventCount = 21;
    static constexpr size_t kPropertyCount = 50;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default record that answers default-mode queries; made on first use.
    static const PROPERTY& DefaultProperty();

    // "PAGESIZE" for kind 0, "STANDARDSIZE" for 1, the size in its shortest decimal form for 2;
    // empty for any other kind.
    static platform::String ButtonSizeToText(int32_t kind, double size);
    // "PAGESIZE" and "STANDARDSIZE" (any case) give kinds 0 and 1 with size 0; any other text
    // kind 2 with its leading decimal number (0 when it has none or the number is not finite).
    static void ParseButtonSize(std::u16string_view text, int32_t& kind, double& size);

    // Default properties, Value 0, no owner, routing through an owner on, empty rectangles;
    // laid out as a horizontal bar.
    CNPScrollControl();

    void Destroy() override { delete this; }
    // "ScrollBorderStyle" gives the border style's value; 0 for any other name.
    int32_t GetStyleValue(std::u16string_view name) override;
    // The 20 common events, then "OnValueChanged" (parameter "value").
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // Without an owner those of the object; with one the bar's own flags and the owner's answer.
    bool IsEnabledInTree() override;
    bool IsImageEnabledInTree() override;
    bool IsInputEnabledInTree() override;
    // False first releases the mouse capture (through the owner when routed), then clears the flag.
    void SetEnabled(bool on) override;
    void SetEnabledInput(bool on) override;

    // "Enable", "EnableInput", the base's names and the scroll-bar names; each handled name
    // repaints (the owner when there is one) and answers true, also when its value was dropped
    // as out of range. False, without a repaint, for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names, then the bar's from the record (mode current) or the default record;
    // false (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;

    // Nothing: the bar ignores the hook's argument.
    void OnAttach(platform::Window* window) override;
    // Lays the parts out in the rectangle and draws arrows, track and (when the image is
    // enabled) the thumb; the zoom factors are not used. Nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // The press handling common to both orientations, after the orientation class stepped:
    // clamps Value, starts the auto-repeat for an arrow, takes the capture, then the base handler.
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    // Ends the repeat, the pressed part and a drag, releases the capture, repaints, then the
    // base handler; nothing unless input is enabled or this bar repeats.
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    // Nothing: the base bar ignores moves and fires no "OnMouseMove".
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    // The base heartbeat; then a repeat step when this bar is the one repeating.
    void OnHeartBeat() override;

    // ---- Layout and drawing steps; empty here, the orientation classes fill them.
    // Places the arrows and the track in the bar rectangle and sets arrow and thumb lengths.
    virtual void LayoutParts(const platform::Rect& bar);
    // Fills the track with ScrollBarColor.
    virtual void DrawTrack(platform::DeviceContext* dc, const platform::Rect& track);
    // Draws the first (which 0) or second (which 1) arrow button in its rectangle.
    virtual void DrawArrowButtons(platform::DeviceContext* dc, const platform::Rect& button, int32_t which);
    // Computes, stores and draws the thumb rectangle.
    virtual void DrawThumb(platform::DeviceContext* dc, const platform::Rect& bar);

    // ---- Values.
    // Copies the five fields into the record without checks, notification or repaint.
    void SetRangeAndPage(const RANGE& range);
    // Clamps the value into Min..trunc(Max); a changed value is stored, reported to the owner
    // (or fired as "OnValueChanged" without one), repainted and marked for the output bind.
    // Nothing for an unchanged value.
    void SetValueAndNotify(int32_t code, int32_t value);
    // "OnValueChanged" with Value as a number.
    void FireValueChanged();
    // Code 0 steps by -SmallChange, code 1 by +SmallChange (through SetValueAndNotify with that
    // code); any other code does nothing.
    void ScrollByCode(int32_t code);

    // Truncated toward zero and kept inside the 32-bit range; NaN gives 0.
    static int32_t SaturatingTrunc(double value);

    // One tick of the process-wide auto-repeat: from kRepeatDelay ms after the press on, presses
    // the repeating bar again at the stored point. Nothing while no bar repeats or earlier.
    static void OnRepeatTimer();
    // The bar that repeats now; null when none.
    static CNPScrollControl* GetRepeatingControl();

    // ---- State, for owners and tests.
    int32_t GetValue() const { return m_value; }
    // Owners write Value directly: no clamp, no notification.
    void SetValue(int32_t value) { m_value = value; }
    const PROPERTY& GetScrollProperty() const { return m_property; }
    PROPERTY& GetScrollProperty() { return m_property; }
    // The owner is not owned; null for a stand-alone bar.
    CNPScrollableObject* GetOwner() const { return m_owner; }
    void SetOwner(CNPScrollableObject* owner) { m_owner = owner; }
    void SetRouteThroughOwner(bool on) { m_routeThroughOwner = on ? 1 : 0; }
    bool GetRouteThroughOwner() const { return m_routeThroughOwner != 0; }
    const platform::Rect& GetTrackRect() const { return m_trackRect; }
    const platform::Rect& GetFirstArrowRect() const { return m_firstArrowRect; }
    const platform::Rect& GetSecondArrowRect() const { return m_secondArrowRect; }
    const platform::Rect& GetThumbRect() const { return m_thumbRect; }
    int32_t GetThumbLength() const { return m_thumbLength; }
    int32_t GetArrowLength() const { return m_arrowLength; }
    int32_t GetPressedPart() const { return m_pressedPart; }
    bool IsDragging() const { return m_dragging; }
    int32_t GetGrabOffset() const { return m_grabOffset; }

protected:
    // The orientation classes fix the axis the parts are laid out along.
    explicit CNPScrollControl(bool vertical);
    // Stops the repeat when this bar is the one repeating.
    ~CNPScrollControl() override;

    // Hands a changed value to the owner; the orientation classes call its horizontal or
    // vertical notification. Nothing here.
    virtual void NotifyOwner(int32_t code, float value);

    // ---- Shared by both orientations; a vertical bar works on the transposed rectangles.
    void LayoutAlong(const platform::Rect& bar);
    void FillTrack(platform::DeviceContext* dc, const platform::Rect& track);
    void DrawArrowButtonAlong(platform::DeviceContext* dc, const platform::Rect& button, int32_t which);
    void DrawThumbAlong(platform::DeviceContext* dc);
    // The orientation classes' press: hit test, one step, then the common press handling.
    void PressAt(uint32_t flags, int32_t x, int32_t y);
    // The orientation classes' move: drags the thumb while the left button is down.
    void DragTo(uint32_t flags, int32_t x, int32_t y);

    // The track's ends along the bar's axis.
    int32_t TrackStart() const { return m_vertical ? m_trackRect.top : m_trackRect.left; }
    int32_t TrackEnd() const { return m_vertical ? m_trackRect.bottom : m_trackRect.right; }
    // trunc(Max), kept inside the 32-bit range (NaN gives 0).
    int32_t TruncatedMax() const;
    // Below Min gives Min, above Max gives trunc(Max); so Max below Min pins every value to trunc(Max).
    int32_t ClampValue(int32_t value) const;
    // Pixels of track per unit of value; 0 for a range without extent (Max at or below Min).
    float ThumbRatio() const;
    // Releases the capture through the owner when routed, else on the bar.
    void ReleaseCaptureRouted();
    // Stops the process-wide repeat when this bar holds it.
    void StopRepeat();

    const bool m_vertical;
    PROPERTY m_property;
    int32_t m_dragPressX = 0;
    int32_t m_dragPressY = 0;
    int32_t m_grabOffset = 0;
    bool m_dragging = false;
    platform::Rect m_trackRect;
    platform::Rect m_firstArrowRect;
    platform::Rect m_secondArrowRect;
    platform::Rect m_thumbRect;
    int32_t m_value = 0;
    // Non-zero while this bar holds the process-wide repeat.
    uint32_t m_repeatTimer = 0;
    int32_t m_thumbLength = 0;
    int32_t m_arrowLength = 0;
    int32_t m_pressedPart = kPressedNone;
    int16_t m_wheelRemainder = 0;
    CNPScrollableObject* m_owner = nullptr;
    int32_t m_routeThroughOwner = 1;
};

class CNPHScrollControl : public CNPScrollControl {
public:
    CNPHScrollControl() : CNPScrollControl(false) {}

    // "HorizontalScrollBar".
    platform::String GetClassName() override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }
    // Left arrow, right arrow and the track between them.
    void LayoutParts(const platform::Rect& bar) override;
    void DrawTrack(platform::DeviceContext* dc, const platform::Rect& track) override;
    void DrawArrowButtons(platform::DeviceContext* dc, const platform::Rect& button, int32_t which) override;
    void DrawThumb(platform::DeviceContext* dc, const platform::Rect& bar) override;
    // Steps for a press on an arrow or the track, grabs the thumb; nothing unless input is enabled.
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    // Drags a grabbed thumb along x; never passed on to the base.
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;

protected:
    ~CNPHScrollControl() override = default;
    // The owner's OnHScroll.
    void NotifyOwner(int32_t code, float value) override;
};

class CNPVScrollControl : public CNPScrollControl {
public:
    CNPVScrollControl() : CNPScrollControl(true) {}

    // "VerticalScrollBar".
    platform::String GetClassName() override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }
    // Up arrow, down arrow and the track between them.
    void LayoutParts(const platform::Rect& bar) override;
    void DrawTrack(platform::DeviceContext* dc, const platform::Rect& track) override;
    void DrawArrowButtons(platform::DeviceContext* dc, const platform::Rect& button, int32_t which) override;
    void DrawThumb(platform::DeviceContext* dc, const platform::Rect& bar) override;
    // As the horizontal bar, along y.
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    // While enabled, a whole notch (120) up steps twice by -SmallChange, down twice by
    // +SmallChange; a smaller turn is kept for the next. Then the base handler.
    void OnMouseWheel(uint32_t flags, int16_t distance, int32_t x, int32_t y) override;

protected:
    ~CNPVScrollControl() override = default;
    // The owner's OnVScroll.
    void NotifyOwner(int32_t code, float value) override;
};
