// CNPScrollableObject: the base of every control whose content can outgrow its rectangle (list
// box, drop-down lists, side menu, grids, view control). It owns up to two scroll bars, places
// them along the bottom and right edges, draws them in its own colours, routes the mouse to them
// and answers "ControlScrollBar". What scrolls and by how much is the subclass's business.
// Not here: the bars themselves (scroll_control.h); it is never a registered class of its own.
#pragma once

#include <cstdint>
#include <string_view>

#include "controls/scroll_control.h"
#include "core/enum_value.h"
#include "objects/control.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"

class CNPScrollableObject : public CNPControl {
public:
    // The scroll-bar look, copied to the bars.
    struct PROPERTY {
        PROPERTY();

        CNThemeColor ScrollBarColor;     // "@ScrollBarColor"
        CNThemeColor ScrollButtonColor;  // "@ScrollButtonColor"
        CNThemeColor ScrollArrowColor;   // "@ScrollArrowColor"
        CNEnum ScrollBorderStyle;        // "3D" 0, "FLAT" 1; FLAT
        int32_t ScrollMaxWidth = 17;
        int32_t ScrollMinWidth = 12;
        int32_t ButtonSizeKind = CNPScrollControl::kButtonSizePage;
        double ButtonSize = 0.0;
    };

    // The process-wide default record that answers default-mode queries; made on first use.
    static const PROPERTY& DefaultProperty();

    // Default record, computed thicknesses, routing through the owner and uniform thickness on,
    // no bars, empty rectangles.
    CNPScrollableObject();

    // ---- New operations.
    // Called at the end of Draw; empty here.
    virtual void OnDrawn();
    // True when the point lies in the content rectangle or while either bar is marked pressed.
    virtual bool HitTestArea(const platform::Point& point);
    // Value changes of the owned bars: the scroll code and the bar's new value. Empty here.
    using CNPControl::OnHScroll;
    using CNPControl::OnVScroll;
    virtual void OnHScroll(int32_t code, float value);
    virtual void OnVScroll(int32_t code, float value);

    // ---- Overrides.
    // "ScrollBorderStyle" gives the border style's value; 0 for any other name.
    int32_t GetStyleValue(std::u16string_view name) override;
    // "ControlScrollBar"(direction, action); every other name goes to the object base. False
    // for "ControlScrollBar" with fewer than two arguments.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // "ControlScrollBar".
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // The base's names, then the scroll names; every handled name repaints and answers true,
    // other names false.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names, then the scroll names from the record (mode current) or the default
    // record; false (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    // Lays the bars out, draws each existing bar in this object's colours and style, then
    // OnDrawn. The subclass draws its content inside GetInnerRect. Nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // Mouse routing: a bar that holds the press (or, when none does, the bar under the point)
    // gets the event; elsewhere the object's own handling. Double clicks on a bar are ignored;
    // the wheel goes to the vertical bar whenever there is one.
    void OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseWheel(uint32_t flags, int16_t distance, int32_t x, int32_t y) override;
    // The base heartbeat; then a repeat step when one of the own bars is the one repeating.
    void OnHeartBeat() override;

    // ---- The bars.
    // True makes the bar when there is none (attached to this object's view, owned by this
    // object, not in the object tree) and gives it this object's button size; false deletes it.
    void ShowHScrollBar(bool show);
    void ShowVScrollBar(bool show);
    // The bar's SetEnabled; nothing without the bar.
    void EnableHScrollBar(bool on);
    void EnableVScrollBar(bool on);
    // The uniform thickness for the rectangle and zoom: a quarter of the smaller side within
    // ScrollMaxWidth and ScrollMinWidth times the smaller zoom factor.
    int32_t GetScrollBarWidth(const platform::Rect& rect, double zoomX, double zoomY);
    // Computes both thicknesses, the rectangles of the existing bars and the content rectangle.
    void LayoutScrollBars(const platform::Rect& rect, double zoomX, double zoomY);
    // The content rectangle of the last layout; empty before the first.
    platform::Rect GetInnerRect() const { return m_innerRect; }

    // Null while the bar does not exist.
    CNPHScrollControl* GetHScrollBar() const { return m_hScrollBar; }
    CNPVScrollControl* GetVScrollBar() const { return m_vScrollBar; }
    const platform::Rect& GetHScrollBarRect() const { return m_hScrollBarRect; }
    const platform::Rect& GetVScrollBarRect() const { return m_vScrollBarRect; }
    bool IsHScrollBarPressed() const { return m_hScrollBarPressed != 0; }
    bool IsVScrollBarPressed() const { return m_vScrollBarPressed != 0; }
    const PROPERTY& GetScrollableProperty() const { return m_scrollProperty; }

protected:
    // Deletes both bars.
    ~CNPScrollableObject() override;

    // The thickness of one bar: the fixed one when set, else computed; 0 without the bar.
    int32_t BarThickness(bool vertical, const platform::Rect& rect, double zoomX, double zoomY);
    // Copies the colours and the border style into the bar and draws it.
    void DrawBar(CNPScrollControl* bar, platform::DeviceContext* dc, const platform::Rect& rect, double zoomX,
                 double zoomY);
    // Which bar an event after the press concerns: the one marked pressed, else the one under
    // the point; null for neither.
    CNPScrollControl* RoutedBar(int32_t x, int32_t y);

    PROPERTY m_scrollProperty;
    int32_t m_fixedVThickness = -1;
    int32_t m_fixedHThickness = -1;
    int32_t m_routeThroughOwner = 1;
    int32_t m_uniformThickness = 1;
    int32_t m_hScrollBarPressed = 0;
    int32_t m_vScrollBarPressed = 0;
    CNPHScrollControl* m_hScrollBar = nullptr;  // owned: one reference
    CNPVScrollControl* m_vScrollBar = nullptr;  // owned: one reference
    platform::Rect m_innerRect;
    platform::Rect m_hScrollBarRect;
    platform::Rect m_vScrollBarRect;
};
