// CNPCheckBox, class id "CheckBox": a caption beside a small mark box; each completed click
// inverts "SwitchValue", shown as a tick or a cross in the box. Press, release and leave feed
// the shared switch rules as the command button does. The drawing lives in check_box_draw.cpp.
// Not here: the radio button's round box and group (radio_button.h), or the class registry rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/rect_hook_need.h"
#include "objects/border.h"
#include "objects/control.h"
#include "objects/property_types.h"
#include "objects/style_fields.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/string.h"

class CNPCheckBox : public CNPControl {
public:
    // "MarkStyle"; the dot has no choice of its own: it is the radio button's.
    static constexpr int32_t kMarkTick = 0;
    static constexpr int32_t kMarkCross = 1;
    static constexpr int32_t kMarkDot = 2;
    // "TextAlign": the side the box sits on.
    static constexpr int32_t kAlignLeft = 0;
    static constexpr int32_t kAlignRight = 1;

    // The mark box's fill.
    struct FILL {
        int32_t fill = 1;
        CNThemeColor fillColor;
        objects::FillStyleValue fillStyle;
    };

    // The saved properties and the switch state; the constructor sets the defaults and links the
    // theme colours.
    struct PROPERTY {
        PROPERTY();

        CNPSwitchControl::SWITCHSTATE switchState;
        platform::String text{u"Label"};
        CNThemeColor textColor;
        CNFont textFont;
        int32_t textLineSpace = 0;
        CNBorder border;
        FILL fill;
        int32_t roundBox = 0;  // no property
        int32_t markSize = 15;
        CNThemeColor markColor;
        int32_t markStyle = kMarkTick;
        int32_t textAlign = kAlignLeft;
    };

    static constexpr int32_t kEventCount = 21;
    static constexpr size_t kOwnPropertyCount = 19;
    static constexpr size_t kPropertyCount = 59;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default record that default-mode reads answer from; made on first use.
    static const PROPERTY& DefaultProperty();

    // The default record (checked, alternating) and the space-key flag cleared.
    CNPCheckBox();

    void Destroy() override { delete this; }
    // "CheckBox".
    platform::String GetClassName() override;
    // The mark box's border style value for "BorderStyle"; 0 for any other name.
    int32_t GetStyleValue(std::u16string_view name) override;
    // The 20 common events, then "OnSwitchChanged" (parameter "value").
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // The base's names first; then the class's own (hidden "SwitchValue2" and "SwitchType"
    // included); each taken name ends with a repaint and answers true. False for other names.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first; then the class's own from the record (current mode) or the
    // default record. False (value untouched) for a name nobody serves.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

    // Box, mark and caption; nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // Each feeds press, release or leave into the switch and repaints when it asks; then the
    // base handler. The space key presses once until its release or the loss of focus.
    void OnFocusOut() override;
    void OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;

    // The mark box in the drawing rectangle at the zoom, on the side "TextAlign" gives.
    platform::Rect GetMarkBoxRect(const platform::Rect& rect, double scaleX, double scaleY) const;

    const PROPERTY& GetCheckBoxProperty() const { return m_property; }
    bool IsSpaceKeyHeld() const { return m_spaceKey != 0; }

protected:
    ~CNPCheckBox() override = default;

    // Runs one input through the switch rules; whether the control must be repainted.
    bool SendSwitchInput(CNPSwitchControl::SwitchInput input);
    // The caption beside the box.
    void DrawCaption(platform::DeviceContext& dc, const platform::Rect& rect, const platform::Rect& box, double scaleX,
                     double scaleY);

    PROPERTY m_property;
    int32_t m_spaceKey = 0;
};
