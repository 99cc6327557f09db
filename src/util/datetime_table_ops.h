// The table of named date-time formats that a project's root owns: loading the built-in and
// project format texts, records built from locales, resolving references ("@ISO",
// "@DATETIME.D", "@[%H:%M]<TZ=UTC>", "@ja-JP") with their per-locale cache, and the by-name
// writing, reading and daylight operations. Not here: the record itself (datetime_format_ops.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/file_time.h"
#include "platform/string.h"
#include "util/datetime_format_ops.h"
#include "util/locale_ops.h"

namespace util {

class DateTimeTableOps {
public:
    // The named date-time formats of a project and every reference resolved so far, per locale
    // name. No lock: user-interface thread only.
    class DATETIMEFORMATTABLE {
    public:
        using DATETIMEFORMAT = DateTimeFormatOps::DATETIMEFORMAT;

        // Built records are no longer stored once the table holds this many.
        static constexpr size_t kCacheLimit = 500;

        // Empty until the first load. Without a provider the user's default locale is followed.
        explicit DATETIMEFORMATTABLE(LocaleOps::LOCALE* firstProvider = nullptr) : m_firstProvider(firstProvider) {}
        DATETIMEFORMATTABLE(const DATETIMEFORMATTABLE&) = delete;
        DATETIMEFORMATTABLE& operator=(const DATETIMEFORMATTABLE&) = delete;

        // The provider asked for the date-time locale (the root); null: the user's default.
        void SetLocaleProvider(LocaleOps::LOCALE* provider) { m_firstProvider = provider; }
        // A provider used in place of the first while set; null removes it.
        void SetSecondLocaleProvider(LocaleOps::LOCALE* provider) { m_secondProvider = provider; }
        // The second provider when set, else the first, else the user's default; never null.
        LocaleOps::LOCALE* GetLocaleProvider();
        // The current locale name (kind kDateTimeFormats) of GetLocaleProvider(); never fails.
        platform::String GetCurrentLocaleName() {
            return GetLocaleProvider()->GetLocaleName(LocaleOps::LOCALE::kDateTimeFormats);
        }

        // Deletes every record, then parses the instance's built-in date-time format text (as it
        // is now) followed by the project's text for the current locale (as it is now). The text
        // is parsed when the table is next used, so a load that another load follows first costs
        // nothing. Records handed out before are invalid afterwards. A text without entries
        // leaves the table and its text empty.
        void LoadDateTimeFormats(std::u16string_view projectText);

        // The record of a reference (empty means "@DATETIME"), owned by the table and valid
        // until the next load or clear; null when the reference names no format.
        DATETIMEFORMAT* GetDateTimeFormat(std::u16string_view reference);
        // Writes the UTC time with the resolved record in the zone (empty: the record's). False,
        // out untouched, when the reference names no format or the record cannot write it.
        bool FormatDateTimeByName(std::u16string_view reference, platform::FileTime utc, platform::String& out,
                                  std::u16string_view zoneName = {});
        // Nothing when the reference names no format, else the record's IsDaylightTime.
        std::optional<bool> IsDaylightTimeByName(std::u16string_view reference, platform::FileTime utc,
                                                 std::u16string_view zoneName = {});
        // Reads a text written with the resolved record into a UTC time. False, utc untouched,
        // when the reference names no format or the text does not read.
        bool ParseDateTimeByName(std::u16string_view reference, std::u16string_view text, uint64_t& utc,
                                 std::u16string_view zoneName = {});

