// The option list of a format reference.
#include "util/format_reference.h"

namespace util {

bool JoinReferenceOptions(std::u16string_view afterOpeningBracket, platform::String& out) {
    out = platform::String(afterOpeningBracket);
    out.TrimRight(u" ");
    if (!out.EndsWith(u">")) return false;
    out.Delete(out.GetLength() - 1);
    out.Replace(u"><", u";");
    return true;
}

}  // namespace util
