// The project's configuration store: named sections of key/value pairs that scripts read and
// write through the root's configuration methods, kept between runs in an INI-form text file
// (one "key=literal" line per saved entry, line breaks written as %cret% and %ret%).
// Not here: the root script methods that call it, or where the file name comes from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "core/value.h"
#include "platform/string.h"
#include "util/ini_file.h"

namespace project::detail {

// Exact, case-sensitive code-unit order; lets the maps be searched with a view.
struct ConfigNameLess {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return a < b; }
};

// Gives back the store's reference of a value.
struct ConfigValueRelease {
    void operator()(CNValue* value) const { value->Release(); }
};

}  // namespace project::detail

// One section: its keys in ascending order, each with the value it owns.
class CONFIG {
public:
    struct ENTRY {
        std::unique_ptr<CNValue, project::detail::ConfigValueRelease> value;  // never null
        bool save = true;  // false: kept for this run only, left out of the file
    };
    using Entries = std::map<platform::String, ENTRY, project::detail::ConfigNameLess>;

    // Null when the section has no such key.
    const ENTRY* Find(std::u16string_view key) const;
    // 0 for a section whose keys were all cleared.
    size_t GetCount() const { return m_entries.size(); }

private:
    friend class CONFIGS;
    Entries m_entries;
};

class CONFIGS : public CNIniFile::ConectionPoint {
public:
    using Sections = std::map<platform::String, CONFIG, project::detail::ConfigNameLess>;

    // Empty; the file reader splits at line feeds and the first '='.
    CONFIGS();
    CONFIGS(const CONFIGS&) = delete;
    CONFIGS& operator=(const CONFIGS&) = delete;
    ~CONFIGS() override = default;

    // Stores a copy of the value (elements, timestamp, quality) under section and key, making
    // either when missing. save 0 keeps the entry out of the file until it is stored again with
    // another save; the caller's value is never changed. Always true.
    bool SetValue(std::u16string_view section, std::u16string_view key, const CNValue& value, int32_t save);
    // The stored value itself (the store keeps it); the fallback (null too) when the section or
    // the key does not exist. Names compare exactly, with case.
    CNValue* GetValue(std::u16string_view section, std::u16string_view key, CNValue* fallback) const;
    // Removes the key from the section, or the whole section when the key is empty; false when
    // there was nothing of that name.
    bool ClearValue(std::u16string_view section, std::u16string_view key);
    // Frees every value and section.
    void RemoveAll();

    // Writes every section in name order with its saved keys in key order (a section with no
    // saved key still gets its header). An empty store deletes the file instead. The path may
    // start with an encoding prefix ("[utf16le]"); UTF-8 otherwise. A missing folder is made.
    // False when the file cannot be opened even after making its folder, or a write fails; the
    // store is unchanged either way.
    [[nodiscard]] bool Save(const platform::String& path) const;
    // Reads the file's entries into the store on top of what it holds (each saved). False when
    // the file cannot be read; the store then keeps what it held.
    bool Load(const platform::String& path);

    // One key line of a file being read: line-break escapes resolved, the literal read into a
    // fresh value, stored with save 1.
    void OnValue(const platform::String& section, const platform::String& key, const platform::String& value) override;

    bool IsEmpty() const { return m_sections.empty(); }
    // Null when there is no section of that name.
    const CONFIG* FindSection(std::u16string_view section) const;

    // The text that a value is saved as, line breaks not yet escaped: the plain literal, or the
    // escaped one for a list that holds a string with a double quote (the plain form would end
    // that element early).
    static platform::String ValueToConfigText(const CNValue& value);
    // Reads what ValueToConfigText wrote back into value; a text in neither form is read as a
    // plain literal.
    static void ConfigTextToValue(std::u16string_view text, CNValue& value);

private:
    Sections m_sections;
    CNIniFile m_reader;
};
