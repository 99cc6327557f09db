// The text-file functions of CQGlobal: the ANSI code page setting, marks and encoding prefixes,
// the opens (through the drive checkers, folder made on demand, error records), whole-file
// reading and writing, the printing and line-reading family, and the text conversions.
// The stream itself is text_file_stream.cpp; the CSV splitter is text_file_csv.cpp.
#include "util/text_file_ops.h"

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <span>

#include "platform/clipboard.h"
#include "platform/code_page.h"
#include "platform/file_descriptor.h"
#include "util/global.h"
#include "util/text_ops.h"

using platform::String;

namespace util {

namespace {

constexpr uint32_t kJapaneseCodePage = 932;
constexpr uint32_t kWesternCodePage = 1252;

// The converter of the current ANSI code page for this thread, remade when the setting changes.
platform::CodePageConverter& AnsiConverter() {
    thread_local std::unique_ptr<platform::CodePageConverter> converter;
    const uint32_t codePage = TextFileOps::GetAnsiCodePage();
    if (!converter || converter->GetCodePage() != codePage) {
        converter = std::make_unique<platform::CodePageConverter>(codePage);
    }
    return *converter;
}

enum class CreateFolder { No, Yes };

void SetError(TextFileOps::FILEERROR* error, uint32_t code, int systemError) {
    if (error == nullptr) return;
    error->m_code = code;
    error->m_systemError = static_cast<uint32_t>(systemError);
}

// The guarded open of the text files, through the path's drive checker: local drives open on
// the calling thread, network drives on the checker's open worker with its time-out. With
// folder creation, a failed open makes the file's folder and tries once more.
std::unique_ptr<TextStream> OpenGuarded(const String& path, std::string_view mode, CreateFolder create,
                                        TextFileOps::FILEERROR* error) {
    if (path.IsEmpty()) {
        SetError(error, TextFileOps::FILEERROR::kInvalidPath, 0);
        return nullptr;
    }
    return DriveCheckOps::OpenTextStreamWithTimeout(path, mode, create == CreateFolder::Yes, error);
}

uint32_t MarkLengthOf(uint32_t code) {
    switch (code) {
        case TextFileOps::kEncodingUtf8:
            return 3;
        case TextFileOps::kEncodingUtf16Be:
        case TextFileOps::kEncodingUtf16Le:
            return 2;
        default:
            return 0;
    }
}

// Copies a text and its terminator into a new buffer.
template <typename Char>
std::unique_ptr<Char[]> NewText(std::basic_string_view<Char> text) {
    auto buffer = std::make_unique<Char[]>(text.size() + 1);
    std::copy(text.begin(), text.end(), buffer.get());
    buffer[text.size()] = 0;
    return buffer;
}

}  // namespace

// ---- The ANSI code page.

uint32_t TextFileOps::GetAnsiCodePage() {
    CQGlobal& global = CQGlobal::Instance();
    const uint32_t set = static_cast<TextFileOps&>(global).m_ansiCodePage.load(std::memory_order_relaxed);
    if (set != 0) return set;
    return global.m_interfaceLanguage == u"ja" ? kJapaneseCodePage : kWesternCodePage;
}

void TextFileOps::SetAnsiCodePage(uint32_t codePage) {
    static_cast<TextFileOps&>(CQGlobal::Instance()).m_ansiCodePage.store(codePage, std::memory_order_relaxed);
}

// ---- Encodings and marks.

void TextFileOps::DetectBom(const uint8_t* bytes, size_t count, uint32_t* kind, uint32_t* length) {
    uint32_t foundKind = 0;
    uint32_t foundLength = 0;
    if (bytes != nullptr) {
        const auto starts = [&](std::initializer_list<uint8_t> mark) {
            return count >= mark.size() && std::equal(mark.begin(), mark.end(), bytes);
        };
        // Four-byte marks first: FF FE 00 00 is UTF-32LE, not UTF-16LE and a zero character.
        if (starts({0x00, 0x00, 0xFE, 0xFF})) {
            foundKind = kEncodingUtf32Be, foundLength = 4;
        } else if (starts({0xFF, 0xFE, 0x00, 0x00})) {
            foundKind = kEncodingUtf32Le, foundLength = 4;
        } else if (starts({0xEF, 0xBB, 0xBF})) {
            foundKind = kEncodingUtf8, foundLength = 3;
        } else if (starts({0xFE, 0xFF})) {
            foundKind = kEncodingUtf16Be, foundLength = 2;
        } else if (starts({0xFF, 0xFE})) {
            foundKind = kEncodingUtf16Le, foundLength = 2;
        }
    }
    if (kind != nullptr) *kind = foundKind;
    if (length != nullptr) *length = foundLength;
}

uint32_t TextFileOps::GetBomLength(int64_t kind) {
    switch (kind) {
        case kEncodingUtf8:
            return 3;
        case kEncodingUtf16Be:
        case kEncodingUtf16Le:
            return 2;
        case kEncodingUtf32Be:
        case kEncodingUtf32Le:
            return 4;
        default:
            return 0;
    }
}

String TextFileOps::GetBomKindName(int64_t kind) {
    static constexpr const char16_t* kNames[] = {u"ANSI", u"UTF8", u"UTF16BE", u"UTF16LE", u"UTF32BE", u"UTF32LE"};
    static_assert(std::size(kNames) == kEncodingUtf32Le + 1);
    if (kind < 0 || kind > kEncodingUtf32Le) return String();
    return kNames[kind];
}

String TextFileOps::GetEncodingName(int64_t code) {
    switch (code) {
        case kEncodingAnsi: {
            // The code page actually written, so a reader of the declaration decodes it right.
            const uint32_t codePage = GetAnsiCodePage();
            if (codePage == kJapaneseCodePage) return u"shift_jis";
            if (codePage == 65001) return u"UTF-8";
            return platform::Format(u"windows-%u", codePage);
        }
        case kEncodingUtf8:
            return u"UTF-8";
        case kEncodingUtf16Be:
        case kEncodingUtf16Le:
            return u"UTF-16";
        case kEncodingUtf32Be:
        case kEncodingUtf32Le:
            return u"UTF-32";
        default:
            return u"ASCII";
    }
}

const char16_t* TextFileOps::ParseEncodingPrefix(const char16_t* path, uint32_t defaultCode, uint32_t* code,
                                                 uint32_t* markLength) {
    uint32_t chosen = defaultCode;
    const char16_t* rest = path;
    if (path != nullptr && path[0] == u'[') {
        const char16_t* close = std::char_traits<char16_t>::find(path, std::char_traits<char16_t>::length(path), u']');
        if (close == nullptr) {
            rest = nullptr;
        } else {
            const std::u16string_view name(path + 1, static_cast<size_t>(close - path - 1));
            if (platform::CompareNoCase(name, u"utf8") == 0) {
                chosen = kEncodingUtf8;
            } else if (platform::CompareNoCase(name, u"utf16le") == 0) {
                chosen = kEncodingUtf16Le;
            } else if (platform::CompareNoCase(name, u"ansi") == 0) {
                chosen = kEncodingAnsi;
            }
            rest = close + 1;
        }
    }
    if (code != nullptr) *code = chosen;
    if (markLength != nullptr) *markLength = MarkLengthOf(chosen);
    return rest;
}

const char16_t* TextFileOps::SkipEncodingPrefix(const char16_t* path) {
    if (path == nullptr || path[0] != u'[') return path;
    const char16_t* close = std::char_traits<char16_t>::find(path, std::char_traits<char16_t>::length(path), u']');
    return close == nullptr ? path : close + 1;
}

String TextFileOps::GetEncodingPrefix(std::u16string_view path) {
    if (path.empty() || path[0] != u'[') return String();
    const size_t close = path.find(u']');
    if (close == std::u16string_view::npos) return String(path);
    return String(path.substr(0, close + 1));
}

// ---- Opening.

std::unique_ptr<TextStream> TextFileOps::OpenTextFile(const String& path, std::string_view mode, uint32_t defaultCode,
                                                      uint32_t* code, uint32_t* markLength, FILEERROR* error) {
    if (path.IsEmpty()) {
        SetError(error, FILEERROR::kInvalidPath, 0);
        return nullptr;
    }
    uint32_t chosen = defaultCode;
    const char16_t* rest = ParseEncodingPrefix(path.c_str(), defaultCode, &chosen, markLength);
    if (code != nullptr) *code = chosen;
    if (rest == nullptr) {
        // "[utf8" and the like: there is no path to open.
        SetError(error, FILEERROR::kInvalidPath, 0);
        return nullptr;
    }
    std::string fullMode(mode);
    if (chosen == kEncodingUtf8) fullMode += ", ccs=UTF-8";
    if (chosen == kEncodingUtf16Le) fullMode += ", ccs=UTF-16LE";
    return OpenGuarded(String(rest), fullMode, CreateFolder::Yes, error);
}

bool TextFileOps::DetectFileEncoding(const String& path, uint32_t* kind, uint32_t* length, FILEERROR* error) {
    std::unique_ptr<TextStream> stream = OpenGuarded(path, "rb", CreateFolder::No, error);
    if (!stream) return false;
    uint8_t head[4];
    const size_t count = stream->ReadRaw(head, sizeof head);
    stream->Close();
    DetectBom(head, count, kind, length);
    return true;
}

std::unique_ptr<TextStream> TextFileOps::OpenTextFileForRead(const String& path, uint32_t* kind, uint32_t* length,
                                                             FILEERROR* error) {
    if (path.IsEmpty()) {
        SetError(error, FILEERROR::kInvalidPath, 0);
        return nullptr;
    }
    uint32_t foundKind = 0;
    uint32_t foundLength = 0;
    if (!DetectFileEncoding(path, &foundKind, &foundLength, error)) return nullptr;
    if (kind != nullptr) *kind = foundKind;
    if (length != nullptr) *length = foundLength;
    return OpenGuarded(path, foundKind != 0 ? "rt, ccs=UTF-8" : "rt", CreateFolder::No, error);
}

// ---- Whole files.

std::unique_ptr<char16_t[]> TextFileOps::ReadTextFile(const String& path) {
    if (path.IsEmpty()) return nullptr;
    uint32_t kind = 0;
    std::unique_ptr<TextStream> stream = OpenTextFileForRead(path, &kind, nullptr, nullptr);
    if (!stream) return nullptr;
    const int64_t size = stream->GetSize();
    // The text grows as it is read, so a mark that is not decoded as such, or a file that grows
    // meanwhile, cannot overrun it.
    if (kind != 0) {
        std::u16string text;
        if (size > 0) text.reserve(static_cast<size_t>(size));
        for (int c; (c = stream->GetWideChar()) >= 0;) text += static_cast<char16_t>(c);
        return NewText<char16_t>(text);
    }
    std::string bytes;
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    for (int b; (b = stream->GetByte()) >= 0;) bytes += static_cast<char>(b);
    stream->Close();
    std::u16string text;
    if (!AnsiToWideString(bytes, text)) return nullptr;
    return NewText<char16_t>(text);
}

std::unique_ptr<uint8_t[]> TextFileOps::ReadWholeFile(const String& path, size_t* size) {
    if (size != nullptr) *size = 0;
    if (path.IsEmpty()) return nullptr;
    std::unique_ptr<TextStream> stream = OpenGuarded(path, "rb", CreateFolder::No, nullptr);
    if (!stream) return nullptr;
    const int64_t length = stream->GetSize();
    if (length < 0) return nullptr;
    const size_t count = static_cast<size_t>(length);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[count + 2]);
    if (!buffer) return nullptr;
    if (stream->ReadRaw(buffer.get(), count) != count) return nullptr;
    // Two zeros: the buffer ends as an 8-bit and as a 16-bit text.
    buffer[count] = 0;
    buffer[count + 1] = 0;
    if (size != nullptr) *size = count;
    return buffer;
}

