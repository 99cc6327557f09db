// The INI text reader, its file variant and the list and map readers, with the small whole-file
// reader of ParseFile (byte-order mark, UTF-8 or UTF-16LE, CR LF handling of text mode; a file
// without a mark is UTF-8). Paths go through the path mapper; the map saves as a text file.
#include "util/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/path_mapper.h"
#include "util/text_file_ops.h"
#include "util/text_ops.h"

using platform::String;

namespace {

// Whole-file reading as a text-mode read: the mark chooses UTF-16LE or UTF-8 and is skipped,
// a file without a mark is UTF-8, and CR LF arrives as LF. False when the file cannot be read.
bool ReadTextFileBytes(const String& path, String& text) {
    text.Empty();
    if (path.IsEmpty()) return false;
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForReading(path);
    if (!mapped.IsOk()) return false;

    const int file = open(mapped.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t got = read(file, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            close(file);
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    close(file);

    const auto byteAt = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE) {
        std::u16string units;
        units.reserve((bytes.size() - 2) / 2);
        // An odd last byte is not a whole unit and is dropped.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            units.push_back(static_cast<char16_t>(byteAt(i) | (byteAt(i + 1) << 8)));
        }
        text = String(std::move(units));
    } else {
        std::string_view utf8(bytes);
        if (utf8.size() >= 3 && byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF) utf8.remove_prefix(3);
        text = String::FromUtf8(utf8);
    }
    text.Replace(u"\r\n", u"\n");
    return true;
}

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
    String text;
    if (!ReadTextFileBytes(path, text)) return false;
    return Parse(text.view(), sectionFilter, filterMode, callback, sectionList);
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
    uint32_t code = util::TextFileOps::GetDefaultFileEncoding();
    std::unique_ptr<util::TextStream> file = util::TextFileOps::OpenTextFile(path, "wt", code, &code, nullptr, nullptr);
    if (!file) return false;
    const bool written = util::TextFileOps::FilePrintfString(file.get(), code, u"%s", ToText().view()) >= 0;
    // A write or close that failed is a failed save, not a saved file.
    return file->Close() && written;
}
