// CNPToggleButton, class id "ToggleButton": a command button that stays in or out. On its own a
// completed click inverts "SwitchValue"; in a group (CNPToggleGroup) a click only switches it
// on and the group switches the others off. Face, caption, image and input are the command
// button's. Not here: the group link itself (toggle_group.h) or the class registry rows (core).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/command_button.h"
#include "controls/rect_hook_need.h"
#include "controls/toggle_group.h"

namespace controls {

// Binds the class ids "ToggleButton", "CheckBox" and "RadioButton" to their classes; false
// when any binding is refused (core::BindObjectClass's answer), the others still bound.
bool BindToggleClasses();

}  // namespace controls

class CNPToggleButton : public CNPCommandButton {
public:
    static constexpr int32_t kEventCount = 22;
    static constexpr size_t kOwnPropertyCount = 38;
    static constexpr size_t kPropertyCount = 78;
    // The class table: the button's rows with the group rows added and the lamp rows left out.
    static const std::array<PROPERTYINFO, kPropertyCount>& PropertyTable();

    // The class-wide default record: the button's with "Text" "Toggle Button" and "PushType"
    // "VALUE"; made on first use.
    static const PROPERTY& DefaultToggleProperty();

    // The button with "Text" "Toggle Button", "PushType" VALUE, the latching kind until the
    // first drawing, and an empty group link.
    CNPToggleButton();

    void Destroy() override { delete this; }
    // "ToggleButton".
    platform::String GetClassName() override;
    // "Text", "TextColorOn", "FillColorOn" and "PushType" from the toggle's default record; any
    // other name as GetPropertyByName in default mode. False for a name nobody serves.
    bool GetDefaultProperty(std::u16string_view name, CNValue& value) override;
    // The button's 21 events, then "OnGroupValueChanged" (parameter "value").
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // The button's names first; then "GroupObject", "GroupValue" (applied to the group when
    // this button leads it) and "GroupThisValue", each with a repaint. False for other names.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The button's names first (in default mode the four names of GetDefaultProperty from the
    // toggle's record); then the group names and the hidden "GroupProperty". False (value
    // untouched) for a name nobody serves.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

    // Outside design mode resolves the group; then the button's hook.
    void OnBeforeInitialize() override;
    // The switch kind by the group (latching when led, else alternating), the pressed state and
    // pushed look, then DrawButton; nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // The group step when the value turned on.
    void OnSwitchValueSet(int32_t value) override;

    const CNPToggleGroup& GetToggleGroup() const { return m_group; }
    int32_t GetSwitchKind() const { return m_property.switchState.type; }

protected:
    ~CNPToggleButton() override = default;

private:
    CNPToggleGroup m_group{this};
};
