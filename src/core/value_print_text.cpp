// CNValue's printable text tables: a table laid out on fixed-width pages with column widths,
// frame characters, repeated header rows, page header and footer lines and blank margins.
// Character widths come from the East Asian Width property: full and wide count 2, others 1.
// Not here: printing itself; the output is a text file for a fixed-width printer font.
#include "core/value.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/char_properties.h"
#include "platform/string_format.h"
#include "util/global.h"
#include "util/text_file_ops.h"

using platform::String;
using util::TextStream;

namespace {

constexpr std::u16string_view kPagePlaceholder = u"[%PAGE%]";

// The code point at text[i] and how many units it takes (a lone surrogate stands for itself).
char32_t CodePointAt(std::u16string_view text, size_t i, size_t& units) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        units = 2;
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    units = 1;
    return c;
}

String Blanks(uint64_t count) { return String(static_cast<int>(std::min<uint64_t>(count, INT32_MAX)), u' '); }

// The first character of a frame piece (a pair of units for a character above U+FFFF); empty
// when the piece is empty.
String FirstCharacter(const String& piece) {
    if (piece.IsEmpty()) return String();
    size_t units = 1;
    CodePointAt(piece.view(), 0, units);
    return piece.Left(static_cast<int>(units));
}

// A page text with the page number in place of the placeholder, cut to length characters.
String PageText(std::u16string_view text, uint32_t page, int length) {
    String s(text);
    s.Replace(kPagePlaceholder, platform::Format(u"%d", page).view());
    return s.Left(length);
}

// Writes texts as plain text ("%" means nothing) and remembers a failed write.
class PrintFile {
public:
    PrintFile(TextStream* stream, uint32_t code) : m_stream(stream), m_code(code) {}
    bool Put(std::u16string_view text) {
        if (CQGlobal::FilePrintfString(m_stream, m_code, u"%s", text) < 0) m_failed = true;
        return !m_failed;
    }
    void LineFeeds(int32_t count) {
        for (int32_t i = 0; i < count; ++i) Put(u"\n");
    }
    bool Failed() const { return m_failed; }

private:
    TextStream* m_stream;
    uint32_t m_code;
    bool m_failed = false;
};

}  // namespace

// What every row line needs, worked out once per table.
struct CNValue::PrintLayout {
    CNValue fitted;
    std::vector<uint32_t> widths;
    uint32_t columns = 0;
    uint32_t rows = 0;
    uint32_t headerRows = 0;
    String margin;
    String leftBorder;
    String rightBorder;
    String columnSeparator;
    String rowRule;     // each rule is the margin, its character W times and a line feed;
    String bottomRule;  // empty when its character is not set
    String headerRule;
};

// ---- Widths and cutting.

uint32_t CNValue::GetTextWidth(std::u16string_view text) {
    uint32_t width = 0;
    for (size_t i = 0, units = 1; i < text.size(); i += units)
        width += platform::GetCharacterWidth(CodePointAt(text, i, units));
    return width;
}

String CNValue::LeftByWidth(std::u16string_view text, uint32_t limit) {
    uint64_t width = 0;
    size_t end = 0;
    for (size_t i = 0, units = 1; i < text.size(); i += units) {
        width += platform::GetCharacterWidth(CodePointAt(text, i, units));
        // A wide character that would pass the limit is left out, so the cell keeps its width.
        if (width > limit) break;
        end = i + units;
    }
    return String(text.substr(0, end));
}

