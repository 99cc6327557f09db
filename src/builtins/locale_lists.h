// The list of the locales the system knows (CNLocale::LOCALEINFOS with its all-locales and
// neutral-locales companions), and the built-ins that list locales and time zones:
// "GetUserDefaultLocaleName", "GetSupportedTimeZone", "GetTimeZoneInfo" and the three
// "GetSupportedLocale..." lists. Not here: locale data itself (platform/locale_data.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/vector.h"
#include "builtins/builtin_dispatch.h"
#include "platform/string.h"

class CNLocale {
public:
    // One locale; a field the system cannot give stays empty (0 for the id).
    struct LOCALEINFO {
        platform::String m_name;         // "en-US", or "ja" for a neutral locale
        platform::String m_displayName;  // the language's name in the user's language
        platform::String m_country;      // the country's or region's name in the user's language
        uint32_t m_localeId = 0;         // the Windows locale id
    };

    // The owning list; lookups by name compare exactly, with case.
    class LOCALEINFOS : public CVector<LOCALEINFO> {
    public:
        const char16_t* GetName(int index) const override;

        // Fills the three lists once, in the order the locale source enumerates them; later
        // calls do nothing. Thread-safe. The lists stay empty when the source knows no locale.
        static void Init();
    };

    // The lists, filled on first use (Init). Never changed afterwards.
    static const LOCALEINFOS& GetLocaleList();
    static const std::vector<const LOCALEINFO*>& GetAllLocales();
    // The records whose name contains no "-".
    static const std::vector<const LOCALEINFO*>& GetNeutralLocales();

    // The locale id Windows gives for a name without a fixed id.
    static constexpr uint32_t kCustomUnspecifiedLocaleId = 0x1000;
};

namespace builtins {

// The family's entries for the dispatcher; never empty.
std::span<const CommonFunctionEntry> GetLocaleListFunctions();

// The Windows form of a locale name the locale source lists ("zh-Hans-CN" gives "zh-CN");
// empty for a name no Windows locale has (extensions such as "-u-va-posix").
platform::String ToWindowsLocaleName(const platform::String& sourceName);

}  // namespace builtins
