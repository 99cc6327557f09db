// CNPGridObject's clipboard: copying ranges as tab-separated text through the copy file in the
// program's data folder, cutting, and pasting tab-separated text into editable cells.
// Not here: the keys that call these (grid_keys*.cpp) or the clipboard itself (platform).
#include <vector>

#include "grids/cell_store.h"
#include "grids/celltypes/cell_type.h"
#include "grids/grid_object.h"
#include "grids/grid_ranges.h"
#include "objects/object_folders.h"
#include "objects/view_connection_point.h"
#include "util/global.h"

using platform::String;

namespace {

constexpr uint32_t kUnicodeTextFormat = 13;

// A cell text as one clipboard field: no line breaks or tabs of its own.
String CleanField(String text) {
    text.Remove(u'\r');
    text.Remove(u'\n');
    text.Remove(u'\t');
    return text;
}

}  // namespace

void CNPGridObject::CopySelection(const CRanges& ranges) {
    const String path = GetAppDataFolder() + u"copy.txt";
    uint32_t code = 0;
    uint32_t markLength = 0;
    util::FileOps::FILEERROR error{};
    std::unique_ptr<util::TextStream> stream =
        CQGlobal::OpenTextFile(path, "wt", CQGlobal::kEncodingUtf16Le, &code, &markLength, &error);
    if (!stream) return;
    bool failed = false;
    auto field = [&](const String& text, bool lastInLine) {
        if (CQGlobal::FilePrintfString(stream.get(), code, lastInLine ? u"%s" : u"%s\t", CleanField(text).view()) < 0) {
            failed = true;
        }
    };
    auto lineEnd = [&] {
        if (CQGlobal::FilePutString(stream.get(), code, u"\n") < 0) failed = true;
    };

    if (ranges.m_kind == CRanges::kKindCols) {
        CNValue table;
        if (GetRangeData(table, ranges) && table.GetDimensionCount() == 2) {
            const uint32_t cols = table.GetDimensionSize(0);
            const uint32_t rows = table.GetDimensionSize(1);
            for (uint32_t r = 0; r < rows; ++r) {
                for (uint32_t c = 0; c < cols; ++c) field(table.GetTextOrEmpty(c * rows + r), c + 1 == cols);
                if (r + 1 < rows) lineEnd();
            }
        }
    } else {
        const size_t count = ranges.size();
        for (size_t i = 0; i < count; ++i) {
            const CRange* range = ranges.GetAt(static_cast<int32_t>(i));
            if (!range) continue;
            for (int32_t row = range->m_row1; row <= range->m_row2; ++row) {
                for (int32_t col = range->m_col1; col <= range->m_col2; ++col) {
                    field(GetCellData(DisplayColToCol(col), DisplayRowToRow(row)), col == range->m_col2);
                }
                if (row != range->m_row2 || i + 1 != count) lineEnd();
            }
        }
    }
    // A copy file that did not reach the disk must not replace the clipboard's text.
    if (!stream->Close() || failed) return;
    CNPViewConnectionPoint* view = GetView();
    CQGlobal::CopyFileToClipboard(view ? view->GetFrameWnd() : nullptr, kUnicodeTextFormat, path);
}

void CNPGridObject::CutSelection(const CRanges& ranges) {
    CopySelection(ranges);
    ClearDataInRanges(ranges, true);
}

void CNPGridObject::Paste(int32_t displayCol, int32_t displayRow) {
    CNPViewConnectionPoint* view = GetView();
    String text;
    if (!CQGlobal::GetClipboardText(view ? view->GetFrameWnd() : nullptr, kUnicodeTextFormat, text)) return;
    text.Replace(u"\r\n", u"\n");
    std::vector<String> lines;
    CQGlobal::SplitString(text.view(), u"\n", lines);
    const int32_t rows = GetDisplayRowCount(false);
    const int32_t cols = GetDisplayColCount(false);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int64_t targetRow = static_cast<int64_t>(displayRow) + static_cast<int64_t>(i);
        if (targetRow >= rows) break;
        if (i + 1 == lines.size() && lines[i].IsEmpty()) break;  // a final line end adds no row
        std::vector<String> fields;
        CQGlobal::SplitString(lines[i].view(), u"\t", fields);
        for (size_t j = 0; j < fields.size(); ++j) {
            const int64_t targetCol = static_cast<int64_t>(displayCol) + static_cast<int64_t>(j);
            if (targetCol >= cols) break;
            const int32_t col = DisplayColToCol(static_cast<int32_t>(targetCol));
            const int32_t row = DisplayRowToRow(static_cast<int32_t>(targetRow));
            const CCellType* type = GetEffectiveCellType(col, row);
            if (type && type->IsEditable()) ChangeCellData(col, row, fields[j].view());
        }
    }
}