uint32_t CNValue::FitColumnTexts(const CNValue& table, CNValue& result, const CNValue& widths, bool ellipsis) {
    if (table.m_dimCount == 0 || table.m_dimCount > 2 || table.m_count == 0) {
        result.Clear();
        return 0;
    }
    CNValue fitted;
    if (!fitted.SetDimensions(table.m_dimCount, table.m_sizes)) {
        result.Clear();
        return 0;
    }
    const uint32_t columns = table.GetFirstDimensionSize();
    const uint32_t rows = table.m_dimCount == 1 ? 1 : table.GetDimensionSize(1);
    uint32_t total = 0;
    for (uint32_t c = 0; c < columns; ++c) {
        const uint32_t w = CQGlobal::DoubleToULong(widths.GetNumber(c));
        total += w;
        for (uint32_t r = 0; r < rows; ++r) {
            const uint32_t i = c * rows + r;
            if (w == 0) {
                fitted.m_elements[i].SetString(u"");
                continue;
            }
            String text = table.GetText(i);
            const uint32_t t = GetTextWidth(text.view());
            if (t > w) {
                if (ellipsis && w >= 3) {
                    text = LeftByWidth(text.view(), w - 2);
                    text += u"..";
                } else {
                    text = LeftByWidth(text.view(), w);
                }
            }
            const uint32_t now = GetTextWidth(text.view());
            if (now < w) text += Blanks(w - now);
            fitted.m_elements[i].SetString(text.view());
        }
    }
    result.AdoptStorage(fitted);
    return total;
}

// ---- Page lines.

void CNValue::FillPageLine(String& line, std::u16string_view left, std::u16string_view centre,
                           std::u16string_view right, uint32_t page) {
    const int length = line.GetLength();
    if (!left.empty()) {
        const String text = PageText(left, page, length);
        line = text + line.Right(length - text.GetLength());
    }
    if (!centre.empty()) {
        const String text = PageText(centre, page, length);
        const int pad = (length - text.GetLength()) / 2;
        line = line.Left(pad) + text + line.Right(length - pad - text.GetLength());
    }
    if (!right.empty()) {
        const String text = PageText(right, page, length);
        line = line.Left(length - text.GetLength()) + text;
    }
}

void CNValue::SplitByString(std::u16string_view text, std::u16string_view separator, std::vector<String>& out) {
    CQGlobal::SplitString(text, separator, out);
}

// ---- Rows and pages.

bool CNValue::WritePrintRow(TextStream* file, uint32_t code, const PrintLayout& layout, uint32_t row) {
    String line = layout.margin;
    for (uint32_t c = 0; c < layout.columns; ++c) {
        line += c == 0 ? layout.leftBorder : layout.columnSeparator;
        line += u' ';
        if (row < layout.rows) {
            line += layout.fitted.m_elements[c * layout.rows + row].TextView();
        } else {
            line += Blanks(layout.widths[c]);
        }
        line += u' ';
    }
    line += layout.rightBorder;
    line += u'\n';
    if (layout.headerRows > 0 && row == layout.headerRows - 1) {
        line += layout.headerRule;
    } else if (row == layout.rows - 1) {
        line += layout.bottomRule;
    } else {
        line += layout.rowRule;
    }
    return CQGlobal::FilePrintfString(file, code, u"%s", line.view()) >= 0;
}

