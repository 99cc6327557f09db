// Fuzz driver: grid filter texts split into words and terms (quotes, ranges, wildcards, "or"
// and "not"), with a date-time format taken from the text's first line.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "grids/filters/filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::String text = fuzz::TextOf(data, size);
    const std::u16string_view all = text.view();
    const size_t line = all.find(u'\n');
    const std::u16string_view format = line == std::u16string_view::npos ? std::u16string_view() : all.substr(0, line);
    const std::u16string_view filter = line == std::u16string_view::npos ? all : all.substr(line + 1);
    CNPGridObject::CFilter::TERMS terms;
    CNPGridObject::CFilter::ParseFilterText(terms, filter, format, nullptr);
    CNPGridObject::CFilter::TERM term;
    (void)CNPGridObject::CFilter::ParseCondition(filter, 0, format, nullptr, term);
    return 0;
}
