// Visual themes and languages of CQGlobal: INI sections of "@" values, the shared entries that
// "@" names resolve to, and the small holders that objects keep and read while they draw.
// Selecting a theme or language rewrites the holders in place. The state belongs to the CQGlobal
// instance and is guarded by its lock. Not here: the colour values of properties that hold them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/string.h"
#include "util/ini_file.h"

class CQGlobal;

namespace util {

class ThemeOps {
public:
    // The name and current text of a shared entry; what a text holder reads.
    struct ValueEntry {
        platform::String name;
        platform::String text;
    };

    // Text holder of a theme or language entry: always the entry's current text.
    class THEMESTRING {
    public:
        explicit THEMESTRING(const ValueEntry& entry) : m_entry(&entry) {}
        const platform::String& GetText() const { return m_entry->text; }
        const platform::String& GetName() const { return m_entry->name; }

    private:
        const ValueEntry* m_entry;
    };

    // Colour holder of a theme entry: 0x00BBGGRR, -1 for none; "#Sys." names give system colours.
    class THEMECOLOR {
    public:
        explicit THEMECOLOR(const ValueEntry& entry) : m_entry(&entry) { Update(entry.text); }
        // Re-reads the colour; -1 for an empty text or an unknown "#Sys." name.
        void Update(const platform::String& text);
        uint32_t GetColor() const { return m_color; }
        const platform::String& GetName() const { return m_entry->name; }

    private:
        const ValueEntry* m_entry;
        uint32_t m_color = 0xFFFFFFFF;
    };

    // Truth holder of a theme entry, read as StringToBool reads a text.
    class THEMEBOOL {
    public:
        explicit THEMEBOOL(const ValueEntry& entry) : m_entry(&entry) { Update(entry.text); }
        // Re-reads the value; 0 for an empty text.
        void Update(const platform::String& text);
        int32_t GetValue() const { return m_value; }
        const platform::String& GetName() const { return m_entry->name; }

    private:
        const ValueEntry* m_entry;
        int32_t m_value = 0;
    };

    // One value of a theme, or a shared entry (only shared entries get holders).
    struct THEMEVALUE : ValueEntry {
        std::unique_ptr<THEMESTRING> stringHolder;
        std::unique_ptr<THEMECOLOR> colorHolder;
        std::unique_ptr<THEMEBOOL> boolHolder;
    };

    struct LANGUAGEVALUE : ValueEntry {
        int32_t unset = 1;  // not yet given a text by the selection running now
        std::unique_ptr<THEMESTRING> stringHolder;
    };

    // A theme: its "@" values by name (case-sensitive) and the text of its "Comment" key.
    struct THEME {
        std::map<platform::String, std::unique_ptr<THEMEVALUE>> values;
        platform::String displayName;
    };

    struct LANGUAGE {
        std::map<platform::String, std::unique_ptr<LANGUAGEVALUE>> values;
        platform::String displayName;
    };

    using THEMETABLE = std::map<platform::String, std::unique_ptr<THEME>>;
    using LANGUAGETABLE = std::map<platform::String, std::unique_ptr<LANGUAGE>>;

    // Fills a theme table from the key lines of a theme text.
    class SETTHEMEVALUE : public CNIniFile::ConectionPoint {
    public:
        explicit SETTHEMEVALUE(THEMETABLE* table) : m_table(table) {}
        // "Comment", "All" (copies a theme already in the table) and "@" keys; others ignored.
        void OnValue(const platform::String& section, const platform::String& key,
                     const platform::String& value) override;

    private:
        THEMETABLE* m_table;
    };

    // As SETTHEMEVALUE; the section "default" (any case) fills the default language instead.
    class SETLANGUAGEVALUE : public CNIniFile::ConectionPoint {
    public:
        SETLANGUAGEVALUE(LANGUAGETABLE* table, std::unique_ptr<LANGUAGE>* defaultLanguage)
            : m_table(table), m_default(defaultLanguage) {}
        void OnValue(const platform::String& section, const platform::String& key,
                     const platform::String& value) override;

