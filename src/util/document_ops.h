// Small helpers of CQGlobal: clipboard text, the full path of the command line's document,
// two edits of file extensions, rounding to decimal places and two text helpers. None keeps
// state. Not here: general path arithmetic (file_ops.h).
#pragma once

#include <cstdint>

#include "base/ref_count.h"
#include "platform/string.h"

namespace util {

class DocumentOps {
public:
    // ---- Clipboard (through the platform's current clipboard; the window is the caller's
    // owner window and is not needed there).

    // True when the text was placed in that format; false without a clipboard or on failure.
    static bool SetClipboardText(const void* window, uint32_t format, const platform::String& text);
    // True when the clipboard held data of that format (copied to text); false leaves text unchanged.
    static bool GetClipboardText(const void* window, uint32_t format, platform::String& text);

    // ---- Paths.

    // The argument unchanged when it holds "http://", "https://" or "login://" or begins with
    // "//"; else its full path (the argument unchanged when none can be made).
    static platform::String GetFullPathUnlessUrl(const platform::String& argument);
    // GetFullPathUnlessUrl, with an empty argument taken as "." (the current folder).
    static platform::String GetFullPathUnlessUrlOrDot(const platform::String& argument);
    // The path with text inserted before its last '.' (at the end when there is none).
    static platform::String InsertBeforeExtension(const platform::String& path, const platform::String& text);
    // The path up to its last '.' followed by the extension; the path unchanged without a '.'.
    static platform::String ReplaceExtension(const platform::String& path, const platform::String& extension);

    // ---- Numbers.

    // The nearest whole number, halves away from zero.
    static double RoundHalfAway(double value);
    // value cut to that many decimal places (negative: tens, hundreds, ...) through a signed
    // 32-bit step, which is clamped to that range: nearest (+0.5), upward (+0.9) and toward zero.
    static double RoundToDigits(double value, int digits);
    static double RoundUpToDigits(double value, int digits);
    static double TruncateToDigits(double value, int digits);
    // value / 1,000,000 (billionths of a second to milliseconds); never fails.
    static uint16_t QuotientByMillion(uint32_t value);

    // ---- Texts.

    // The character at that distance from the end (1 = the last) becomes ch; nothing for an
    // empty text or a distance of 0 or past the start. A 0 character ends the text there.
    static void SetCharFromEnd(platform::String& text, char16_t ch, int distance);
    // The built-in string-table text of the id; empty when there is none.
    static platform::String LoadResourceString(uint32_t id);

protected:
    DocumentOps() = default;
    ~DocumentOps() = default;
};

}  // namespace util

// A reference-counted object that is never freed: its count starts at 1 and Destroy does nothing.
class CQGlobalCounter : public CQRefCnt {
public:
    CQGlobalCounter() = default;
    ~CQGlobalCounter() override = default;
    // Does nothing, so the last Release leaves the object alive.
    void Destroy() override {}
};
