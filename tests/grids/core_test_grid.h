// A grid control for the core tests that records the grid events it fires, and small helpers
// to build one with a given shape and to make list values. Not a test of its own.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "grids/cell_store.h"
#include "grids/grid_control.h"

namespace gridtest {

class RecordingGrid : public CNPGridControl {
public:
    std::vector<std::string> events;

    void FireSelectChanged() override {
        events.push_back("select " + std::to_string(GetSelectedFirstCol()) + "," +
                         std::to_string(GetSelectedFirstRow()) + "," + std::to_string(GetSelectedLastCol()) + "," +
                         std::to_string(GetSelectedLastRow()));
        CNPGridControl::FireSelectChanged();
    }
    void FireCursorChanged() override {
        events.push_back("cursor " + std::to_string(GetCursorCol()) + "," + std::to_string(GetCursorRow()));
        CNPGridControl::FireCursorChanged();
    }
    void FireEditChanged(std::u16string_view text, int32_t col, int32_t row) override {
        events.push_back("edit " + std::to_string(col) + "," + std::to_string(row) + " " +
                         platform::String(text).ToUtf8());
        CNPGridControl::FireEditChanged(text, col, row);
    }
};

struct Releaser {
    void operator()(CQRefCnt* object) const { object->Release(); }
};
using GridPtr = std::unique_ptr<RecordingGrid, Releaser>;

// A grid with that many header rows and columns and data rows and columns.
inline GridPtr MakeGrid(int32_t headerRows, int32_t headerCols, int32_t rows, int32_t cols) {
    GridPtr grid(new RecordingGrid());
    grid->SetHeaderRowCount(headerRows);
    grid->SetHeaderColCount(headerCols);
    grid->SetRowCount(rows);
    grid->SetColCount(cols);
    return grid;
}

// A one-dimensional value of texts.
inline CNValue List(std::initializer_list<const char16_t*> items) {
    CNValue value;
    value.SetArraySize(static_cast<uint32_t>(items.size()));
    uint32_t i = 0;
    for (const char16_t* item : items) value.SetStringAt(item, i++);
    return value;
}

// The block of the cell as "c1,r1-c2,r2", or "-" when it is not merged.
inline std::string Block(const CNPGridObject& grid, int32_t col, int32_t row) {
    const CNPGridObject::CCell* cell = grid.GetCell(col, row);
    if (!CNPGridObject::IsMergedCell(cell)) return "-";
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    grid.GetMergeRange(col, row, c1, r1, c2, r2);
    return std::to_string(c1) + "," + std::to_string(r1) + "-" + std::to_string(c2) + "," + std::to_string(r2);
}

}  // namespace gridtest
