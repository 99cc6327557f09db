// CNValue's text and CSV files: a whole text or its lines read into strings, elements written one
// per line, and the CSV dialect of the script methods (read character by character with start and
// end markers, written with a chosen separator). Files go through CQGlobal's text-file layer.
// Not here: the encodings and byte-order marks themselves (util/text_file_ops.h).
#include "core/value.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "util/global.h"
#include "util/text_file_ops.h"

using platform::String;
using util::TextStream;

namespace {

constexpr char16_t kEndOfFile = 0xFFFF;

// An open file for writing with its encoding code; Close tells whether every write went out.
class OutputFile {
public:
    OutputFile(const String& path, std::string_view mode) {
        uint32_t markLength = 0;
        util::TextFileOps::FILEERROR error{};
        m_stream = CQGlobal::OpenTextFile(path, mode, CQGlobal::GetDefaultFileEncoding(), &m_code, &markLength, &error);
    }
    bool IsOpen() const { return m_stream != nullptr; }
    TextStream* Stream() { return m_stream.get(); }
    uint32_t Code() const { return m_code; }
    // Texts from data are never formats: "%" in them is plain text.
    void Put(std::u16string_view text) {
        if (CQGlobal::FilePrintfString(m_stream.get(), m_code, u"%s", text) < 0) m_failed = true;
    }
    // False when a write or the close failed.
    bool Close() {
        const bool closed = m_stream->Close();
        return closed && !m_failed;
    }

private:
    std::unique_ptr<TextStream> m_stream;
    uint32_t m_code = 0;
    bool m_failed = false;
};

// The characters of a CSV file, with the read-back buffer of a failed end-marker match in front.
class CsvReader {
public:
    CsvReader(TextStream* stream, uint32_t code) : m_stream(stream), m_code(code) {}

    // The next character; kEndOfFile at the end. fromReadBack tells whether it was read again.
    char16_t Next(bool* fromReadBack = nullptr) {
        if (m_readBackPos < m_readBack.size()) {
            if (fromReadBack) *fromReadBack = true;
            return m_readBack[m_readBackPos++];
        }
        if (fromReadBack) *fromReadBack = false;
        if (m_atEnd) return kEndOfFile;
        const char16_t c = CQGlobal::FileGetChar(m_stream, m_code, nullptr);
        if (c == kEndOfFile) m_atEnd = true;
        return c;
    }
    // After first (the marker's first character) has been read from the file: true when the rest
    // of the marker follows and then the end of the file, a line feed or ",". Otherwise every
    // character read here, first included, is read again as data.
    bool MatchEndMarker(char16_t first, std::u16string_view marker) {
        std::u16string seen(1, first);
        bool matched = true;
        for (size_t i = 1; i < marker.size(); ++i) {
            const char16_t c = Next();
            seen += c;
            if (c != marker[i]) {
                matched = false;
                break;
            }
        }
        if (matched) {
            const char16_t after = Next();
            if (after == kEndOfFile || after == u'\n' || after == u',') return true;
            seen += after;
        }
        m_readBack.assign(seen);
        m_readBackPos = 0;
        return false;
    }
    // Skips lines up to and including the one that starts with the marker followed by the end of
    // the line, the end of the file or ","; false when no line does.
    bool SkipToStartMarker(std::u16string_view marker) {
        while (true) {
            std::u16string line;
            char16_t c = Next();
            while (c != u'\n' && c != kEndOfFile) {
                line += c;
                c = Next();
            }
            const bool starts =
                line.size() >= marker.size() && std::u16string_view(line).substr(0, marker.size()) == marker;
            if (starts && (line.size() == marker.size() || line[marker.size()] == u',')) return true;
            if (c == kEndOfFile) return false;
        }
    }

private:
    TextStream* m_stream;
    uint32_t m_code;
    bool m_atEnd = false;
    std::u16string m_readBack;
    size_t m_readBackPos = 0;
};

// The cells read so far: the header list and the rows of the table in file order.
struct CsvCells {
    bool header = false;
    std::vector<String> headers;
    std::vector<std::vector<String>> rows;
    uint32_t column = 0;
    uint32_t row = 0;
    uint32_t maxColumn = 0;
    uint32_t maxRow = 0;
    bool any = false;