bool TextFileOps::WriteWholeFile(const String& path, const void* bytes, size_t size) {
    std::unique_ptr<TextStream> stream = OpenGuarded(path, "wb", CreateFolder::Yes, nullptr);
    if (!stream) return false;
    const bool written = size == 0 || (bytes != nullptr && stream->WriteRaw(bytes, size) == size);
    return stream->Close() && written;
}

bool TextFileOps::TruncateAfterLastLineFeed(const String& path) {
    std::unique_ptr<TextStream> stream = OpenGuarded(path, "r+b", CreateFolder::No, nullptr);
    if (!stream) return false;
    uint8_t head[4];
    uint32_t kind = 0;
    uint32_t markLength = 0;
    DetectBom(head, stream->ReadRaw(head, sizeof head), &kind, &markLength);
    if (kind != kEncodingAnsi && kind != kEncodingUtf8 && kind != kEncodingUtf16Le) return false;
    const int64_t size = stream->GetSize();
    if (size < 0) return false;

    // Backwards in blocks: a byte at a time, or a UTF-16 unit at a time counted from the mark
    // (an odd last byte counts as text after the last line feed).
    const int64_t unit = kind == kEncodingUtf16Le ? 2 : 1;
    const int64_t textBytes = size - markLength;
    int64_t end = markLength + textBytes / unit * unit;  // just past the last whole unit
    if (end == size && end > markLength) {
        uint8_t last[2] = {0, 0};
        if (!stream->Seek(end - unit, TextStream::Whence::Begin) ||
            stream->ReadRaw(last, static_cast<size_t>(unit)) != static_cast<size_t>(unit)) {
            return false;
        }
        if (last[0] == '\n' && last[1] == 0) return false;  // already ends with a line feed
    }
    int64_t cut = -1;
    std::string block;
    while (end > markLength && cut < 0) {
        const int64_t start = std::max<int64_t>(markLength, end - 4096);
        block.resize(static_cast<size_t>(end - start));
        if (!stream->Seek(start, TextStream::Whence::Begin) ||
            stream->ReadRaw(block.data(), block.size()) != block.size()) {
            return false;
        }
        for (int64_t at = end - unit; at >= start; at -= unit) {
            const size_t i = static_cast<size_t>(at - start);
            if (block[i] == '\n' && (unit == 1 || block[i + 1] == 0)) {
                cut = at + unit;
                break;
            }
        }
        end = start;
    }
    if (cut < 0) return false;
    if (!stream->Flush() || !platform::TruncateOpenFile(stream->GetDescriptor(), cut)) return false;
    return stream->Close();
}

