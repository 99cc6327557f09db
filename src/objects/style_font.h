// CNFont: the font record of every font property ("TextFont" and its kin): the logical font
// that the property saves and sets, and the average character width measured for it.
// Not here: choosing a real face or drawing (the device context's), nor the font text form
// (CQGlobal::ParseFontSpec and FormatFontSpec).
#pragma once

#include <cstdint>

#include "platform/font_record.h"
#include "platform/string.h"

class CNFont {
public:
    static constexpr int32_t kDefaultHeight = -12;
    static constexpr const char16_t* kDefaultFaceName = u"Meiryo UI";
    static constexpr int32_t kWidthNotMeasured = -1;

    // The default font: height -12, weight 400, character set 1, pitch and family 2, face
    // "Meiryo UI", everything else 0; the width not yet measured.
    CNFont();

    // Replaces the description; the width is measured again on next use.
    void SetLogFont(const platform::FontRecord& font);
    // The nine fields as CQGlobal::FormatFontSpec writes them; never empty.
    platform::String GetText() const;

    friend bool operator==(const CNFont&, const CNFont&) = default;

    platform::FontRecord logFont;
    int32_t averageWidth = kWidthNotMeasured;  // pixels at 100 percent; -1 until measured
};
