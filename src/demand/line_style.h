// LINESTYLE: the look of one line of the demand trend (visible, colour, dash style, draw type,
// width), and its five fields by their property names. Not here: which prefix a record puts
// before them (the master's four lines, an alarm's and a past cache's own).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "objects/theme_color.h"

namespace demand {

inline constexpr std::u16string_view kLineStyleChoices = u"SOLID,DASH,DOT,DASHDOT,DASHDOTDOT";
inline constexpr std::u16string_view kLineDrawTypeChoices = u"SLANTED,HORIZONTAL,BOTH";

struct LINESTYLE {
    enum Style : int32_t { kSolid, kDash, kDot, kDashDot, kDashDotDot };
    enum DrawType : int32_t { kSlanted, kHorizontal, kBoth };

    int32_t visible = 1;
    CNThemeColor color{0x00FFFFFFu};
    int32_t style = kSolid;
    int32_t drawType = kSlanted;
    int32_t size = 1;

    friend bool operator==(const LINESTYLE&, const LINESTYLE&) = default;
};

// The field named by what follows "Line" ("Visible", "Color", "Style", "DrawType", "Size") when
// name is exactly prefix + "Line" + one of those; false for any other name.
bool SetLineProperty(LINESTYLE& line, std::u16string_view prefix, std::u16string_view name, const CNValue& value);
bool GetLineProperty(const LINESTYLE& line, std::u16string_view prefix, std::u16string_view name, CNValue& value);

}  // namespace demand
