// CNPRadioButton, class id "RadioButton": the check box with a round box and a dot, latching on
// a click, and the group link of the toggle button, so that of a group exactly the member whose
// "GroupThisValue" equals the leader's "GroupValue" is on.
// Not here: the group link itself (toggle_group.h) or the box drawing (check_box_draw.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/check_box.h"
#include "controls/rect_hook_need.h"
#include "controls/toggle_group.h"

class CNPRadioButton : public CNPCheckBox {
public:
    static constexpr int32_t kEventCount = 22;
    // The class table: the check box's rows with the group rows added and the 3D edge colours
    // and the mark style left out.
    static const std::array<PROPERTYINFO, kPropertyCount>& PropertyTable();

    // The check box's default record with the latching kind, the round box, the dot and
    // "BorderStyle" "@BorderStyle4"; made on first use.
    static const PROPERTY& DefaultRadioProperty();

    // The check box, then kind, round box, mark style and border style from the radio's default
    // record (so a new radio button starts on, as the check box does), and an empty group link.
    CNPRadioButton();

    void Destroy() override { delete this; }
    // "RadioButton".
    platform::String GetClassName() override;
    // "BorderStyle" from the radio's default record; any other name as GetPropertyByName in
    // default mode. False for a name nobody serves.
    bool GetDefaultProperty(std::u16string_view name, CNValue& value) override;
    // The check box's 21 events, then "OnGroupValueChanged" (parameter "value").
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // The check box's names first; then "GroupObject", "GroupValue" (applied to the group when
    // this button leads it) and "GroupThisValue", each with a repaint. False for other names.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The check box's names first (in default mode "BorderStyle" from the radio's record); then
    // the group names and the hidden "GroupProperty". False (value untouched) for other names.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

    // The base's hook; then, outside design mode, resolves the group.
    void OnBeforeInitialize() override;
    // The group step when the value turned on.
    void OnSwitchValueSet(int32_t value) override;

    const CNPToggleGroup& GetToggleGroup() const { return m_group; }

protected:
    ~CNPRadioButton() override = default;

private:
    CNPToggleGroup m_group{this};
};
