// Test support: keeps the texts of the named shared theme entries ("@FormColor", ...) and the
// selected theme's name for a scope, and puts them back at its end. A theme leaves the entries it
// does not name as they are, so without this a colour a test's theme gave to a name the program
// draws with would stay in the process's instance and colour the drawings of later tests. For
// tests only; the loaded theme list is the built-in one afterwards.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/string.h"
#include "util/global.h"

namespace testsupport {

class ScopedThemeValues {
public:
    explicit ScopedThemeValues(std::initializer_list<const char16_t*> names) {
        CQGlobal& global = CQGlobal::Instance();
        global.GetThemeName(m_theme);
        for (const char16_t* name : names) m_values.emplace_back(name, global.GetThemeString(name)->GetText());
    }
    ~ScopedThemeValues() {
        // A theme of the old texts writes them back; then the built-in list and the old selection.
        platform::String text(u"[ScopedThemeValues]\n");
        for (const auto& [name, value] : m_values) text += name + u"=" + value + u"\n";
        CQGlobal& global = CQGlobal::Instance();
        global.LoadThemes(text, u"ScopedThemeValues");
        global.LoadThemes(platform::String(), m_theme);
    }
    ScopedThemeValues(const ScopedThemeValues&) = delete;
    ScopedThemeValues& operator=(const ScopedThemeValues&) = delete;

private:
    platform::String m_theme;
    std::vector<std::pair<platform::String, platform::String>> m_values;
};

}  // namespace testsupport