        // Parses a format text into records stored under section + localeName; keys that are
        // no keys are ignored. False, nothing changed, when the text has no key line.
        bool ParseDateTimeFormatText(std::u16string_view text, const platform::String& localeName);
        // "All" copies the record its value resolves to (nothing when none) and is true either
        // way; any other key goes to the record's SetValue, whose result is returned.
        bool ApplyDateTimeFormatValue(DATETIMEFORMAT& record, std::u16string_view key, const platform::String& value);
        // A new record from a locale: "@LOCALE" (the current locale, LocaleBound 1) or "@" and
        // a locale name ("@ja-JP"); the caller owns it. Null for any other text, or when the
        // locale has no short date or duration pattern.
        std::unique_ptr<DATETIMEFORMAT> CreateDateTimeFormatFromLocale(std::u16string_view reference);
        // The record stored under a key (reference + locale name, "@ISOen-US"); null when none.
        DATETIMEFORMAT* FindDateTimeFormat(std::u16string_view key);
        // Deletes every record (also those handed out past the cache limit) and empties the
        // loaded records and the parsed locales; the text stays.
        void ClearDateTimeFormats();

        // The effective text of the last successful load; empty before it.
        const platform::String& GetText() {
            ReadPendingText();
            return m_text;
        }
        // Whether the text has been parsed for a locale name; false for all before the first load.
        bool IsLocaleParsed(std::u16string_view localeName) {
            ReadPendingText();
            return m_parsedLocales.contains(localeName);
        }
        // The records as the last load left them, by key; not owning. Empty before it.
        const std::map<platform::String, DATETIMEFORMAT*>& GetLoadedFormats() {
            ReadPendingText();
            return m_loaded;
        }
        // How many records are stored; 0 before the first load.
        size_t GetCount() {
            ReadPendingText();
            return m_records.size();
        }

    private:
        // Orders keys as texts; a reference and a locale name compare as their joined text, so a
        // cache hit builds no key.
        struct JoinedKey {
            std::u16string_view reference;
            std::u16string_view locale;
        };
        struct KeyLess {
            using is_transparent = void;
            bool operator()(std::u16string_view a, std::u16string_view b) const { return a < b; }
            bool operator()(std::u16string_view a, const JoinedKey& b) const { return Compare(a, b) < 0; }
            bool operator()(const JoinedKey& a, std::u16string_view b) const { return Compare(b, a) > 0; }
            static int Compare(std::u16string_view text, const JoinedKey& key);
        };
        // A resolution: a stored record, or one built past the cache limit.
        struct Resolved {
            DATETIMEFORMAT* record = nullptr;
            std::unique_ptr<DATETIMEFORMAT> unstored;
        };

        Resolved Resolve(std::u16string_view reference);
        std::unique_ptr<DATETIMEFORMAT> Build(std::u16string_view reference, const platform::String& locale);
        DATETIMEFORMAT* FindJoined(std::u16string_view reference, std::u16string_view locale);
        // GetDateTimeFormat, keeping a record built past the limit until the next load.
        DATETIMEFORMAT* Keep(Resolved resolved);
        // The text the last load left to parse, parsed now (nothing when there is none).
        void ReadPendingText() {
            if (m_pending) ReadText();
        }
        void ReadText();
        void ClearRecords();

        std::map<platform::String, std::unique_ptr<DATETIMEFORMAT>, KeyLess> m_records;
        LocaleOps::LOCALE* m_firstProvider = nullptr;
        LocaleOps::LOCALE* m_secondProvider = nullptr;
        std::set<platform::String, KeyLess> m_parsedLocales;
        platform::String m_text;
        platform::String m_pendingText;    // built-in and project text of a load not parsed yet
        platform::String m_pendingLocale;  // the current locale of that load
        bool m_pending = false;
        std::map<platform::String, DATETIMEFORMAT*> m_loaded;
        // Records handed out by GetDateTimeFormat without being stored; freed at the next clear.
        std::vector<std::unique_ptr<DATETIMEFORMAT>> m_unstored;
        LocaleOps::LOCALE m_defaultProvider;  // used while no provider is set
    };

    // The base name of a reference, and the fields it selects after its "." into partSpec:
    // "@DATETIME.D<TZ=x>" gives "@DATETIME" and "D"; "@[...]" is returned whole. Empty for an empty reference.
    static platform::String SplitFormatReference(std::u16string_view reference, platform::String& partSpec);

protected:
    DateTimeTableOps() = default;
    ~DateTimeTableOps() = default;
};

}  // namespace util
