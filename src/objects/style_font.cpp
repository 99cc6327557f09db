// CNFont: the default font description and its text form.
#include "objects/style_font.h"

#include "util/color_ops.h"

CNFont::CNFont() {
    logFont.height = kDefaultHeight;
    logFont.weight = platform::FontRecord::kWeightNormal;
    logFont.charSet = platform::FontRecord::kDefaultCharSet;
    logFont.pitchAndFamily = platform::FontRecord::kVariablePitch;
    logFont.faceName = kDefaultFaceName;
}

void CNFont::SetLogFont(const platform::FontRecord& font) {
    logFont = font;
    averageWidth = kWidthNotMeasured;
}

platform::String CNFont::GetText() const { return util::ColorOps::FormatFontSpec(logFont); }
