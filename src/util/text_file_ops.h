// Text files of CQGlobal: byte-order marks and encoding prefixes, opening text files in UTF-8,
// UTF-16LE or the ANSI code page, the printf-style writers and the line readers that follow the
// stream's encoding, whole-file reading and writing, text conversions and the CSV splitter.
// TextStream is the stream these work on, in place of the C runtime's text and Unicode modes.
// Not here: path arithmetic and file operations (file_ops.h), drive checks and the guarded
// open (drive_check_ops.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/string.h"
#include "platform/string_format.h"
#include "util/file_ops.h"

namespace util {

// One open file, descriptor based, with the behaviour of an fopen mode of the C runtime:
// "r", "w", "a", each with "+", then "t" (the default) or "b", optionally followed by
// ", ccs=UTF-8" or ", ccs=UTF-16LE" (the Unicode modes).
// - Text modes write a line feed as CR LF and read CR LF as a line feed; binary modes do neither.
// - Unicode modes write UTF-8 or UTF-16LE from UTF-16 text. A new or emptied file gets its
//   byte-order mark first; an existing file keeps the encoding its own mark names (FF FE
//   UTF-16LE, EF BB BF UTF-8, else the mode's); reading skips the mark.
// - Other modes are narrow: bytes in and out, converted by the callers.
// One thread uses a stream at a time. Closing (or destroying) writes what is buffered.
class TextStream {
public:
    enum class Encoding { Narrow, Utf8, Utf16Le };
    enum class Whence { Begin, Current, End };

    // Opens a POSIX path. Null when the mode text is not one of the forms above (errno EINVAL)
    // or the open fails (errno of the failure); systemError, when given, receives errno.
    static std::unique_ptr<TextStream> Open(const std::string& posixPath, std::string_view mode,
                                            int* systemError = nullptr);
    ~TextStream();
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    // Writes what is buffered and closes the descriptor; false when a write or the close failed
    // (or it was closed before). Every later call fails.
    bool Close();

    Encoding GetEncoding() const { return m_encoding; }
    bool IsUnicode() const { return m_encoding != Encoding::Narrow; }
    bool IsText() const { return m_text; }

    // Unicode streams only: the text in the stream's encoding. False on a narrow stream, a
    // stream not open for writing, or a failed write.
    bool PutWide(std::u16string_view text);
    // Narrow streams only: the bytes as they are (line feeds as CR LF in text mode). False on a
    // Unicode stream, a stream not open for writing, or a failed write.
    bool PutBytes(std::string_view bytes);
    // Unicode streams only: the next UTF-16 unit (a character above U+FFFF in two calls, invalid
    // UTF-8 as U+FFFD); -1 at the end, on a read error or on a narrow stream.
    int GetWideChar();
    // Narrow streams only: the next byte; -1 at the end, on a read error or on a Unicode stream.
    int GetByte();
    // Raw bytes, no translation, whatever the mode; the count read or written (short on the end
    // of the file or an error).
    size_t ReadRaw(void* buffer, size_t size);
    size_t WriteRaw(const void* bytes, size_t size);

    // Writes the buffered bytes to the file; false when that fails.
    bool Flush();
    // The byte position in the file (marks included); -1 when it cannot be told.
    int64_t Tell();
    // Moves to a byte position (marks included); false when the seek fails.
    bool Seek(int64_t offset, Whence whence);
    // The file's size in bytes, with what is buffered; -1 when it cannot be told.
    int64_t GetSize();
    // True once a read found the end of the file (cleared by Seek).
    bool IsAtEnd() const { return m_atEnd; }
    // True once a read or write failed.
    bool HasError() const { return m_error; }
    // The descriptor, -1 once closed.
    int GetDescriptor() const { return m_file; }

private:
    TextStream(int file, bool readable, bool writable, bool text, Encoding encoding);

    bool WriteEncoded(std::string_view bytes);
    bool FlushWrite();
    void DropReadBuffer();
    bool FillRead(size_t wanted);
    int PeekRawByte(size_t index);
    int ReadUnit();

