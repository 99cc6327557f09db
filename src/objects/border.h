// CNBorder: the border record that the property records of many controls embed: on/off,
// colour, line style and width, the border style choice, and the two 3D edge colours.
// Not here: drawing a border (the drawing helpers of the controls).
#pragma once

#include <cstdint>
#include <span>

#include "core/enum_value.h"
#include "objects/style_fields.h"
#include "objects/theme_color.h"

class CNBorder {
public:
    static constexpr uint32_t kDefault3DLight = 0xFFFFFF;
    static constexpr uint32_t kDefault3DShadow = 0x99A8AC;

    // The border styles, {text, value} in order, ended by an entry without text.
    static const CNEnum::CHOICE kBorderStyleChoices[9];

    // Border on, colour 0 without link, line 0 ("SOLID"), width 1, style value 0 with empty text
    // and no theme link, 3D light 0xFFFFFF and shadow 0x99A8AC without link.
    CNBorder();

    // The fields in order with the properties that carry them.
    static std::span<const objects::StyleField<CNBorder>> Fields();

    int32_t border = 1;
    CNThemeColor borderColor{0u};
    int32_t borderLine = 0;  // index into objects::StyleChoices::kLineStyle
    int32_t borderWidth = 1;
    CNEnum borderStyle;
    CNThemeColor border3DLight{kDefault3DLight};
    CNThemeColor border3DShadow{kDefault3DShadow};
};
