// The border and fill that panel-like controls (the 3D frame, the web browser) share: their ten
// property rows and setting and reading them by name. Each control keeps its own defaults.
// Not here: drawing them (control_drawing.h) or the controls' other properties.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/object.h"
#include "core/value.h"
#include "objects/border.h"
#include "objects/property_types.h"
#include "objects/style_fields.h"
#include "objects/theme_color.h"

class CNPObject;

namespace controls {

// The background: on/off, colour, solid or hatched (the hatch index after "SOLID").
struct PanelFill {
    int32_t fill = 1;
    CNThemeColor fillColor;
    objects::FillStyleValue fillStyle;
};

struct PanelStyle {
    CNBorder border;
    PanelFill fill;
};

// "Border", "BorderColor", "BorderWidth", "BorderLine", "BorderStyle", "Border3DLight",
// "Border3DShadow", "Fill", "FillColor", "FillStyle", in the order of a class's table.
inline constexpr std::array<CNObject::PROPERTYINFO, 10> kPanelStyleRows{{
    {u"Border", u"Border", objects::PropType::kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", objects::PropType::kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", objects::PropType::kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", objects::PropType::kEnum, objects::StyleChoices::kLineStyle, 1, 1, 0},
    {u"Border", u"BorderStyle", objects::PropType::kBorderStyle, u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2",
     1, 1, 0},
    {u"Border", u"Border3DLight", objects::PropType::kColor, nullptr, 1, 1, 0},
    {u"Border", u"Border3DShadow", objects::PropType::kColor, nullptr, 1, 1, 0},
    {u"Fill", u"Fill", objects::PropType::kBool, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", objects::PropType::kColor, nullptr, 1, 1, objects::PropAttr::kAllowEmpty},
    {u"Fill", u"FillStyle", objects::PropType::kEnum, objects::StyleChoices::kMeterFillStyle, 1, 1, 0},
}};

// Sets one of the ten by name (choice positions through the owner's table); false, nothing
// changed, for any other name.
bool SetPanelStyleProperty(CNPObject& owner, PanelStyle& style, std::u16string_view name, const CNValue& value);
// Reads one of the ten by name in its text form; false, value untouched, for any other name.
bool GetPanelStyleProperty(CNPObject& owner, const PanelStyle& style, std::u16string_view name, CNValue& value);
// The code of the border style for its name; 0 for any other name.
int32_t GetPanelStyleValue(const PanelStyle& style, std::u16string_view name);

}  // namespace controls
