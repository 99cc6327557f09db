// The "[map]" text form in which map values travel inside texts: the prefix, then the Base64
// text of the UTF-8 bytes of the map's literal. Not here: the literal itself (CNValue).
#include "project/project.h"

#include "util/global.h"

namespace {

constexpr std::u16string_view kMapPrefix = u"[map]";

}  // namespace

platform::String CNPProject::EncodeMapText(std::u16string_view text, bool withPrefix) {
    platform::String encoded = CQGlobal::EncodeBase64Text(text);
    if (!withPrefix) return encoded;
    return platform::String(kMapPrefix) + encoded;
}

platform::String CNPProject::DecodeMapText(std::u16string_view text, bool& isMap) {
    isMap = text.substr(0, kMapPrefix.size()) == kMapPrefix;
    return CQGlobal::DecodeBase64Text(isMap ? text.substr(kMapPrefix.size()) : text);
}
