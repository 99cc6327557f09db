// Fuzz driver: clipboard text pasted into a grid of editable cells with one label among them, at
// a position taken from the first two bytes, through the desktop clipboard of offscreen Qt.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "grids/core_test_grid.h"
#include "platform/clipboard.h"
#include "platform/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static const bool offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;
    static platform::WidgetSession session;  // lives to the end of the run
    (void)offscreen;
    platform::Clipboard* clipboard = platform::GetClipboard();
    if (!clipboard) std::abort();
    clipboard->SetText(13, fuzz::TextOf(data + 2, size - 2));
    auto grid = gridtest::MakeGrid(1, 1, 6, 5);
    if (!grid->SetCellTypeByTarget(CNPGridObject::kTargetAll, u"edit", 0, 0) ||
        !grid->SetCellTypeByTarget(CNPGridObject::kTargetCell, u"label", 2, 1))
        std::abort();
    grid->SetCellData(2, 1, u"keep");
    grid->Paste(data[0] % 8 - 1, data[1] % 8 - 1);
    if (grid->GetCellData(2, 1) != platform::String(u"keep") || grid->GetRowCount() != 6 || grid->GetColCount() != 5)
        std::abort();
    return 0;
}
