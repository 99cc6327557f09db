// Reading ".tra" files into translation tables and the cache of tables by key.
#include "browser/project/translation.h"

#include <vector>

#include "util/text_file_ops.h"
#include "util/text_ops.h"

namespace browser {

std::unique_ptr<TranslationTable> LoadTranslationTable(const platform::String& path) {
    uint32_t kind = 0;
    uint32_t markLength = 0;
    util::TextFileOps::FILEERROR error;
    std::unique_ptr<util::TextStream> stream = util::TextFileOps::OpenTextFileForRead(path, &kind, &markLength, &error);
    if (!stream) return nullptr;
    std::vector<char16_t> buffer(kTranslationLineLength);
    char16_t* line = util::TextFileOps::FileGetLine(stream.get(), kind, buffer.data(), kTranslationLineLength);
    if (!line) return nullptr;
    auto table = std::make_unique<TranslationTable>();
    std::vector<platform::String> fields;
    for (; line; line = util::TextFileOps::FileGetLine(stream.get(), kind, buffer.data(), kTranslationLineLength)) {
        const std::u16string_view text(line);
        if (text.empty()) continue;
        fields.clear();
        util::TextFileOps::SplitCsvLine(text, fields, u',');
        if (fields.empty()) continue;
        platform::String source = util::TextOps::UnescapeBackslashes(fields[0].view());
        if (source.IsEmpty()) continue;
        platform::String translation =
            fields.size() > 1 ? util::TextOps::UnescapeBackslashes(fields[1].view()) : platform::String();
        table->emplace(std::move(source), std::move(translation));  // a repeated source keeps the first
    }
    return table;
}

platform::String LookupTranslation(const TranslationTable* table, std::u16string_view text) {
    if (table) {
        const auto it = table->find(platform::String(text));
        if (it != table->end() && !it->second.IsEmpty()) return it->second;
    }
    return platform::String(text);
}

bool TranslationCache::Find(const platform::String& key, const TranslationTable*& table) const {
    const auto it = m_tables.find(key);
    if (it == m_tables.end()) return false;
    table = it->second.get();
    return true;
}

const TranslationTable* TranslationCache::Store(const platform::String& key, std::unique_ptr<TranslationTable> table) {
    if (!table) return nullptr;
    auto& slot = m_tables[key];
    slot = std::move(table);
    return slot.get();
}

}  // namespace browser