    private:
        LANGUAGETABLE* m_table;
        std::unique_ptr<LANGUAGE>* m_default;
    };

    // ---- Themes. Every operation takes the instance's lock.

    // Rebuilds the theme table from the built-in theme text and, when not empty, a line feed and
    // the extra text, then selects the named theme. Does nothing while m_themeLockFlag is set.
    // The same text and name as the last load, with its theme still current, build the same
    // table: only the theme's values are written into the shared entries again.
    void LoadThemes(const platform::String& extraText, const platform::String& themeName);
    // Applies the theme of that exact name to the shared entries; nothing for an empty name, a
    // name not loaded or the current theme.
    void SelectTheme(const platform::String& name);
    // The shared holder of an "@" name, made on first request and the same ever after; null for
    // a name that does not begin with "@".
    THEMECOLOR* GetThemeColor(const platform::String& name);
    THEMESTRING* GetThemeString(const platform::String& name);
    THEMEBOOL* GetThemeBool(const platform::String& name);
    // The name of the last selection that applied a theme; empty before any.
    void GetThemeName(platform::String& name);
    // Copies of the section names of the last load and their display names; empty before any.
    void GetThemeNames(std::vector<platform::String>& names);
    void GetThemeDisplayNames(std::vector<platform::String>& names);
    // Appends the value names of the current theme in name order; nothing without one.
    void GetThemeValueNames(std::vector<platform::String>& names);

    // ---- Languages: the same, with a "default" language that fills what the selected one lacks.

    // Rebuilds from the built-in language text and the extra text, then selects the language.
    // Does nothing while m_languageLockFlag is set.
    void LoadLanguages(const platform::String& extraText, const platform::String& languageName);
    // The language of that exact name, else the default language (which may be none); nothing
    // for an empty name or the current language.
    void SelectLanguage(const platform::String& name);
    // As GetThemeString; null for a name that does not begin with "@".
    THEMESTRING* GetLanguageString(const platform::String& name);
    void GetLanguageName(platform::String& name);
    void GetLanguageNames(std::vector<platform::String>& names);
    void GetLanguageDisplayNames(std::vector<platform::String>& names);
    void GetLanguageValueNames(std::vector<platform::String>& names);

    // While set the loads do nothing; no operation here sets them. Guarded by the instance's lock.
    bool m_themeLockFlag = false;
    bool m_languageLockFlag = false;

protected:
    ThemeOps();
    ~ThemeOps();

private:
    static bool IsValueName(const platform::String& name) { return name.GetAt(0) == u'@'; }
    CQGlobal& Owner();
    // Deletes the loaded themes or languages; nothing is current any more. The shared entries
    // stay. Called with the lock held.
    void ClearThemes();
    void ClearLanguages();
    THEMEVALUE& SharedThemeEntry(const platform::String& name);
    LANGUAGEVALUE& SharedLanguageEntry(const platform::String& name);
    // The current theme's values into the shared entries and their holders.
    void ApplyCurrentTheme();

    THEMETABLE m_themes;
    THEME* m_currentTheme = nullptr;
    platform::String m_currentThemeName;
    std::map<platform::String, std::unique_ptr<THEMEVALUE>> m_themeValues;
    std::vector<platform::String> m_themeNames;
    std::vector<platform::String> m_themeDisplayNames;
    // What the last load read and the theme it left current (null: none).
    bool m_themesLoaded = false;
    platform::String m_loadedThemeText;
    platform::String m_loadedThemeName;
    const THEME* m_loadedTheme = nullptr;

    LANGUAGETABLE m_languages;
    std::unique_ptr<LANGUAGE> m_defaultLanguage;
    LANGUAGE* m_currentLanguage = nullptr;
    platform::String m_currentLanguageName;
    std::map<platform::String, std::unique_ptr<LANGUAGEVALUE>> m_languageValues;
    std::vector<platform::String> m_languageNames;
    std::vector<platform::String> m_languageDisplayNames;
};

}  // namespace util
