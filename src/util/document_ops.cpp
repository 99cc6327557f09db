// Clipboard text through the platform's clipboard, document paths, extension edits, rounding
// and small text helpers of CQGlobal.
#include "util/document_ops.h"

#include <cmath>
#include <limits>

#include "platform/clipboard.h"
#include "util/file_ops.h"
#include "util/resource_text_ops.h"

using platform::String;

namespace util {

namespace {

// The string-table texts, if the program embeds any, are resources of this type.
constexpr char16_t kStringResourceType[] = u"String";

double CutToDigits(double value, int digits, double add) {
    const double scale = digits >= 0 ? std::pow(10.0, digits) : 1.0 / std::pow(10.0, -digits);
    double scaled = value * scale + add;
    // The 32-bit step of these helpers; out of range (or NaN) it is clamped rather than left
    // undefined.
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    if (std::isnan(scaled)) scaled = 0;
    if (scaled < kMin) scaled = kMin;
    if (scaled > kMax) scaled = kMax;
    return static_cast<double>(static_cast<int32_t>(scaled)) / scale;
}

}  // namespace

bool DocumentOps::SetClipboardText(const void* /*window*/, uint32_t format, const String& text) {
    platform::Clipboard* clipboard = platform::GetClipboard();
    return clipboard != nullptr && clipboard->SetText(format, text);
}

bool DocumentOps::GetClipboardText(const void* /*window*/, uint32_t format, String& text) {
    platform::Clipboard* clipboard = platform::GetClipboard();
    if (clipboard == nullptr) return false;
    String got;
    if (!clipboard->GetText(format, got)) return false;
    text = got;
    return true;
}

String DocumentOps::GetFullPathUnlessUrl(const String& argument) {
    if (argument.Find(u"http://") >= 0 || argument.Find(u"https://") >= 0 || argument.Find(u"login://") >= 0 ||
        argument.StartsWith(u"//"))
        return argument;
    const String full = FileOps::GetFullPathName(argument);
    return full.IsEmpty() ? argument : full;
}

String DocumentOps::GetFullPathUnlessUrlOrDot(const String& argument) {
    return GetFullPathUnlessUrl(argument.IsEmpty() ? String(u".") : argument);
}

String DocumentOps::InsertBeforeExtension(const String& path, const String& text) {
    const int dot = path.ReverseFind(u'.');
    if (dot < 0) return path + text;
    return path.Left(dot) + text + path.Mid(dot);
}

String DocumentOps::ReplaceExtension(const String& path, const String& extension) {
    const int dot = path.ReverseFind(u'.');
    if (dot < 0) return path;
    return path.Left(dot + 1) + extension;
}

double DocumentOps::RoundHalfAway(double value) {
    return value >= 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
}

double DocumentOps::RoundToDigits(double value, int digits) { return CutToDigits(value, digits, 0.5); }

double DocumentOps::RoundUpToDigits(double value, int digits) { return CutToDigits(value, digits, 0.9); }

double DocumentOps::TruncateToDigits(double value, int digits) { return CutToDigits(value, digits, 0.0); }

uint16_t DocumentOps::QuotientByMillion(uint32_t value) { return static_cast<uint16_t>(value / 1000000u); }

void DocumentOps::SetCharFromEnd(String& text, char16_t ch, int distance) {
    const int length = text.GetLength();
    if (length == 0 || distance <= 0 || distance > length) return;
    // A 0 ends a zero-terminated text there; our text carries its length, so it is cut.
    if (ch == 0) {
        text = text.Left(length - distance);
        return;
    }
    text.SetAt(length - distance, ch);
}

String DocumentOps::LoadResourceString(uint32_t id) {
    String text;
    if (!ResourceTextOps::LoadTextResource(id, kStringResourceType, text)) return {};
    return text;
}

}  // namespace util
