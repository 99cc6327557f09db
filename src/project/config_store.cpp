// The configuration store: storing and finding entries, removing them, and the file both ways
// (literal texts with their line-break escapes, the INI reader as the way back in).
#include "project/config_store.h"

#include "util/global.h"
#include "util/replace_file.h"

using platform::String;
using Escape = CNValue::LiteralEscape;

namespace {

constexpr std::u16string_view kCrLfEscape = u"%cret%";
constexpr std::u16string_view kLfEscape = u"%ret%";

bool HasQuotedString(const CNValue& value) {
    for (uint32_t i = 0, n = value.GetElementCount(); i < n; ++i) {
        if (value.IsStringAt(i) && value.GetText(i).Find(u'"') >= 0) return true;
    }
    return false;
}

bool IsListLiteral(std::u16string_view text) { return text.starts_with(u"c("); }

}  // namespace

const CONFIG::ENTRY* CONFIG::Find(std::u16string_view key) const {
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

CONFIGS::CONFIGS() {
    m_reader.m_lineSeparator = u'\n';
    m_reader.m_keySeparator = u'=';
}

bool CONFIGS::SetValue(std::u16string_view section, std::u16string_view key, const CNValue& value, int32_t save) {
    auto where = m_sections.find(section);
    if (where == m_sections.end()) where = m_sections.emplace(String(section), CONFIG()).first;
    CONFIG::Entries& entries = where->second.m_entries;
    auto entry = entries.find(key);
    if (entry == entries.end()) {
        CONFIG::ENTRY fresh;
        fresh.value.reset(new CNValue());
        entry = entries.emplace(String(key), std::move(fresh)).first;
    }
    // The flag sits beside the value, so the caller's value keeps its quality.
    *entry->second.value = value;
    entry->second.save = save != 0;
    return true;
}

CNValue* CONFIGS::GetValue(std::u16string_view section, std::u16string_view key, CNValue* fallback) const {
    const CONFIG* config = FindSection(section);
    const CONFIG::ENTRY* entry = config ? config->Find(key) : nullptr;
    return entry ? entry->value.get() : fallback;
}

bool CONFIGS::ClearValue(std::u16string_view section, std::u16string_view key) {
    const auto where = m_sections.find(section);
    if (where == m_sections.end()) return false;
    if (key.empty()) {
        m_sections.erase(where);
        return true;
    }
    CONFIG::Entries& entries = where->second.m_entries;
    const auto entry = entries.find(key);
    if (entry == entries.end()) return false;
    entries.erase(entry);
    return true;
}

void CONFIGS::RemoveAll() { m_sections.clear(); }

const CONFIG* CONFIGS::FindSection(std::u16string_view section) const {
    const auto it = m_sections.find(section);
    return it == m_sections.end() ? nullptr : &it->second;
}

String CONFIGS::ValueToConfigText(const CNValue& value) {
    String text = value.ToLiteral(Escape::Plain);
    // A single string reads back whole between its first and last quote; only list elements
    // need the escapes.
    if (IsListLiteral(text.view()) && HasQuotedString(value)) text = value.ToLiteral(Escape::Escaped);
    return text;
}

void CONFIGS::ConfigTextToValue(std::u16string_view text, CNValue& value) {
    value.ParseLiteral(text, Escape::Plain);
    if (!IsListLiteral(text)) return;
    // What the plain form wrote reads back to itself and holds no double quote; anything else
    // is tried as the escaped form, which must then have been needed.
    if (!HasQuotedString(value) && value.ToLiteral(Escape::Plain).view() == text) return;
    CNValue escaped;
    escaped.ParseLiteral(text, Escape::Escaped);
    if (HasQuotedString(escaped)) value = escaped;
}

bool CONFIGS::Save(const String& path) const {
    if (m_sections.empty()) {
        // A file that is not there is as good as deleted.
        CQGlobal::DeleteFileForce(String(CQGlobal::SkipEncodingPrefix(path.c_str())));
        return true;
    }
    // Each line goes out as data, never as a format, so '%' reaches the file as it is.
    String text;
    for (const auto& [name, config] : m_sections) {
        text += u"[" + name + u"]\n";
        for (const auto& [key, entry] : config.m_entries) {
            if (!entry.save) continue;
            String value = ValueToConfigText(*entry.value);
            value.Replace(u"\r\n", kCrLfEscape);
            value.Replace(u"\n", kLfEscape);
            text += key + u"=" + value + u"\n";
        }
    }
    // Replaced by a rename, so a link planted at the path is never written through.
    const uint32_t defaultCode = CQGlobal::GetDefaultFileEncoding();
    if (util::WriteTextFileReplacing(path, text.view(), defaultCode)) return true;
    const String folder = CQGlobal::GetFolderOfPath(String(CQGlobal::SkipEncodingPrefix(path.c_str())));
    if (!CQGlobal::CreateDirectoryTree(folder)) return false;
    return util::WriteTextFileReplacing(path, text.view(), defaultCode);
}

bool CONFIGS::Load(const String& path) { return m_reader.ParseFile(path, {}, CNIniFile::kFilterEquals, this, nullptr); }

void CONFIGS::OnValue(const String& section, const String& key, const String& value) {
    String text = value;
    text.Replace(kCrLfEscape, u"\r\n");
    text.Replace(kLfEscape, u"\n");
    CNValue parsed;
    ConfigTextToValue(text.view(), parsed);
    SetValue(section.view(), key.view(), parsed, 1);
}
