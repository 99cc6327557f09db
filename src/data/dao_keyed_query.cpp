// Putting the row id into a plain SELECT's list, found by its words alone (case ignored).
#include "data/dao_keyed_query.h"

#include <vector>

namespace data {

namespace {

bool IsWordChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

bool SameWord(std::u16string_view word, std::u16string_view upper) {
    if (word.size() != upper.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        const char16_t c = word[i] >= u'a' && word[i] <= u'z' ? static_cast<char16_t>(word[i] - 32) : word[i];
        if (c != upper[i]) return false;
    }
    return true;
}

// The bare words of the text; quoted names and texts are skipped whole.
std::vector<std::u16string_view> WordsOf(std::u16string_view sql, std::vector<size_t>& ends) {
    std::vector<std::u16string_view> words;
    for (size_t i = 0; i < sql.size();) {
        const char16_t c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const char16_t close = c == u'[' ? u']' : c;
            const size_t end = sql.find(close, i + 1);
            i = end == std::u16string_view::npos ? sql.size() : end + 1;
        } else if (IsWordChar(c)) {
            const size_t start = i;
            while (i < sql.size() && IsWordChar(sql[i])) ++i;
            words.push_back(sql.substr(start, i - start));
            ends.push_back(i);
        } else {
            ++i;
        }
    }
    return words;
}

}  // namespace

std::optional<std::u16string> KeyedSelect(std::u16string_view sql) {
    size_t first = 0;
    while (first < sql.size() &&
           (sql[first] == u' ' || sql[first] == u'\t' || sql[first] == u'\r' || sql[first] == u'\n'))
        ++first;
    std::vector<size_t> ends;
    const std::vector<std::u16string_view> words = WordsOf(sql.substr(first), ends);
    if (words.empty() || !SameWord(words[0], u"SELECT") || words[0].data() != sql.data() + first) return std::nullopt;
    for (std::u16string_view word : words)
        if (SameWord(word, u"GROUP") || SameWord(word, u"HAVING")) return std::nullopt;
    const size_t after = first + ends[0];
    return std::u16string(sql.substr(0, after)) + u" rowid," + std::u16string(sql.substr(after));
}

}  // namespace data
