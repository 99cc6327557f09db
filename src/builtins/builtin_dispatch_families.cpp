// The function families the dispatcher installs: one line per family's getter.
// A family that is not listed here is not reachable by name.
#include "builtins/builtin_dispatch_families.h"

#include "builtins/colour_time_builtins.h"
#include "builtins/conversion_builtins.h"
#include "builtins/file_builtins.h"
#include "builtins/http_builtins.h"
#include "builtins/locale_builtins.h"
#include "builtins/locale_lists.h"
#include "builtins/math_builtins.h"
#include "builtins/number_text_builtins.h"
#include "builtins/shell_builtins.h"
#include "builtins/string_builtins.h"
#include "builtins/string_format.h"
#include "builtins/system_builtins.h"
#include "builtins/value_builtins.h"

namespace builtins::detail {

std::vector<std::span<const CommonFunctionEntry>> GetCommonFamilies() {
    return {
        GetNumberTextFunctions(), GetStringFormatFunctions(), GetColourTimeFunctions(), GetStringFunctions(),
        GetValueFunctions(),      GetConversionFunctions(),   GetLocaleFunctions(),     GetLocaleListFunctions(),
        GetSystemFunctions(),     GetFileFunctions(),         GetHttpFunctions(),       GetShellFunctions(),
    };
}

std::vector<std::span<const MathFunctionEntry>> GetMathFamilies() {
    return {
        GetMathFunctions(),
    };
}

}  // namespace builtins::detail
