// CNPGridObject's comma-separated text files: saving the cells (optionally with the header
// lines, only the displayed cells, every field quoted, another separator) and loading them back
// with optional fitting of the grid; a save replaces the file whole, or makes it. A cell holding
// a comma, a double quote or a line break is quoted with its quotes doubled, so every text comes
// back as it was saved; plain cells are written and read as they always were. Not here: the
// general CSV reader of values (core/value).
#include <algorithm>

#include "grids/cell_store.h"
#include "grids/grid_methods_args.h"
#include "grids/grid_object.h"
#include "util/global.h"
#include "util/replace_file.h"

using platform::String;

namespace {

constexpr char16_t kEndOfFile = 0xFFFF;

// A cell that would not read back plain: it holds the field's comma, a quote that could open or
// close a quoted field, or a line break that would end the record.
bool NeedsQuotes(std::u16string_view text) { return text.find_first_of(u",\"\r\n") != std::u16string_view::npos; }

}  // namespace

bool CNPGridObject::SaveCsvFile(const String& path, bool headerCols, bool headerRows, bool quoteAll, char16_t separator,
                                bool displayedCells) {
    const int32_t firstCol = headerCols ? -m_headerCols : 0;
    const int32_t firstRow = headerRows ? -m_headerRows : 0;
    const int32_t lastCol = (displayedCells ? GetDisplayColCount(false) : GetColCount()) - 1;
    const int32_t lastRow = (displayedCells ? GetDisplayRowCount(false) : GetRowCount()) - 1;

    // The whole text first, then one replacement: a new file is made, an old one (or a link
    // planted at the path) is replaced, and a failed save leaves the old file as it was.
    std::u16string out;
    // No character at all for an empty separator text.
    const std::u16string_view sep = separator ? std::u16string_view(&separator, 1) : std::u16string_view();
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        for (int32_t col = firstCol; col <= lastCol; ++col) {
            const CCell* cell =
                displayedCells ? GetCell(DisplayColToCol(col), DisplayRowToRow(row)) : GetCell(col, row);
            const std::u16string_view text = cell ? cell->GetText().view() : std::u16string_view();
            if (quoteAll || NeedsQuotes(text)) {
                out += u'"';
                for (const char16_t c : text) {
                    out += c;
                    if (c == u'"') out += u'"';  // a quote inside is written twice
                }
                out += u'"';
            } else {
                out += text;
            }
            if (col != lastCol) out += sep;
        }
        if (row != lastRow) out += u'\n';
    }
    return util::WriteTextFileReplacing(path, out, CQGlobal::GetDefaultFileEncoding());
}

bool CNPGridObject::LoadCsvFile(const String& path, bool fitCols, bool fitRows, int32_t headerCols,
                                int32_t headerRows) {
    if (fitCols || fitRows) grids::detail::ClearRowAndColFilters(*this);
    int32_t firstCol = 0;
    int32_t firstRow = 0;
    if (headerCols != -1) {
        SetHeaderColCount(headerCols);
        firstCol = -headerCols;
    }
    if (headerRows != -1) {
        SetHeaderRowCount(headerRows);
        firstRow = -headerRows;
    }

    uint32_t kind = 0;
    uint32_t markLength = 0;
    util::FileOps::FILEERROR error{};
    std::unique_ptr<util::TextStream> stream = CQGlobal::OpenTextFileForRead(path, &kind, &markLength, &error);
    if (!stream) return false;
    char16_t buffer[2] = {};
    auto next = [&]() { return CQGlobal::FileGetChar(stream.get(), kind, buffer); };

    int32_t col = firstCol;
    int32_t row = firstRow;
    int32_t highestCol = 0;
    int32_t highestRow = 0;
    auto store = [&](const String& text) {
        if (fitCols && col >= 0 && GetColCount() < col + 1) SetColCount(col + 1);
        if (fitRows && row >= 0 && GetRowCount() < row + 1) SetRowCount(row + 1);
        SetCellData(col, row, text.view());
        highestCol = std::max(highestCol, col);
        highestRow = std::max(highestRow, row);
    };

    for (;;) {
        const char16_t first = next();
        if (first == kEndOfFile) break;
        if (first == u'\n') {
            col = firstCol;
            ++row;
            continue;
        }
        if (first == u'\r') continue;
        String text;
        bool endsLine = false;
        bool endOfFile = false;
        if (first != u',') {
            const bool quoted = first == u'"';
            bool inside = quoted;  // between the opening and the closing quote
            bool closed = false;
            if (!quoted) text += first;
            for (char16_t ch = next();; ch = next()) {
                if (ch == kEndOfFile) {
                    endsLine = endOfFile = true;
                    break;
                }
                if (inside) {
                    if (ch != u'"') {
                        text += ch;  // commas and line breaks inside the quotes are the cell's
                        continue;
                    }
                    ch = next();
                    if (ch == u'"') {
                        text += ch;  // a doubled quote is one quote of the text
                        continue;
                    }
                    inside = false;
                    closed = true;  // the closing quote; ch is the character after it
                    if (ch == kEndOfFile) {
                        endsLine = endOfFile = true;
                        break;
                    }
                }
                if (ch == u'\n') {
                    endsLine = true;
                    break;
                }
                if (ch == u'\r') continue;
                if (ch == u',') break;
                if (!closed) text += ch;  // after the closing quote characters are dropped
            }
        }
        store(text);
        if (endsLine) {
            col = firstCol;
            ++row;
        } else {
            ++col;
        }
        if (endOfFile) break;
    }
    stream->Close();
    if (fitRows) SetRowCount(highestRow + 1);
    if (fitCols) SetColCount(highestCol + 1);
    return true;
}
