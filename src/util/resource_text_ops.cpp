// Embedded text resources as program text, and the main frame's loading of the four built-in
// INI texts. The texts are stored as UTF-8, so there is no code-page conversion.
#include "util/resource_text_ops.h"

#include <string>

#include "resources/embedded_resources.h"
#include "util/global.h"

namespace util {

bool ResourceTextOps::LoadTextResource(uint32_t id, std::u16string_view type, platform::String& text) {
    text.Empty();
    // Resource type names are ASCII words; anything else cannot name an embedded resource.
    std::string narrowType;
    for (const char16_t c : type) {
        if (c == 0 || c > 0x7F) return false;
        narrowType.push_back(static_cast<char>(c));
    }
    const resources::EmbeddedResource* resource = resources::FindResource(narrowType, id);
    if (resource == nullptr) return false;

    std::string_view bytes(reinterpret_cast<const char*>(resource->data.data()), resource->data.size());
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    text = platform::String::FromUtf8(bytes);
    text.Replace(u"\r\n", u"\n");
    return true;
}

bool LoadBuiltinTexts(CQGlobal& global) {
    bool all = true;
    all &= ResourceTextOps::LoadTextResource(kThemesTextId, ResourceTextOps::kTextFileType, global.m_builtinThemes);
    all &= ResourceTextOps::LoadTextResource(kDateTimeFormatsTextId, ResourceTextOps::kTextFileType,
                                             global.m_builtinDateTimeFormats);
    all &= ResourceTextOps::LoadTextResource(kNumberFormatsTextId, ResourceTextOps::kTextFileType,
                                             global.m_builtinNumberFormats);
    all &= ResourceTextOps::LoadTextResource(kBlinkFormatsTextId, ResourceTextOps::kTextFileType,
                                             global.m_builtinBlinkFormats);
    return all;
}

}  // namespace util