    int m_file;
    bool m_readable;
    bool m_writable;
    bool m_text;
    Encoding m_encoding;
    bool m_atEnd = false;
    bool m_error = false;
    bool m_writeFailed = false;
    std::string m_writeBuffer;
    std::string m_readBuffer;
    size_t m_readPos = 0;
    int m_pendingUnit = -1;  // the low surrogate of a character read as two units
};

class TextFileOps {
public:
    using FILEERROR = FileOps::FILEERROR;

    // Encoding codes; also the kinds of byte-order marks.
    static constexpr uint32_t kEncodingAnsi = 0;
    static constexpr uint32_t kEncodingUtf8 = 1;
    static constexpr uint32_t kEncodingUtf16Be = 2;
    static constexpr uint32_t kEncodingUtf16Le = 3;
    static constexpr uint32_t kEncodingUtf32Be = 4;
    static constexpr uint32_t kEncodingUtf32Le = 5;

    // ---- The ANSI code page.

    // The code page of ANSI texts: the one set, else 932 with the Japanese interface and 1252
    // with any other.
    static uint32_t GetAnsiCodePage();
    // Sets the code page of ANSI texts for the process; 0 goes back to the default.
    static void SetAnsiCodePage(uint32_t codePage);

    // ---- Encodings and marks.

    // Always 1 (UTF-8).
    static uint32_t GetDefaultFileEncoding() { return kEncodingUtf8; }
    // The mark the first bytes start with; kind and length 0 when none (or bytes is null).
    static void DetectBom(const uint8_t* bytes, size_t count, uint32_t* kind, uint32_t* length);
    // 0 for codes without a mark and outside 0-5.
    static uint32_t GetBomLength(int64_t kind);
    // "ANSI", "UTF8", "UTF16BE", "UTF16LE", "UTF32BE", "UTF32LE"; empty outside 0-5.
    static platform::String GetBomKindName(int64_t kind);
    // The charset name for an XML declaration: the ANSI code page's ("shift_jis", "windows-1252"),
    // "UTF-8", "UTF-16", "UTF-32"; "ASCII" outside 0-5.
    static platform::String GetEncodingName(int64_t code);
    // The position after a leading "[utf8]", "[utf16le]" or "[ansi]" (any case), with the chosen
    // code (the default for any other name or empty brackets) and its mark length. The path
    // itself with the default code when it does not start with '['; null when ']' is missing.
    static const char16_t* ParseEncodingPrefix(const char16_t* path, uint32_t defaultCode, uint32_t* code,
                                               uint32_t* markLength);
    // The position after a leading bracketed prefix; the path itself without '[' or ']'.
    static const char16_t* SkipEncodingPrefix(const char16_t* path);
    // The leading prefix with its brackets; empty without '[' at the start, the whole text
    // without ']'.
    static platform::String GetEncodingPrefix(std::u16string_view path);

    // ---- Opening.

    // Opens a path that may carry an encoding prefix with an fopen mode ("wt", "at", "a+t", "rt");
    // the chosen code (1 and 3 open in the Unicode modes, 0 narrow) and its mark length are passed
    // out. The file's folder is made when the first open fails. Every open of this group goes
    // through the drive checker (DriveCheckOps::OpenTextStreamWithTimeout): on a network drive it
    // runs on the checker's worker and gives up after about 4.9 s. Null on failure with the
    // record's code: 6 for an empty path, a prefix without ']' or no drive root, 5 for a drive of
    // unknown kind, 3 for a network drive that is down, 1 on a time-out, 4 when the folder
    // cannot be made, 2 with errno when the open fails.
    static std::unique_ptr<TextStream> OpenTextFile(const platform::String& path, std::string_view mode,
                                                    uint32_t defaultCode, uint32_t* code, uint32_t* markLength,
                                                    FILEERROR* error);
    // The mark of a file's first four bytes; false (kind and length untouched) when it cannot be
    // opened.
    static bool DetectFileEncoding(const platform::String& path, uint32_t* kind, uint32_t* length, FILEERROR* error);
    // Opens for reading: "rt, ccs=UTF-8" when the file has a mark (kind not 0), else narrow "rt".
    // Null on failure (code 6 for an empty path, else as the open).
    static std::unique_ptr<TextStream> OpenTextFileForRead(const platform::String& path, uint32_t* kind,
                                                           uint32_t* length, FILEERROR* error);

