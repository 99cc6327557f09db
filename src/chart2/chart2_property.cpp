// The property block's defaults and the palette text. Not here: the object properties by name.
#include "chart2/chart2_property.h"

#include "util/global.h"

namespace chart2 {

PROPERTY::PROPERTY() {
    defaultAxisX.title.text = u"AxisX";
    defaultAxisX.defaultMax = 100.0;
    defaultAxisX.defaultMin = 0.0;
    defaultAxisX.line = 0;
    defaultAxisY.title.text = u"AxisY";
    defaultAxisY.defaultMax = 100.0;
    defaultAxisY.defaultMin = 0.0;
    defaultAxisY.line = 0;
    tooltip.tooltipTextFont.logFont.height = -12;
    SetPaletteText(palette, platform::String(kDefaultPaletteText));
    legend.palette = &palette;
    datas.palette = &palette;
}

void SetPaletteText(Palette& palette, const platform::String& text) {
    palette.colors.clear();
    std::u16string commas(text.view());
    for (char16_t& c : commas)
        if (c == u'\n') c = u',';
    std::vector<platform::String> pieces;
    CQGlobal::SplitString(std::u16string_view(commas), u",", pieces, {.trim = true});
    // "@name" follows the theme; anything else is "#RRGGBB" or no colour.
    for (const platform::String& piece : pieces) palette.colors.emplace_back(piece);
    palette.text = text;
}

}  // namespace chart2
