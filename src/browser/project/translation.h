// Translation tables of the project: one table per language key read from a ".tra" file (one
// CSV line per entry: source text, optional translation, "\\" and "\n" escaped), and the cache
// of tables by key that the project browser empties at every project open. Not here: where the
// file comes from (the project browser resolves it) or which language is current.
#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "platform/string.h"

namespace browser {

// Source text to translated text, ordinal order.
using TranslationTable = std::map<platform::String, platform::String>;

// The longest line a ".tra" file may have; a longer one is read as several lines.
inline constexpr int kTranslationLineLength = 50000;

// Reads a ".tra" file (encoding from its byte-order mark). Null when the file cannot be opened or
// has no line at all; otherwise a table (perhaps empty): empty lines and lines whose source text
// is empty are skipped, a source text seen again keeps its first translation.
std::unique_ptr<TranslationTable> LoadTranslationTable(const platform::String& path);

// The translation of text when the table has it and the translation is not empty; else text.
// A null table gives text.
platform::String LookupTranslation(const TranslationTable* table, std::u16string_view text);

// The tables by key (language, or language + "_" + group). A key may hold no table: an empty
// table stands for a file that was looked for and not found.
class TranslationCache {
public:
    // True with the cached table (which may be empty) when the key was cached.
    bool Find(const platform::String& key, const TranslationTable*& table) const;
    // Caches the table under the key (replacing any); returns it. A null table is not cached and
    // null is returned.
    const TranslationTable* Store(const platform::String& key, std::unique_ptr<TranslationTable> table);
    // Deletes every table.
    void Clear() { m_tables.clear(); }
    size_t GetCount() const { return m_tables.size(); }

private:
    std::map<platform::String, std::unique_ptr<TranslationTable>> m_tables;
};

}  // namespace browser
