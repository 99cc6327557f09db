// Text resources of CQGlobal: loading an embedded text by number and type, and the main frame's
// step that fills the instance's built-in theme, date-time, number and blink texts.
// Not here: the tables built from those texts, or the embedded icons and sounds.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

class CQGlobal;

namespace util {

class ResourceTextOps {
public:
    // The type of the built-in INI texts.
    static constexpr char16_t kTextFileType[] = u"TextFile";

    // The embedded resource of that number and type (type compared without regard to ASCII
    // case) as text: UTF-8 to UTF-16, a leading byte-order mark dropped, CR LF made LF.
    // False when there is no such resource; the text is then empty.
    static bool LoadTextResource(uint32_t id, std::u16string_view type, platform::String& text);

protected:
    ResourceTextOps() = default;
    ~ResourceTextOps() = default;
};

// The built-in texts' resource numbers, of type "TextFile".
inline constexpr uint32_t kThemesTextId = 216;
inline constexpr uint32_t kDateTimeFormatsTextId = 218;
inline constexpr uint32_t kNumberFormatsTextId = 215;
inline constexpr uint32_t kBlinkFormatsTextId = 226;

// Loads the themes, date-time, number and blink texts, in that order, into the instance's
// built-in text members. A missing resource leaves its member empty; true when all four loaded.
bool LoadBuiltinTexts(CQGlobal& global);

}  // namespace util