// ---- Printing and reading.

int TextFileOps::FilePutFormatted(TextStream* stream, uint32_t code, const String& text) {
    if (stream == nullptr) return -1;
    if (code != kEncodingAnsi) return stream->PutWide(text.view()) ? text.GetLength() : -1;
    std::string bytes;
    if (!WideToAnsiString(text.view(), bytes) || !stream->PutBytes(bytes)) return -1;
    return static_cast<int>(bytes.size());
}

int TextFileOps::FilePutString(TextStream* stream, uint32_t code, std::u16string_view text) {
    if (stream == nullptr) return -1;
    if (code != kEncodingAnsi) return stream->PutWide(text) ? 0 : -1;
    std::string bytes;
    return WideToAnsiString(text, bytes) && stream->PutBytes(bytes) ? 0 : -1;
}

char16_t TextFileOps::FileGetChar(TextStream* stream, uint32_t code, char16_t* buffer) {
    constexpr char16_t kEnd = 0xFFFF;
    const auto store = [buffer](char16_t c) {
        if (buffer != nullptr) buffer[0] = c, buffer[1] = 0;
    };
    store(0);
    if (stream == nullptr) return kEnd;
    if (code != kEncodingAnsi) {
        const int c = stream->GetWideChar();
        if (c < 0) return kEnd;
        store(static_cast<char16_t>(c));
        return static_cast<char16_t>(c);
    }
    const int first = stream->GetByte();
    if (first < 0) return kEnd;
    platform::CodePageConverter& converter = AnsiConverter();
    std::string bytes(1, static_cast<char>(first));
    if (converter.IsLeadByte(static_cast<uint8_t>(first))) {
        const int second = stream->GetByte();
        if (second >= 0) bytes += static_cast<char>(second);
    }
    std::u16string wide;
    converter.ToUtf16(bytes, wide);
    const char16_t c = wide.empty() ? char16_t(0) : wide[0];
    store(c);
    return c;
}

