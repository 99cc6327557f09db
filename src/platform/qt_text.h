// Text between our UTF-16 strings and Qt's, for the platform folder's own sources only: no
// header that another folder includes may include this one (it brings Qt in).
#pragma once

#include <QString>

#include <string_view>

#include "platform/string.h"

namespace platform::detail {

inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline String FromQString(const QString& text) {
    return String(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

}  // namespace platform::detail