bool CNValue::SavePrintText(const String& path, const CNValue& widths, std::u16string_view frame, uint32_t headerRows,
                            std::u16string_view headerLeft, std::u16string_view headerCentre,
                            std::u16string_view headerRight, std::u16string_view footerLeft,
                            std::u16string_view footerCentre, std::u16string_view footerRight, int32_t leftMargin,
                            int32_t topLines, int32_t linesAfterHeader, int32_t linesBeforeFooter, int32_t bottomLines,
                            int32_t rowsPerPage, bool paging) const {
    if (m_dimCount == 0 || m_dimCount > 2 || m_count == 0 || path.IsEmpty()) return false;
    uint32_t code = 0;
    uint32_t markLength = 0;
    util::TextFileOps::FILEERROR error{};
    std::unique_ptr<TextStream> stream =
        CQGlobal::OpenTextFile(path, "wt", CQGlobal::GetDefaultFileEncoding(), &code, &markLength, &error);
    if (!stream) return false;

    PrintLayout layout;
    const uint32_t totalWidth = FitColumnTexts(*this, layout.fitted, widths, true);
    layout.columns = GetFirstDimensionSize();
    layout.rows = m_dimCount == 1 ? 1 : GetDimensionSize(1);
    layout.headerRows = headerRows;
    for (uint32_t c = 0; c < layout.columns; ++c) layout.widths.push_back(CQGlobal::DoubleToULong(widths.GetNumber(c)));

    std::vector<String> pieces;
    SplitByString(frame, u",", pieces);
    pieces.resize(std::max<size_t>(pieces.size(), 7));
    const String top = FirstCharacter(pieces[0]);
    layout.leftBorder = FirstCharacter(pieces[1]);
    const String bottom = FirstCharacter(pieces[2]);
    layout.rightBorder = FirstCharacter(pieces[3]);
    const String rowRule = FirstCharacter(pieces[4]);
    layout.columnSeparator = FirstCharacter(pieces[5]);
    const String headerRule = FirstCharacter(pieces[6]);

    const uint64_t lineWidth = uint64_t{totalWidth} + 2 * uint64_t{layout.columns} +
                               (layout.leftBorder.IsEmpty() ? 0 : 1) + (layout.rightBorder.IsEmpty() ? 0 : 1) +
                               (layout.columnSeparator.IsEmpty() ? 0 : layout.columns - 1);
    layout.margin = Blanks(leftMargin > 0 ? static_cast<uint64_t>(leftMargin) : 0);
    const auto rule = [&](const String& ch) {
        if (ch.IsEmpty()) return String();
        String line = layout.margin;
        for (uint64_t i = 0; i < lineWidth; ++i) line += ch;
        return line + u'\n';
    };
    const String topRule = rule(top);
    layout.rowRule = rule(rowRule);
    layout.bottomRule = rule(bottom);
    layout.headerRule = rule(headerRule);

    PrintFile file(stream.get(), code);
    const auto pageLine = [&](std::u16string_view left, std::u16string_view centre, std::u16string_view right,
                              uint32_t page) {
        if (left.empty() && centre.empty() && right.empty()) return;
        String line = Blanks(lineWidth);
        FillPageLine(line, left, centre, right, page);
        file.Put(layout.margin.view());
        file.Put(line.view());
        file.Put(u"\n");
    };

    uint32_t next = headerRows;
    bool written = true;
    for (uint32_t page = 1;; ++page) {
        file.LineFeeds(topLines);
        pageLine(headerLeft, headerCentre, headerRight, page);
        file.LineFeeds(linesAfterHeader);
        file.Put(topRule.view());
        for (uint32_t r = 0; r < headerRows && written; ++r) written = WritePrintRow(stream.get(), code, layout, r);
        const uint32_t left = next < layout.rows ? layout.rows - next : 0;
        uint32_t printed = left;
        uint32_t blanks = 0;
        if (paging && rowsPerPage > 0 && left > static_cast<uint32_t>(rowsPerPage)) {
            printed = static_cast<uint32_t>(rowsPerPage);
        } else if (rowsPerPage > 0 && left < static_cast<uint32_t>(rowsPerPage)) {
            blanks = static_cast<uint32_t>(rowsPerPage) - left;
        }
        for (uint32_t k = 0; k < printed && written; ++k) written = WritePrintRow(stream.get(), code, layout, next + k);
        for (uint32_t k = 0; k < blanks && written; ++k) {
            written = WritePrintRow(stream.get(), code, layout, std::max(layout.rows, next) + k);
        }
        next += printed;
        file.LineFeeds(linesBeforeFooter);
        pageLine(footerLeft, footerCentre, footerRight, page);
        file.LineFeeds(bottomLines);
        if (next >= layout.rows || !written || file.Failed()) break;
    }
    const bool closed = stream->Close();
    return closed && written && !file.Failed();
}
