// The stretch texts: one table of what is written and what is read for each code.
#include "project/stretch_mode.h"

#include <array>

namespace {

namespace mode = project::StretchMode;

struct StretchText {
    std::u16string_view text;
    int32_t code;
};

// Every text read; the first text of each code is the one written.
constexpr std::array<StretchText, 15> kTexts{{
    {u"NONE", mode::kNone},
    {u"F", mode::kNone},
    {u"FALSE", mode::kNone},
    {u"0", mode::kNone},
    {u"STRETCH_FULL", mode::kStretchFull},
    {u"T", mode::kStretchFull},
    {u"TRUE", mode::kStretchFull},
    {u"1", mode::kStretchFull},
    {u"STRETCH_KEEPRATE", mode::kStretchKeepRate},
    {u"RESIZE_FULL", mode::kResizeFull},
    {u"RESIZE_KEEPRATE", mode::kResizeKeepRate},
    {u"DEFAULT", mode::kDefault},
    {u"ROOT", mode::kDefault},
    {u"FORM", mode::kForm},
    {u"CURRENT", mode::kCurrent},
}};

}  // namespace

int32_t ParseStretchMode(std::u16string_view text) {
    for (const StretchText& entry : kTexts) {
        if (platform::EqualsNoCase(text, entry.text)) return entry.code;
    }
    return mode::kNone;
}

platform::String StretchModeToText(int32_t code) {
    for (const StretchText& entry : kTexts) {
        if (entry.code == code) return platform::String(entry.text);
    }
    return platform::String(u"NONE");
}