char16_t* TextFileOps::FileGetLineUnicode(char16_t* buffer, int n, TextStream* stream) {
    if (buffer == nullptr || stream == nullptr || n < 2) return nullptr;
    int count = 0;
    while (count < n - 1) {
        const int c = stream->GetWideChar();
        if (c < 0) break;
        if (c == u'\n') {
            buffer[count] = 0;
            return buffer;
        }
        buffer[count++] = static_cast<char16_t>(c);
    }
    if (count == 0) return nullptr;
    buffer[count] = 0;
    return buffer;
}

char16_t* TextFileOps::FileGetLine(TextStream* stream, uint32_t code, char16_t* buffer, int n) {
    if (code != kEncodingAnsi) return FileGetLineUnicode(buffer, n, stream);
    if (buffer == nullptr || stream == nullptr || n < 2) return nullptr;
    std::string bytes;
    bool sawLineFeed = false;
    while (bytes.size() < static_cast<size_t>(n - 1)) {
        const int b = stream->GetByte();
        if (b < 0) break;
        if (b == '\n') {
            sawLineFeed = true;
            break;
        }
        bytes += static_cast<char>(b);
    }
    if (bytes.empty() && !sawLineFeed) return nullptr;
    std::u16string wide;
    AnsiToWideString(bytes, wide);
    const size_t count = std::min(wide.size(), static_cast<size_t>(n - 1));
    std::copy_n(wide.begin(), count, buffer);
    buffer[count] = 0;
    return buffer;
}