    bool IsHeaderRow() const { return header && row == 0; }
    void Note() {
        any = true;
        maxColumn = std::max(maxColumn, column);
        maxRow = std::max(maxRow, row);
    }
    void PutInTable(String text) {
        const uint32_t index = header ? row - 1 : row;
        if (rows.size() <= index) rows.resize(index + 1);
        std::vector<String>& cells = rows[index];
        if (cells.size() <= column) cells.resize(column + 1);
        cells[column] = std::move(text);
    }
    // A cell ended by ",", or by a line feed or the end of the file (then the row ends).
    void Store(String text, bool endsRow) {
        Note();
        if (IsHeaderRow()) {
            if (headers.size() <= column) headers.resize(column + 1);
            headers[column] = std::move(text);
        } else {
            PutInTable(std::move(text));
        }
        EndCell(endsRow);
    }
    void EndCell(bool endsRow) {
        if (endsRow) {
            ++row;
            column = 0;
        } else {
            ++column;
        }
    }
};

}  // namespace

// ---- Text files.

bool CNValue::LoadTextFile(const String& path, bool split) {
    if (path.IsEmpty()) return false;
    const std::unique_ptr<char16_t[]> text = CQGlobal::ReadTextFile(path);
    if (!text) return false;
    Clear();
    const std::u16string_view whole(text.get());
    if (!split) {
        SetString(whole);
        return true;
    }
    std::vector<String> lines;
    CQGlobal::SplitStringEx(whole, u"\n", lines);
    if (!SetArraySize(static_cast<uint32_t>(lines.size()))) return true;
    for (uint32_t i = 0; i < m_count; ++i) m_elements[i].SetString(lines[i].view());
    return true;
}

bool CNValue::SaveTextFile(const String& path) const {
    if (path.IsEmpty()) return false;
    OutputFile file(path, "wt");
    if (!file.IsOpen()) return false;
    for (uint32_t i = 0; i < m_count; ++i) {
        const ELEMENT& e = m_elements[i];
        file.Put(e.m_kind == Kind::String ? e.TextView() : e.ToText().view());
        if (i + 1 < m_count) file.Put(u"\n");
    }
    return file.Close();
}

// ---- CSV files.

