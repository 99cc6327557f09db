// Loading the theme and language tables of CQGlobal from the built-in text and the project's
// text: the INI callbacks that fill the tables, and the loads that rebuild them and select.
// A load holds the instance's lock throughout and re-enters it to select.
#include "util/theme_ops.h"

#include "base/critical.h"
#include "util/global.h"

namespace util {

namespace {

// Sets the text of a value record of a theme or language, making the record when missing.
template <typename Record>
void SetRecordText(std::map<platform::String, std::unique_ptr<Record>>& values, const platform::String& name,
                   const platform::String& text) {
    std::unique_ptr<Record>& record = values[name];
    if (!record) {
        record = std::make_unique<Record>();
        record->name = name;
    }
    record->text = text;
}

// One accepted key line into a theme or language: "Comment", "All" or an "@" value. "All"
// copies the values (not the display name) of a record already in the table, at its position.
template <typename Record, typename Table>
void ApplyKey(Record& target, const Table& table, const platform::String& key, const platform::String& value) {
    if (key == u"Comment") {
        target.displayName = value;
    } else if (key == u"All") {
        const auto source = table.find(value);
        if (source == table.end() || source->second.get() == &target) return;
        for (const auto& [name, record] : source->second->values) SetRecordText(target.values, name, record->text);
    } else {
        SetRecordText(target.values, key, value);
    }
}

bool IsAcceptedKey(const platform::String& key) { return key == u"All" || key == u"Comment" || key.GetAt(0) == u'@'; }

// The built-in text, then a line feed and the extra text when there is one.
platform::String JoinTexts(const platform::String& builtin, const platform::String& extra) {
    platform::String text = builtin;
    if (!extra.IsEmpty()) {
        text += u'\n';
        text += extra;
    }
    return text;
}

// One display name per section name: the loaded record's, else the section name itself.
template <typename Table>
void FillDisplayNames(const Table& table, const std::vector<platform::String>& names,
                      std::vector<platform::String>& displayNames) {
    displayNames.reserve(names.size());
    for (const platform::String& name : names) {
        const auto found = table.find(name);
        displayNames.push_back(found != table.end() ? found->second->displayName : name);
    }
}

}  // namespace

void ThemeOps::SETTHEMEVALUE::OnValue(const platform::String& section, const platform::String& key,
                                      const platform::String& value) {
    // A section without an accepted key makes no theme.
    if (!IsAcceptedKey(key)) return;
    std::unique_ptr<THEME>& theme = (*m_table)[section];
    if (!theme) theme = std::make_unique<THEME>();
    ApplyKey(*theme, *m_table, key, value);
}

void ThemeOps::SETLANGUAGEVALUE::OnValue(const platform::String& section, const platform::String& key,
                                         const platform::String& value) {
    if (!IsAcceptedKey(key)) return;
    // The default language lives outside the table, so "All" cannot copy it.
    std::unique_ptr<LANGUAGE>& language = section.EqualsNoCase(u"default") ? *m_default : (*m_table)[section];
    if (!language) language = std::make_unique<LANGUAGE>();
    ApplyKey(*language, *m_table, key, value);
}

void ThemeOps::ClearThemes() {
    m_themes.clear();
    m_currentTheme = nullptr;
}

void ThemeOps::ClearLanguages() {
    m_languages.clear();
    m_defaultLanguage.reset();
    m_currentLanguage = nullptr;
}

void ThemeOps::LoadThemes(const platform::String& extraText, const platform::String& themeName) {
    CQGlobal& global = Owner();
    const CQCriticalLock hold(global.m_lock);
    if (m_themeLockFlag) return;

    platform::String text = JoinTexts(global.m_builtinThemes, extraText);
    // Only loads change the table, so an equal load would parse it into the same records; a
    // project's open loads what its root's settings loaded just before.
    if (m_themesLoaded && m_currentTheme == m_loadedTheme && themeName == m_loadedThemeName &&
        text == m_loadedThemeText) {
        if (m_currentTheme != nullptr) {
            m_currentThemeName = themeName;
            ApplyCurrentTheme();
        }
        return;
    }
    m_themeNames.clear();
    m_themeDisplayNames.clear();
    ClearThemes();

    const CNIniFile reader(CNIniFile::kSkipBareLines, true);
    SETTHEMEVALUE callback(&m_themes);
    reader.Parse(text.view(), u"", CNIniFile::kFilterEquals, &callback, &m_themeNames);
    FillDisplayNames(m_themes, m_themeNames, m_themeDisplayNames);

    SelectTheme(themeName);
    m_themesLoaded = true;
    m_loadedThemeText = std::move(text);
    m_loadedThemeName = themeName;
    m_loadedTheme = m_currentTheme;
}

void ThemeOps::LoadLanguages(const platform::String& extraText, const platform::String& languageName) {
    CQGlobal& global = Owner();
    const CQCriticalLock hold(global.m_lock);
    if (m_languageLockFlag) return;

    const platform::String text = JoinTexts(global.m_builtinLanguage, extraText);
    m_languageNames.clear();
    m_languageDisplayNames.clear();
    ClearLanguages();

    const CNIniFile reader(CNIniFile::kSkipBareLines, true);
    SETLANGUAGEVALUE callback(&m_languages, &m_defaultLanguage);
    reader.Parse(text.view(), u"", CNIniFile::kFilterEquals, &callback, &m_languageNames);
    FillDisplayNames(m_languages, m_languageNames, m_languageDisplayNames);

    SelectLanguage(languageName);
}

}  // namespace util