// ---- Clipboard.

bool TextFileOps::CopyFileToClipboard(const void* /*window*/, uint32_t format, const String& path) {
    platform::Clipboard* clipboard = platform::GetClipboard();
    if (clipboard == nullptr) return false;
    uint32_t kind = 0;
    std::unique_ptr<TextStream> stream = OpenTextFileForRead(path, &kind, nullptr, nullptr);
    if (!stream || stream->GetSize() < 2 || kind != kEncodingUtf16Le) {
        // Opening the clipboard empties it before the file is looked at; the platform's clipboard
        // empties only by placing a text, so an empty one stands for that.
        clipboard->SetText(format, String());
        return false;
    }
    std::u16string text;
    // Every unit up to the real end, so a U+FFFF in the text does not cut it short.
    for (int c; (c = stream->GetWideChar()) >= 0;) text += static_cast<char16_t>(c);
    stream->Close();
    return clipboard->SetText(format, String(std::move(text)));
}

// ---- Conversions.

int TextFileOps::Utf8ToWideAlloc(const char* text, std::unique_ptr<char16_t[]>& out) {
    if (text == nullptr) return 0;
    const std::u16string wide = platform::Utf8ToUtf16(text);
    out = NewText<char16_t>(wide);
    return static_cast<int>(wide.size() * sizeof(char16_t));
}

int TextFileOps::WideToUtf8Alloc(const char16_t* text, std::unique_ptr<char[]>& out) {
    if (text == nullptr) return 0;
    const std::string utf8 = platform::Utf16ToUtf8(text);
    out = NewText<char>(utf8);
    return static_cast<int>(utf8.size());
}

int TextFileOps::AnsiToWideAlloc(const char* text, std::unique_ptr<char16_t[]>& out) {
    if (text == nullptr) return 0;
    std::u16string wide;
    if (!AnsiToWideString(text, wide)) return 0;
    out = NewText<char16_t>(wide);
    return static_cast<int>(wide.size() * sizeof(char16_t));
}

int TextFileOps::AnsiToUtf8Alloc(const char* text, std::unique_ptr<char[]>& out) {
    if (text == nullptr) return 0;
    std::u16string wide;
    if (!AnsiToWideString(text, wide)) return 0;
    const std::string utf8 = platform::Utf16ToUtf8(wide);
    out = NewText<char>(utf8);
    return static_cast<int>(utf8.size());
}

void TextFileOps::Utf8ToWideString(std::string_view bytes, std::u16string& out) { out = platform::Utf8ToUtf16(bytes); }

void TextFileOps::WideToUtf8String(std::u16string_view text, std::string& out) { out = platform::Utf16ToUtf8(text); }

bool TextFileOps::AnsiToWideString(std::string_view bytes, std::u16string& out) {
    return AnsiConverter().ToUtf16(bytes, out);
}

bool TextFileOps::WideToAnsiString(std::u16string_view text, std::string& out) {
    return AnsiConverter().FromUtf16(text, out);
}

String TextFileOps::EncodeBase64Text(std::u16string_view text) {
    const std::string utf8 = platform::Utf16ToUtf8(text);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
    return String::FromUtf8(TextOps::EncodeBase64(bytes));
}

String TextFileOps::DecodeBase64Text(std::u16string_view base64) {
    const std::vector<uint8_t> bytes = TextOps::DecodeBase64(platform::Utf16ToUtf8(base64));
    return String::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace util
