// Shared helpers of the built-in functions: result shapes, display widths, double-byte flags,
// signed-zero texts and reduction shapes.
// Not here: any function of the library itself.
#include "builtins/builtin_dispatch_helpers.h"

#include <string>
#include <vector>

#include "builtins/builtin_args.h"
#include "platform/char_properties.h"
#include "platform/code_page.h"
#include "platform/number_text.h"
#include "util/global.h"

namespace builtins {

const CNValue kNoArgumentValue{};

bool ShapeLike(CNValue& result, const CNValue& source) {
    const uint16_t count = source.GetDimensionCount();
    if (source.IsEmpty() || count == 0) {
        result.Clear();
        return true;
    }
    // Most values have one or two dimensions: their sizes on the stack, as every element-wise
    // built-in shapes its result here on each call.
    constexpr uint16_t kFew = 8;
    uint32_t few[kFew];
    std::vector<uint32_t> many(count > kFew ? count : 0);
    uint32_t* sizes = count > kFew ? many.data() : few;
    for (uint16_t d = 0; d < count; ++d) sizes[d] = source.GetDimensionSize(d);
    return result.SetDimensions(count, sizes);
}

int32_t GetDisplayWidth(std::u16string_view text, int32_t length) {
    if (length < 1) return 0;
    const size_t units = std::min(text.size(), static_cast<size_t>(length));
    int32_t width = 0;
    // Unit by unit, as the width is defined; a surrogate half is neither wide nor full-width.
    for (size_t i = 0; i < units; ++i) width += static_cast<int32_t>(platform::GetCharacterWidth(text[i]));
    return width;
}

void MarkDoubleByteChars(CNValue& output, std::string_view bytes, uint32_t codePage) {
    platform::CodePageConverter converter(codePage);
    std::vector<bool> flags;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (converter.IsLeadByte(static_cast<uint8_t>(bytes[i]))) {
            if (i + 1 >= bytes.size()) break;
            flags.push_back(true);
            ++i;
        } else {
            flags.push_back(false);
        }
    }
    if (flags.empty() || !output.SetArraySize(static_cast<uint32_t>(flags.size()))) {
        output.Clear();
        return;
    }
    for (uint32_t i = 0; i < flags.size(); ++i) output.SetBoolAt(flags[i] ? 1 : 0, i);
}

void GetDoubleByteFlags(CNValue& output, std::u16string_view text) {
    const uint32_t codePage = CQGlobal::GetAnsiCodePage();
    platform::CodePageConverter converter(codePage);
    std::string bytes;
    if (!converter.FromUtf16(text, bytes)) {
        // Without a converter every unit is one character of its own.
        bytes.assign(text.size(), '?');
    }
    MarkDoubleByteChars(output, bytes, codePage);
}

bool IsSignedZeroText(std::u16string_view text) {
    if (text.size() < 2 || (text[0] != u'-' && text[0] != u'+')) return false;
    return platform::Atof(text.substr(1)) == 0.0;
}

void GetReductionShape(const CNValue& source, CNValue& target, uint32_t& groupLength, uint32_t& groupCount,
                       int32_t whole) {
    const uint16_t count = source.GetDimensionCount();
    if (count == 0) {
        groupLength = 0;
        groupCount = 0;
        return;
    }
    if (count == 1 || whole != 0) {
        groupLength = source.GetElementCount();
        groupCount = 1;
        target.SetDimensions(1, nullptr);
        return;
    }
    groupLength = source.GetDimensionSize(static_cast<uint16_t>(count - 1));
    groupCount = groupLength == 0 ? 0 : source.GetElementCount() / groupLength;
    std::vector<uint32_t> sizes(count - 1u);
    for (uint16_t d = 0; d + 1 < count; ++d) sizes[d] = source.GetDimensionSize(d);
    target.SetDimensions(static_cast<uint16_t>(count - 1), sizes.data());
}

}  // namespace builtins