    // ---- Whole files.

    // The whole text, following its mark (no mark: the ANSI code page), CR LF read as LF,
    // zero-terminated; null when the path is empty or the file cannot be opened.
    static std::unique_ptr<char16_t[]> ReadTextFile(const platform::String& path);
    // The file's bytes and two zero bytes after them; size gets the byte count. Null (size 0)
    // when the path is empty or the file cannot be opened or read.
    static std::unique_ptr<uint8_t[]> ReadWholeFile(const platform::String& path, size_t* size);
    // The same; the platform has one heap, so the "global" block is the same kind of buffer.
    static std::unique_ptr<uint8_t[]> ReadWholeFileGlobal(const platform::String& path, size_t* size) {
        return ReadWholeFile(path, size);
    }
    // Writes the bytes as the whole file, making its folder when needed; false when it cannot be
    // opened or not every byte was written.
    static bool WriteWholeFile(const platform::String& path, const void* bytes, size_t size);

    // ---- Printing and reading by the stream's encoding code (0 ANSI, else Unicode).
    // The writers return the characters (Unicode) or bytes (ANSI) written, -1 on a failed write
    // or a null stream. Texts from data go in as arguments of "%s", never as the format.
    // ANSI mode formats in UTF-16 and converts the result, so widths count characters, not bytes.

    static int FilePrintf(TextStream* stream, uint32_t code, std::u16string_view format) {
        return FilePutFormatted(stream, code, platform::Format(format));
    }
    static int FilePrintfDouble(TextStream* stream, uint32_t code, std::u16string_view format, double value) {
        return FilePutFormatted(stream, code, platform::Format(format, value));
    }
    static int FilePrintfString(TextStream* stream, uint32_t code, std::u16string_view format, std::u16string_view s1) {
        return FilePutFormatted(stream, code, platform::Format(format, s1));
    }
    static int FilePrintfTwoStrings(TextStream* stream, uint32_t code, std::u16string_view format,
                                    std::u16string_view s1, std::u16string_view s2) {
        return FilePutFormatted(stream, code, platform::Format(format, s1, s2));
    }
    static int FilePrintfThreeStrings(TextStream* stream, uint32_t code, std::u16string_view format,
                                      std::u16string_view s1, std::u16string_view s2, std::u16string_view s3) {
        return FilePutFormatted(stream, code, platform::Format(format, s1, s2, s3));
    }
    static int FilePrintfFourStrings(TextStream* stream, uint32_t code, std::u16string_view format,
                                     std::u16string_view s1, std::u16string_view s2, std::u16string_view s3,
                                     std::u16string_view s4) {
        return FilePutFormatted(stream, code, platform::Format(format, s1, s2, s3, s4));
    }
    static int FilePrintfFiveStrings(TextStream* stream, uint32_t code, std::u16string_view format,
                                     std::u16string_view s1, std::u16string_view s2, std::u16string_view s3,
                                     std::u16string_view s4, std::u16string_view s5) {
        return FilePutFormatted(stream, code, platform::Format(format, s1, s2, s3, s4, s5));
    }
    static int FilePrintfSixStrings(TextStream* stream, uint32_t code, std::u16string_view format,
                                    std::u16string_view s1, std::u16string_view s2, std::u16string_view s3,
                                    std::u16string_view s4, std::u16string_view s5, std::u16string_view s6) {
        return FilePutFormatted(stream, code, platform::Format(format, s1, s2, s3, s4, s5, s6));
    }
    static int FilePrintfSevenStrings(TextStream* stream, uint32_t code, std::u16string_view format,
                                      std::u16string_view s1, std::u16string_view s2, std::u16string_view s3,
                                      std::u16string_view s4, std::u16string_view s5, std::u16string_view s6,
                                      std::u16string_view s7) {
        return FilePutFormatted(stream, code, platform::Format(format, s1, s2, s3, s4, s5, s6, s7));
    }
    static int FilePrintfEightStrings(TextStream* stream, uint32_t code, std::u16string_view format,
                                      std::u16string_view s1, std::u16string_view s2, std::u16string_view s3,
                                      std::u16string_view s4, std::u16string_view s5, std::u16string_view s6,
                                      std::u16string_view s7, std::u16string_view s8) {
        return FilePutFormatted(stream, code, platform::Format(format, s1, s2, s3, s4, s5, s6, s7, s8));
    }
    // 0 when written; -1 on a failed write or a null stream.
    static int FilePutString(TextStream* stream, uint32_t code, std::u16string_view text);
    // The next character, also stored with a terminating 0 in buffer (2 units); 0xFFFF at the end
    // of the file (buffer zeroed) and for a null stream. In ANSI mode a double-byte
    // character of the code page is read whole.
    static char16_t FileGetChar(TextStream* stream, uint32_t code, char16_t* buffer);
    // The next line, at most n - 1 characters, without its line feed, zero-terminated in buffer;
    // null at the end of the file, for a null stream or buffer, and for n below 2.
    static char16_t* FileGetLine(TextStream* stream, uint32_t code, char16_t* buffer, int n);
    // FileGetLine's Unicode branch.
    static char16_t* FileGetLineUnicode(char16_t* buffer, int n, TextStream* stream);

