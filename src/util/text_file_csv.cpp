// The CSV line splitter, its column-picking form and the extraction of bracketed texts.
// Quoting follows the program's own rules (an unclosed quote takes the rest of the line; text
// after a closing quote is dropped); this is not RFC 4180, and lines are never joined.
#include "util/text_file_ops.h"

using platform::String;

namespace util {

void TextFileOps::SplitCsvLine(std::u16string_view line, std::vector<String>& fields, char16_t separator) {
    fields.clear();
    size_t at = 0;
    while (at < line.size()) {
        if (line[at] == u'"') {
            // The closing quote is the first one not doubled.
            size_t close = at + 1;
            for (;;) {
                close = line.find(u'"', close);
                if (close == std::u16string_view::npos || close + 1 >= line.size() || line[close + 1] != u'"') break;
                close += 2;
            }
            if (close == std::u16string_view::npos) {
                fields.emplace_back(line.substr(at + 1));
                return;
            }
            String field(line.substr(at + 1, close - at - 1));
            field.Replace(u"\"\"", u"\"");
            fields.push_back(std::move(field));
            const size_t next = line.find(separator, close + 1);
            if (next == std::u16string_view::npos) return;
            if (next + 1 == line.size()) {
                fields.emplace_back();
                return;
            }
            at = next + 1;
            continue;
        }
        const size_t next = line.find(separator, at);
        if (next == std::u16string_view::npos) {
            fields.emplace_back(line.substr(at));
            return;
        }
        fields.emplace_back(line.substr(at, next - at));
        if (next + 1 == line.size()) {
            fields.emplace_back();
            return;
        }
        at = next + 1;
    }
}

void TextFileOps::SplitCsvColumns(std::u16string_view line, std::vector<String>& fields,
                                  const std::vector<int>& columns, char16_t separator) {
    fields.clear();
    if (columns.empty()) return;
    std::vector<String> all;
    SplitCsvLine(line, all, separator);
    size_t next = 0;
    for (; next < columns.size() && columns[next] < 0; ++next) fields.emplace_back();
    // One pass over the fields and the ascending list together; a column out of order or past
    // the last field adds nothing.
    for (size_t column = 0; column < all.size() && next < columns.size(); ++column) {
        while (next < columns.size() && columns[next] < static_cast<int>(column)) ++next;
        while (next < columns.size() && columns[next] == static_cast<int>(column)) {
            fields.push_back(all[column]);
            ++next;
        }
    }
}

void TextFileOps::ExtractBetween(std::u16string_view text, char16_t opening, char16_t closing, std::vector<String>& out,
                                 bool trim) {
    out.clear();
    size_t at = 0;
    for (;;) {
        const size_t open = text.find(opening, at);
        if (open == std::u16string_view::npos) return;
        const size_t close = text.find(closing, open + 1);
        if (close == std::u16string_view::npos) return;
        size_t first = open + 1;
        size_t last = close;
        if (trim) {
            while (first < last && text[first] == u' ') ++first;
            while (last > first && text[last - 1] == u' ') --last;
        }
        out.emplace_back(text.substr(first, last - first));
        at = close + 1;
    }
}

}  // namespace util
