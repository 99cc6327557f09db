// The INI text reader, its file variant and the list and map readers. Files are read and
// written through the text-file functions (marks, encodings, CR LF), so a file without a mark is
// read in the ANSI code page as every other text file; the map saves as a text file.
#include "util/ini_file.h"

#include <memory>
#include <string>

#include "util/replace_file.h"
#include "util/text_file_ops.h"
#include "util/text_ops.h"

using platform::String;

namespace {

bool SectionIsReported(const String& name, std::u16string_view filter, uint32_t filterMode) {
    if (filter.empty()) return true;
    switch (filterMode) {
        case CNIniFile::kFilterEquals:
            return name.EqualsNoCase(filter);
        case CNIniFile::kFilterPrefix:
            return name.StartsWithNoCase(filter);
        case CNIniFile::kFilterSuffix:
            return name.EndsWithNoCase(filter);
        default:
            return true;
    }
}

}  // namespace

void CNIniFile::ConectionPoint::OnValue(const String&, const String&, const String&) {}

bool CNIniFile::Parse(const char16_t* text, std::u16string_view sectionFilter, uint32_t filterMode,
                      ConectionPoint* callback, std::vector<String>* sectionList) const {
    if (text == nullptr) return false;
    return Parse(std::u16string_view(text), sectionFilter, filterMode, callback, sectionList);
}

bool CNIniFile::Parse(std::u16string_view text, std::u16string_view sectionFilter, uint32_t filterMode,
                      ConectionPoint* callback, std::vector<String>* sectionList) const {
    if (text.empty()) return true;

    std::vector<String> lines;
    util::TextOps::SplitString(text, std::u16string_view(&m_lineSeparator, 1), lines, {.trim = m_trim});

    // Lines before the first section line belong to the empty section, which the filter judges
    // like any other name.
    String section;
    bool reported = SectionIsReported(section, sectionFilter, filterMode);
    String key;
    String value;
    for (const String& line : lines) {
        if (line.GetAt(0) == u'[') {
            // The last character goes whatever it is: "[AB" names "A", a lone "[" the empty text.
            section = line.Mid(1, line.GetLength() - 2);
            reported = SectionIsReported(section, sectionFilter, filterMode);
            if (sectionList != nullptr) sectionList->push_back(section);
            continue;
        }
        if (!reported) continue;
        if (SplitKeyValue(line, key, value) && callback != nullptr) callback->OnValue(section, key, value);
    }
    return true;
}

bool CNIniFile::SplitKeyValue(const String& line, String& key, String& value) const {
    const int separator = line.Find(m_keySeparator);
    if (separator >= 0) {
        key = line.Left(separator);
        value = line.Mid(separator + 1);
        return true;
    }
    value.Empty();
    switch (m_mode) {
        case kSkipBareLines:
            key.Empty();
            return false;
        case kBareLineIsKey:
            key = line;
            return true;
        default:
            key.Empty();
            return true;
    }
}

bool CNIniFile::ParseFile(const String& path, std::u16string_view sectionFilter, uint32_t filterMode,
                          ConectionPoint* callback, std::vector<String>* sectionList) const {
    const std::unique_ptr<char16_t[]> text = util::TextFileOps::ReadTextFile(path);
    if (!text) return false;
    return Parse(std::u16string_view(text.get()), sectionFilter, filterMode, callback, sectionList);
}

void CNIniFileToVector::OnValue(const String& section, const String& key, const String& value) {
    m_list.push_back({section, key, value});
}

void CNIniFileToMap::OnValue(const String&, const String& key, const String& value) { m_map[key] = value; }

String CNIniFileToMap::ToText() const {
    String text;
    for (const auto& [key, value] : m_map) {
        text += key;
        text += m_keySeparator;
        text += value;
        text += m_lineSeparator;
    }
    return text;
}

bool CNIniFileToMap::Save(const String& path) const {
    // Replaced by a rename, so a link planted at the path is never written through.
    return util::WriteTextFileReplacing(path, ToText().view(), util::TextFileOps::GetDefaultFileEncoding());
}