bool CNValue::LoadCsvFile(const String& path, bool header, CNValue* headerValue, std::u16string_view startMarker,
                          std::u16string_view endMarker) {
    if (path.IsEmpty()) return false;
    uint32_t kind = 0;
    uint32_t markLength = 0;
    util::TextFileOps::FILEERROR error{};
    std::unique_ptr<TextStream> stream = CQGlobal::OpenTextFileForRead(path, &kind, &markLength, &error);
    if (!stream) return false;
    CsvReader reader(stream.get(), stream->IsUnicode() ? CQGlobal::kEncodingUtf8 : CQGlobal::kEncodingAnsi);

    CsvCells cells;
    cells.header = header;
    if (startMarker.empty() || reader.SkipToStartMarker(startMarker)) {
        enum class In { None, Plain, Quoted, Closed };
        In in = In::None;
        String text;
        bool afterSeparator = false;  // the previous cell ended with ","
        while (true) {
            bool again = false;
            const char16_t c = reader.Next(&again);
            if (in == In::None) {
                if ((c == u'\n' || c == kEndOfFile) && afterSeparator) {
                    afterSeparator = false;
                    // A trailing separator adds its empty cell to rows of the table only.
                    if (!cells.IsHeaderRow()) {
                        cells.Note();
                        cells.PutInTable(String());
                        cells.EndCell(true);
                        if (c == kEndOfFile) break;
                        continue;
                    }
                }
                if (c == kEndOfFile) break;
                if (!again && !endMarker.empty() && c == endMarker[0]) {
                    if (reader.MatchEndMarker(c, endMarker)) break;
                    continue;  // c and what followed it are read again as data
                }
                if (c == u'\n') {
                    if (cells.column != 0) ++cells.row;
                    cells.column = 0;
                    afterSeparator = false;
                } else if (c == u',') {
                    cells.Store(String(), false);
                    afterSeparator = true;
                } else if (c == u'"') {
                    in = In::Quoted;
                } else {
                    in = In::Plain;
                    text += c;
                }
                continue;
            }
            const bool endsRow = c == u'\n' || c == kEndOfFile;
            const bool endsCell = endsRow || (c == u',' && in != In::Quoted);
            if (endsCell) {
                cells.Store(std::move(text), endsRow);
                text = String();
                in = In::None;
                afterSeparator = !endsRow;
                if (c == kEndOfFile) break;
            } else if (c == u'"' && in == In::Quoted) {
                in = In::Closed;
            } else if (in != In::Closed) {
                text += c;
            }
        }
    }
    stream->Close();

    if (!cells.any) {
        SetArraySize(1);
        return true;
    }
    const uint32_t columns = cells.maxColumn + 1;
    const uint32_t rows = header ? cells.maxRow : cells.maxRow + 1;
    if (header && headerValue != nullptr) {
        CNValue names;
        if (names.SetArraySize(columns)) {
            for (uint32_t c = 0; c < columns; ++c) {
                names.m_elements[c].SetString(c < cells.headers.size() ? cells.headers[c].view() : u"");
            }
        }
        *headerValue = names;
    }
    const uint32_t sizes[2] = {columns, rows};
    if (!SetDimensions(2, sizes)) return false;
    for (uint32_t c = 0; c < columns; ++c) {
        for (uint32_t r = 0; r < rows; ++r) {
            const std::vector<String>* cellsOfRow = r < cells.rows.size() ? &cells.rows[r] : nullptr;
            const bool has = cellsOfRow != nullptr && c < cellsOfRow->size();
            m_elements[c * rows + r].SetString(has ? (*cellsOfRow)[c].view() : u"");
        }
    }
    return true;
}

bool CNValue::SaveCsvFile(const String& path, bool header, const CNValue* headerValue, bool quoteAll, bool overwrite,
                          bool finalLineFeed, char16_t separator,
                          util::DateTimeFormatOps::DATETIMEFORMAT* format) const {
    if (m_dimCount == 0 || m_dimCount > 2 || m_count == 0 || path.IsEmpty()) return false;
    OutputFile file(path, overwrite ? "wt" : "at");
    if (!file.IsOpen()) return false;
    const uint32_t columns = GetFirstDimensionSize();
    const uint32_t rows = m_dimCount == 1 ? 1 : GetDimensionSize(1);
    const std::u16string_view sep(&separator, 1);
    for (int64_t r = header ? -1 : 0; r < rows; ++r) {
        for (uint32_t c = 0; c < columns; ++c) {
            String text;
            if (format == nullptr) {
                if (r >= 0) {
                    text = GetText(static_cast<uint32_t>(c * rows + r));
                } else if (headerValue != nullptr) {
                    text = headerValue->GetText(c);
                }
            } else {
                const ELEMENT* e = r >= 0 ? GetElement(static_cast<uint32_t>(c * rows + r))
                                          : (headerValue != nullptr ? headerValue->GetElement(c) : nullptr);
                if (e != nullptr && e->m_kind == Kind::Time) {
                    if (!format->FormatUtc(platform::FileTime{e->m_time}, text)) text.Empty();
                } else if (e != nullptr) {
                    text = e->ToText();
                }
            }
            const bool last = c + 1 == columns;
            if (quoteAll || text.Find(separator) >= 0) {
                file.Put(u"\"");
                file.Put(text.view());
                file.Put(u"\"");
            } else {
                file.Put(text.view());
            }
            if (!last) file.Put(sep);
        }
        if (r + 1 < rows || finalLineFeed) file.Put(u"\n");
    }
    return file.Close();
}
