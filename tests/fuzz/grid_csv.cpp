// Fuzz driver: grid CSV files read from a real file into a grid fitted to them, saved again with
// the comma (every field quoted when the first byte is odd) and read into a fresh grid, which
// must hold every text as the first did: a saved grid always reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"

#include "grids/core_test_grid.h"

namespace {

// A text the file encoding cannot carry (a lone surrogate) may come back changed.
bool HasSurrogate(std::u16string_view text) {
    for (const char16_t unit : text)
        if (unit >= 0xD800 && unit <= 0xDFFF) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path& folder = fuzz::DriverFolder("grid_csv");
    const std::filesystem::path input = folder / "in.csv";
    const std::filesystem::path output = folder / "out.csv";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    const bool quoteAll = (data[0] & 1) != 0;
    auto grid = gridtest::MakeGrid(0, 0, 1, 1);
    if (!grid->LoadCsvFile(platform::String::FromUtf8(input.string()), true, true, -1, -1)) std::abort();
    const platform::String written = platform::String::FromUtf8(output.string());
    if (!grid->SaveCsvFile(written, false, false, quoteAll, u',', false)) std::abort();
    auto back = gridtest::MakeGrid(0, 0, 1, 1);
    if (!back->LoadCsvFile(written, true, true, -1, -1)) std::abort();
    for (int32_t row = 0; row < grid->GetRowCount(); ++row) {
        for (int32_t col = 0; col < grid->GetColCount(); ++col) {
            const platform::String text = grid->GetCellData(col, row);
            if (text != back->GetCellData(col, row) && !HasSurrogate(text.view())) std::abort();
        }
    }
    std::error_code ignored;
    std::filesystem::remove(input, ignored);
    std::filesystem::remove(output, ignored);
    return 0;
}