    // ---- Clipboard.

    // Puts the text of a UTF-16LE file (CR LF read as LF) on the platform clipboard in the format;
    // false when there is no clipboard or the file cannot be opened, is shorter than 2 bytes or
    // has another mark, in which cases the clipboard is left holding an empty text. The window
    // is not used here.
    static bool CopyFileToClipboard(const void* window, uint32_t format, const platform::String& path);

    // ---- Conversions. The Alloc forms return the new text's length in bytes without its
    // terminator; 0 (out untouched) for a null text or a failed conversion.

    static int Utf8ToWideAlloc(const char* text, std::unique_ptr<char16_t[]>& out);
    static int WideToUtf8Alloc(const char16_t* text, std::unique_ptr<char[]>& out);
    static int AnsiToWideAlloc(const char* text, std::unique_ptr<char16_t[]>& out);
    static int AnsiToUtf8Alloc(const char* text, std::unique_ptr<char[]>& out);
    // The target is replaced; invalid input becomes U+FFFD. Never fail.
    static void Utf8ToWideString(std::string_view bytes, std::u16string& out);
    static void WideToUtf8String(std::u16string_view text, std::string& out);
    // The ANSI code page and UTF-16; unmappable characters become '?'. False (out empty) when the
    // code page has no converter.
    static bool AnsiToWideString(std::string_view bytes, std::u16string& out);
    static bool WideToAnsiString(std::u16string_view text, std::string& out);
    // Base64 (strict codec, no line breaks) of the text's UTF-8 bytes; empty for an empty text.
    static platform::String EncodeBase64Text(std::u16string_view text);
    // The decoded bytes read as UTF-8; empty when decoding gives nothing.
    static platform::String DecodeBase64Text(std::u16string_view base64);

    // ---- CSV and delimited texts.

    // Splits one CSV line; quoted fields lose their quotes and doubled quotes; an empty line gives
    // no field.
    static void SplitCsvLine(std::u16string_view line, std::vector<platform::String>& fields, char16_t separator);
    // The fields of the listed columns (ascending, from 0; a leading negative number adds an empty
    // field); an empty list gives nothing.
    static void SplitCsvColumns(std::u16string_view line, std::vector<platform::String>& fields,
                                const std::vector<int>& columns, char16_t separator);
    // Every text between an opening and the next closing character; nothing for no pair. With
    // trim, blanks next to the two characters are left out.
    static void ExtractBetween(std::u16string_view text, char16_t opening, char16_t closing,
                               std::vector<platform::String>& out, bool trim);

    // ---- Other.

    // Cuts what follows the file's last line feed; false when nothing follows it, there is no
    // line feed, the file has a mark other than UTF-8 or UTF-16LE or cannot be opened or cut.
    static bool TruncateAfterLastLineFeed(const platform::String& path);

private:
    // Writes a formatted text by the code: Unicode as it is, ANSI converted.
    static int FilePutFormatted(TextStream* stream, uint32_t code, const platform::String& text);

    std::atomic<uint32_t> m_ansiCodePage{0};  // 0: by the interface language
};

}  // namespace util
