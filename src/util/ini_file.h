// The reader of the INI-like texts (themes, languages, formats, custom properties, project INI
// and login files): it cuts a text into lines and hands every key line with its section to a
// callback, plus the two readers that collect the keys into a list and into a map.
// What a key means is the callback's business; there is no comment syntax and nothing is merged.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/string.h"

class CNIniFile {
public:
    // Receives the key lines of a text, in text order.
    class ConectionPoint {
    public:
        virtual ~ConectionPoint() = default;
        // One key line of a reported section; the base does nothing.
        virtual void OnValue(const platform::String& section, const platform::String& key,
                             const platform::String& value);
    };

    // How a section filter is compared with a section name (without regard to ASCII case);
    // any other mode reports every section.
    static constexpr uint32_t kFilterEquals = 0;
    static constexpr uint32_t kFilterPrefix = 1;
    static constexpr uint32_t kFilterSuffix = 2;

    // What a line without the key separator means (m_mode).
    static constexpr uint32_t kSkipBareLines = 0;  // the line is skipped
    static constexpr uint32_t kBareLineIsKey = 1;  // the whole line is a key with an empty value

    explicit CNIniFile(uint32_t mode = kSkipBareLines, bool trim = true) : m_mode(mode), m_trim(trim) {}

    // Reads the text line by line and reports each key line of a reported section to the
    // callback (none when null). An empty filter reports every section; the section list (when
    // not null) gets every section name, repeats included, whatever the filter says. Lines
    // before the first section line belong to the empty section, which a filter judges too.
    // False only for a null text; an empty text reports nothing and returns true.
    bool Parse(const char16_t* text, std::u16string_view sectionFilter, uint32_t filterMode, ConectionPoint* callback,
               std::vector<platform::String>* sectionList) const;
    // The same on a text that cannot be null; always true.
    bool Parse(std::u16string_view text, std::u16string_view sectionFilter, uint32_t filterMode,
               ConectionPoint* callback, std::vector<platform::String>* sectionList) const;

    // Splits a line at its first key separator, neither side trimmed. Without a separator: false
    // in mode 0, the line as the key in mode 1, an empty key and value in any other mode.
    // Key and value are emptied when the line is refused.
    bool SplitKeyValue(const platform::String& line, platform::String& key, platform::String& value) const;

    // Reads the whole file with TextFileOps::ReadTextFile (its byte-order mark followed, no mark
    // read in the ANSI code page, CR LF read as LF) and parses it. False when the path is empty
    // or the file cannot be opened or its text converted.
    bool ParseFile(const platform::String& path, std::u16string_view sectionFilter, uint32_t filterMode,
                   ConectionPoint* callback, std::vector<platform::String>* sectionList) const;

    // A caller may change these before it parses.
    uint32_t m_mode;
    bool m_trim;  // every line loses its white space at both ends first
    char16_t m_lineSeparator = u'\n';
    char16_t m_keySeparator = u'=';
};

// Collects every key line into a list of (section, key, value) in text order. Mode 0 and trim
// set at construction; the format loaders change them before they parse.
class CNIniFileToVector : public CNIniFile, public CNIniFile::ConectionPoint {
public:
    struct Entry {
        platform::String section;
        platform::String key;
        platform::String value;
    };

    CNIniFileToVector() : CNIniFile(kSkipBareLines, true) {}

    // Appends a copy of the three texts.
    void OnValue(const platform::String& section, const platform::String& key, const platform::String& value) override;

    std::vector<Entry> m_list;
};

// Collects every key into a map ordered by key; the section is ignored, so the last value of a
// key wins. Line feed and "=" as separators.
class CNIniFileToMap : public CNIniFile, public CNIniFile::ConectionPoint {
public:
    explicit CNIniFileToMap(uint32_t mode = kSkipBareLines, bool trim = true) : CNIniFile(mode, trim) {}

    void OnValue(const platform::String& section, const platform::String& key, const platform::String& value) override;

    // Key, key separator, value and line separator for every entry in key order; empty for an
    // empty map.
    platform::String ToText() const;

    // Writes ToText() to the file as a new text file: UTF-8 with a byte-order mark, each line
    // feed written as CR LF; a missing folder is made. False when the path is empty or cannot be
    // mapped, or the file cannot be created or written.
    [[nodiscard]] bool Save(const platform::String& path) const;

    std::map<platform::String, platform::String> m_map;
};
