// TextStream: the fopen modes the text files use, on a file descriptor, with the Unicode and
// text-mode behaviour of the C runtime the program was written for (marks, CR LF). It knows
// nothing of paths in Windows form, encoding prefixes or code pages; text_file_ops.cpp does.
#include "util/text_file_ops.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_descriptor.h"
#include "platform/string.h"

namespace util {

namespace {

constexpr size_t kReadChunk = 16384;
constexpr size_t kWriteLimit = 65536;

struct ParsedMode {
    char access = 0;  // 'r', 'w' or 'a'
    bool plus = false;
    bool binary = false;
    bool exclusive = false;  // 'x': a new file only, never through a link
    TextStream::Encoding encoding = TextStream::Encoding::Narrow;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'a' && a[i] <= 'z') ? char(a[i] - 32) : a[i];
        const char y = (b[i] >= 'a' && b[i] <= 'z') ? char(b[i] - 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

// "r", "w" or "a", then '+', 't', 'b' (and 'x' after "w") in any order, then optionally ", ccs=NAME".
bool ParseMode(std::string_view mode, ParsedMode& parsed) {
    if (mode.empty() || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) return false;
    parsed.access = mode[0];
    bool text = false;
    size_t i = 1;
    for (; i < mode.size(); ++i) {
        const char c = mode[i];
        if (c == '+' && !parsed.plus) {
            parsed.plus = true;
        } else if (c == 't' && !text && !parsed.binary) {
            text = true;
        } else if (c == 'b' && !text && !parsed.binary) {
            parsed.binary = true;
        } else if (c == 'x' && parsed.access == 'w' && !parsed.exclusive) {
            parsed.exclusive = true;
        } else {
            break;
        }
    }
    std::string_view rest = mode.substr(i);
    const auto skipBlanks = [&rest] {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    };
    skipBlanks();
    if (rest.empty()) return true;
    if (rest.front() != ',') return false;
    rest.remove_prefix(1);
    skipBlanks();
    if (rest.substr(0, 4) != "ccs=") return false;
    rest.remove_prefix(4);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    // The Unicode modes are text modes.
    if (parsed.binary) return false;
    if (EqualsNoCase(rest, "UTF-8")) {
        parsed.encoding = TextStream::Encoding::Utf8;
    } else if (EqualsNoCase(rest, "UTF-16LE") || EqualsNoCase(rest, "UNICODE")) {
        parsed.encoding = TextStream::Encoding::Utf16Le;
    } else {
        return false;
    }
    return true;
}

// Up to 3 bytes from the start of the file, for its mark; 0 when none can be read.
size_t ReadHead(int file, uint8_t (&head)[3]) {
    const int64_t got = platform::ReadFromFileAt(file, head, sizeof head, 0);
    return got < 0 ? 0 : static_cast<size_t>(got);
}

// The encoding an existing file's mark names and the mark's length; the fallback without one.
TextStream::Encoding EncodingOfMark(const uint8_t* head, size_t count, TextStream::Encoding fallback,
                                    size_t& markLength) {
    if (count >= 2 && head[0] == 0xFF && head[1] == 0xFE) {
        markLength = 2;
        return TextStream::Encoding::Utf16Le;
    }
    if (count >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
        markLength = 3;
        return TextStream::Encoding::Utf8;
    }
    markLength = 0;
    return fallback;
}

}  // namespace

std::unique_ptr<TextStream> TextStream::Open(const std::string& posixPath, std::string_view mode, int* systemError) {
    const auto fail = [systemError](int error) {
        if (systemError != nullptr) *systemError = error;
        errno = error;
        return std::unique_ptr<TextStream>();
    };
    ParsedMode parsed;
    if (!ParseMode(mode, parsed)) return fail(EINVAL);
    if (posixPath.empty()) return fail(ENOENT);

    const bool unicode = parsed.encoding != Encoding::Narrow;
    using platform::FileAccess;
    platform::FileOpenOptions options;
    switch (parsed.access) {
        case 'r':
            options.access = parsed.plus ? FileAccess::ReadWrite : FileAccess::Read;
            break;
        case 'w':
            options.access = parsed.plus ? FileAccess::ReadWrite : FileAccess::Write;
            options.create = true;
            options.exclusive = parsed.exclusive;
            options.truncate = !parsed.exclusive;
            break;
        default:
            // Appending in a Unicode mode reads the existing file's mark, so it wants read access.
            options.access = (parsed.plus || unicode) ? FileAccess::ReadWrite : FileAccess::Write;
            options.create = true;
            options.append = true;
            break;
    }
    int file = platform::OpenFileDescriptor(posixPath, options);
    bool canReadHead = options.access != FileAccess::Write;
    if (file < 0 && errno == EACCES && parsed.access == 'a' && !parsed.plus && unicode) {
        // A file we may write but not read: append in the mode's encoding.
        options.access = FileAccess::Write;
        file = platform::OpenFileDescriptor(posixPath, options);
        canReadHead = false;
    }
    if (file < 0) return fail(errno);

    // A folder opens on Linux but not as a stream of the runtime the program knows.
    platform::FileStatus info;
    if (!platform::GetOpenFileStatus(file, info) || info.type == platform::EntryType::Folder) {
        const int error = info.type == platform::EntryType::Folder ? EISDIR : errno;
        platform::CloseFileDescriptor(file);
        return fail(error);
    }

    Encoding encoding = parsed.encoding;
    size_t markLength = 0;
    bool writeMark = false;
    if (unicode) {
        if (parsed.access == 'w' || info.size == 0) {
            writeMark = parsed.access != 'r';
        } else if (canReadHead) {
            uint8_t head[3];
            const size_t count = ReadHead(file, head);
            encoding = EncodingOfMark(head, count, parsed.encoding, markLength);
        }
    }

    const bool readable = options.access != FileAccess::Write && (parsed.access == 'r' || parsed.plus);
    const bool writable = parsed.access != 'r' || parsed.plus;
    std::unique_ptr<TextStream> stream(new TextStream(file, readable, writable, !parsed.binary, encoding));
    if (writeMark) {
        if (encoding == Encoding::Utf8) {
            stream->m_writeBuffer.assign("\xEF\xBB\xBF", 3);
        } else {
            stream->m_writeBuffer.assign("\xFF\xFE", 2);
        }
    } else if (parsed.access == 'a') {
        // An appending stream stands at the end from the start, so Tell gives the file's size.
        if (platform::SeekInFile(file, 0, platform::SeekOrigin::End) < 0) return fail(errno);
    } else if (markLength > 0) {
        if (platform::SeekInFile(file, static_cast<int64_t>(markLength), platform::SeekOrigin::Begin) < 0) {
            return fail(errno);
        }
    }
    return stream;
}

TextStream::TextStream(int file, bool readable, bool writable, bool text, Encoding encoding)
    : m_file(file), m_readable(readable), m_writable(writable), m_text(text), m_encoding(encoding) {}

TextStream::~TextStream() { Close(); }

bool TextStream::Close() {
    if (m_file < 0) return false;
    const bool flushed = FlushWrite();
    // A failed close can be the first sign of a failed write on some file systems.
    const bool closed = platform::CloseFileDescriptor(m_file);
    m_file = -1;
    return flushed && closed && !m_writeFailed;
}

bool TextStream::FlushWrite() {
    const bool written = platform::WriteToFile(m_file, m_writeBuffer.data(), m_writeBuffer.size());
    m_writeBuffer.clear();
    if (!written) {
        m_error = true;
        m_writeFailed = true;
    }
    return written;
}

void TextStream::DropReadBuffer() {
    const size_t unread = m_readBuffer.size() - m_readPos;
    // The descriptor stands past what was buffered; put it back to where reading got to.
    if (unread > 0 && m_file >= 0)
        platform::SeekInFile(m_file, -static_cast<int64_t>(unread), platform::SeekOrigin::Current);
    m_readBuffer.clear();
    m_readPos = 0;
    m_pendingUnit = -1;
}

bool TextStream::WriteEncoded(std::string_view bytes) {
    if (m_file < 0 || !m_writable) return false;
    if (!m_readBuffer.empty()) DropReadBuffer();
    m_writeBuffer.append(bytes);
    if (m_writeBuffer.size() >= kWriteLimit) return FlushWrite();
    return true;
}

bool TextStream::PutWide(std::u16string_view text) {
    if (!IsUnicode()) return false;
    std::u16string expanded;
    if (m_text && text.find(u'\n') != std::u16string_view::npos) {
        expanded.reserve(text.size() + 16);
        for (const char16_t c : text) {
            if (c == u'\n') expanded += u'\r';
            expanded += c;
        }
        text = expanded;
    }
    if (m_encoding == Encoding::Utf8) return WriteEncoded(platform::Utf16ToUtf8(text));
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return WriteEncoded(bytes);
}

bool TextStream::PutBytes(std::string_view bytes) {
    if (IsUnicode()) return false;
    if (!m_text || bytes.find('\n') == std::string_view::npos) return WriteEncoded(bytes);
    std::string expanded;
    expanded.reserve(bytes.size() + 16);
    for (const char c : bytes) {
        if (c == '\n') expanded += '\r';
        expanded += c;
    }
    return WriteEncoded(expanded);
}

bool TextStream::FillRead(size_t wanted) {
    if (m_file < 0 || !m_readable) return false;
    if (!m_writeBuffer.empty() && !FlushWrite()) return false;
    while (m_readBuffer.size() - m_readPos < wanted) {
        if (m_readPos > 0) {
            m_readBuffer.erase(0, m_readPos);
            m_readPos = 0;
        }
        const size_t have = m_readBuffer.size();
        m_readBuffer.resize(have + kReadChunk);
        const int64_t got = platform::ReadFromFile(m_file, m_readBuffer.data() + have, kReadChunk);
        m_readBuffer.resize(have + (got > 0 ? static_cast<size_t>(got) : 0));
        if (got < 0) m_error = true;
        if (got <= 0) return m_readBuffer.size() - m_readPos >= wanted;
    }
    return true;
}

int TextStream::PeekRawByte(size_t index) {
    if (!FillRead(index + 1)) return -1;
    return static_cast<uint8_t>(m_readBuffer[m_readPos + index]);
}

// One UTF-16 unit of a Unicode stream, before the CR LF rule; -1 at the end.
int TextStream::ReadUnit() {
    if (m_encoding == Encoding::Utf16Le) {
        const int low = PeekRawByte(0);
        const int high = low < 0 ? -1 : PeekRawByte(1);
        // An odd last byte is not a whole unit.
        if (high < 0) return -1;
        m_readPos += 2;
        return low | (high << 8);
    }
    const int b0 = PeekRawByte(0);
    if (b0 < 0) return -1;
    int count = 0;
    uint32_t point = 0;
    uint8_t min2 = 0x80, max2 = 0xBF;  // the range of the second byte, which rules out overlong forms
    if (b0 < 0x80) {
        m_readPos += 1;
        return b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        count = 1;
        point = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        count = 2;
        point = b0 & 0x0F;
        if (b0 == 0xE0) min2 = 0xA0;
        if (b0 == 0xED) max2 = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        count = 3;
        point = b0 & 0x07;
        if (b0 == 0xF0) min2 = 0x90;
        if (b0 == 0xF4) max2 = 0x8F;
    } else {
        m_readPos += 1;
        return 0xFFFD;
    }
    for (int k = 1; k <= count; ++k) {
        const int b = PeekRawByte(static_cast<size_t>(k));
        const int lo = k == 1 ? min2 : 0x80;
        const int hi = k == 1 ? max2 : 0xBF;
        if (b < lo || b > hi) {
            // A broken sequence: its valid start counts as one bad character.
            m_readPos += static_cast<size_t>(k);
            return 0xFFFD;
        }
        point = (point << 6) | static_cast<uint32_t>(b & 0x3F);
    }
    m_readPos += static_cast<size_t>(count + 1);
    if (point < 0x10000) return static_cast<int>(point);
    point -= 0x10000;
    m_pendingUnit = static_cast<int>(0xDC00 + (point & 0x3FF));
    return static_cast<int>(0xD800 + (point >> 10));
}

int TextStream::GetWideChar() {
    if (!IsUnicode() || m_file < 0) return -1;
    if (m_pendingUnit >= 0) {
        const int unit = m_pendingUnit;
        m_pendingUnit = -1;
        return unit;
    }
    const int unit = ReadUnit();
    if (unit < 0) {
        m_atEnd = true;
        return -1;
    }
    if (unit == u'\r' && m_text) {
        // CR LF reads as LF; LF is one byte in UTF-8 and the unit 0A 00 in UTF-16LE.
        if (m_encoding == Encoding::Utf16Le) {
            if (PeekRawByte(0) == 0x0A && PeekRawByte(1) == 0x00) {
                m_readPos += 2;
                return u'\n';
            }
        } else if (PeekRawByte(0) == 0x0A) {
            m_readPos += 1;
            return u'\n';
        }
    }
    return unit;
}

int TextStream::GetByte() {
    if (IsUnicode() || m_file < 0) return -1;
    const int b = PeekRawByte(0);
    if (b < 0) {
        m_atEnd = true;
        return -1;
    }
    m_readPos += 1;
    if (b == '\r' && m_text && PeekRawByte(0) == '\n') {
        m_readPos += 1;
        return '\n';
    }
    return b;
}

size_t TextStream::ReadRaw(void* buffer, size_t size) {
    if (m_file < 0 || !m_readable) return 0;
    m_pendingUnit = -1;
    size_t done = 0;
    auto* out = static_cast<char*>(buffer);
    while (done < size) {
        if (!FillRead(1)) {
            m_atEnd = true;
            break;
        }
        const size_t take = std::min(size - done, m_readBuffer.size() - m_readPos);
        std::memcpy(out + done, m_readBuffer.data() + m_readPos, take);
        m_readPos += take;
        done += take;
    }
    return done;
}

size_t TextStream::WriteRaw(const void* bytes, size_t size) {
    if (m_file < 0 || !m_writable) return 0;
    if (!WriteEncoded(std::string_view(static_cast<const char*>(bytes), size)) || !FlushWrite()) return 0;
    return size;
}

bool TextStream::Flush() {
    if (m_file < 0) return false;
    return FlushWrite();
}

int64_t TextStream::Tell() {
    if (m_file < 0) return -1;
    if (!m_writeBuffer.empty() && !FlushWrite()) return -1;
    const int64_t position = platform::SeekInFile(m_file, 0, platform::SeekOrigin::Current);
    if (position < 0) return -1;
    return position - static_cast<int64_t>(m_readBuffer.size() - m_readPos);
}

bool TextStream::Seek(int64_t offset, Whence whence) {
    if (m_file < 0) return false;
    if (!m_writeBuffer.empty() && !FlushWrite()) return false;
    DropReadBuffer();
    const platform::SeekOrigin origin = whence == Whence::Begin     ? platform::SeekOrigin::Begin
                                        : whence == Whence::Current ? platform::SeekOrigin::Current
                                                                    : platform::SeekOrigin::End;
    if (platform::SeekInFile(m_file, offset, origin) < 0) return false;
    m_atEnd = false;
    return true;
}

int64_t TextStream::GetSize() {
    if (m_file < 0) return -1;
    if (!m_writeBuffer.empty() && !FlushWrite()) return -1;
    platform::FileStatus info;
    if (!platform::GetOpenFileStatus(m_file, info)) return -1;
    return info.size;
}

}  // namespace util
