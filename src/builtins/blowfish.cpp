// The Blowfish cipher and the FileCrypt container; see blowfish.h. Output files are written
// under a temporary name beside the target and renamed over it only when complete, so a failed
// run never leaves a partial file or destroys an existing one.
#include "builtins/blowfish.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "builtins/blowfish_sha.h"
#include "builtins/blowfish_tables.h"
#include "platform/file_descriptor.h"
#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/path_mapper.h"

namespace {

[[noreturn]] void Fail(const std::string& text) { throw std::runtime_error(text); }

uint32_t ReadBigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void WriteBigEndian(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

uint32_t ReadLittleEndian(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void WriteLittleEndian(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

std::string CannotOpen(const platform::String& path) {
    return "FileCrypt ERROR: Cannot open File " + path.ToUtf8() + "!";
}

// Reads up to size bytes, fewer only at the end of the file; a read error throws.
size_t ReadFully(FILE* file, uint8_t* buffer, size_t size, const platform::String& path) {
    size_t done = 0;
    while (done < size) {
        const size_t got = std::fread(buffer + done, 1, size - done, file);
        if (got == 0) {
            if (std::ferror(file)) Fail("FileCrypt ERROR: Cannot read File " + path.ToUtf8() + "!");
            break;
        }
        done += got;
    }
    return done;
}

struct InputFile {
    FILE* m_file = nullptr;
    ~InputFile() {
        if (m_file) std::fclose(m_file);
    }
};

// The output as a replacement beside the target; Commit syncs it and renames it over the
// target, the destructor removes it when it was not committed.
class OutputFile {
public:
    OutputFile(const std::string& target, const platform::String& displayPath)
        : m_target(target), m_display(displayPath) {
        m_file = platform::CreateReplacementStream(target, m_temp);
        if (!m_file) Fail(CannotOpen(displayPath));
    }
    ~OutputFile() {
        if (m_file) std::fclose(m_file);
        if (!m_committed) platform::RemoveFile(m_temp);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(const uint8_t* data, size_t size) {
        if (size > 0 && std::fwrite(data, 1, size, m_file) != size) WriteFailed();
    }
    void Commit() {
        FILE* file = m_file;
        m_file = nullptr;
        if (std::fclose(file) != 0) WriteFailed();
        // A failed commit has removed the replacement itself.
        m_committed = true;
        if (!platform::CommitReplacement(m_temp, m_target, std::nullopt)) WriteFailed();
    }

private:
    [[noreturn]] void WriteFailed() { Fail("FileCrypt ERROR: Cannot write File " + m_display.ToUtf8() + "!"); }

    std::string m_target;
    std::string m_temp;
    platform::String m_display;
    FILE* m_file = nullptr;
    bool m_committed = false;
};

// The checks and opens both file operations start with.
void OpenPair(const platform::String& input, const platform::String& output, InputFile& in, std::string& mappedOutput) {
    if (input == output) Fail("FileCrypt ERROR: The same File for Input and Output " + input.ToUtf8() + "!");
    const platform::MappedPath source = platform::GetPathMapper().ResolveForReading(input);
    const platform::MappedPath target = platform::GetPathMapper().ResolveForWriting(output);
    // Two spellings of one file ("C:\A.TXT" and "c:\a.txt") are the same file here too.
    if (source.IsOk() && target.IsOk() && source.path == target.path) {
        Fail("FileCrypt ERROR: The same File for Input and Output " + input.ToUtf8() + "!");
    }
    if (!source.IsOk()) Fail(CannotOpen(input));
    in.m_file = std::fopen(source.path.c_str(), "rb");
    if (!in.m_file) Fail(CannotOpen(input));
    platform::FileStatus info;
    if (!platform::GetOpenFileStatus(in.m_file, info) || info.type != platform::EntryType::File)
        Fail(CannotOpen(input));
    if (!target.IsOk()) Fail(CannotOpen(output));
    mappedOutput = target.path;
}

}  // namespace

CBlowFish::CBlowFish() {
    std::memset(m_p, 0, sizeof m_p);
    std::memset(m_s, 0, sizeof m_s);
}

CBlowFish::~CBlowFish() { delete[] m_key; }

void CBlowFish::CheckInitialised() const {
    if (!m_initialised) Fail("FileCrypt ERROR: Encryption/Decryption Object not Initialized!");
}

void CBlowFish::Initialize(const uint8_t* key, size_t keyLength, const uint8_t* chain, int32_t mode, int32_t padding) {
    if (!key) Fail("FileCrypt ERROR: No Key DataSpecified!");
    if (keyLength < 1) Fail("FileCrypt ERROR: Key Data Length should be > 0!");
    if (uint32_t(mode) > 2) Fail("FileCrypt ERROR: Illegal Operation Mode!");
    if (uint32_t(padding) > 2) Fail("FileCrypt ERROR: Illegal Padding Mode!");
    m_padding = padding;
    m_mode = mode;
    uint8_t chainBytes[8] = {};
    if (chain) std::memcpy(chainBytes, chain, 8);
    m_initialChain[0] = m_chain[0] = ReadLittleEndian(chainBytes);
    m_initialChain[1] = m_chain[1] = ReadLittleEndian(chainBytes + 4);

    uint8_t expanded[kKeyLength];
    for (size_t i = 0; i < size_t(kKeyLength); ++i) expanded[i] = key[i % keyLength];
    if (m_initialised && m_key && std::memcmp(m_key, expanded, kKeyLength) == 0) return;
    if (!m_key) m_key = new uint8_t[kKeyLength];
    std::memcpy(m_key, expanded, kKeyLength);

    std::memcpy(m_p, builtins::blowfish_tables::kInitialP, sizeof m_p);
    std::memcpy(m_s, builtins::blowfish_tables::kInitialS, sizeof m_s);
    for (int i = 0, j = 0; i < 18; ++i) {
        uint32_t word = 0;
        for (int k = 0; k < 4; ++k) {
            word = (word << 8) | m_key[j];
            j = (j + 1) % kKeyLength;
        }
        m_p[i] ^= word;
    }
    uint32_t left = 0, right = 0;
    for (int i = 0; i < 18; i += 2) {
        EncryptBlock(left, right);
        m_p[i] = left;
        m_p[i + 1] = right;
    }
    for (auto& box : m_s) {
        for (int i = 0; i < 256; i += 2) {
            EncryptBlock(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
    m_initialised = true;
}

uint32_t CBlowFish::F(uint32_t x) const {
    return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xFF]) ^ m_s[2][(x >> 8) & 0xFF]) + m_s[3][x & 0xFF];
}

void CBlowFish::EncryptBlock(uint32_t& left, uint32_t& right) const {
    uint32_t l = left, r = right;
    for (int i = 0; i < 16; i += 2) {
        l ^= m_p[i];
        r ^= F(l);
        r ^= m_p[i + 1];
        l ^= F(r);
    }
    left = r ^ m_p[17];
    right = l ^ m_p[16];
}

void CBlowFish::DecryptBlock(uint32_t& left, uint32_t& right) const {
    uint32_t l = left, r = right;
    for (int i = 17; i > 1; i -= 2) {
        l ^= m_p[i];
        r ^= F(l);
        r ^= m_p[i - 1];
        l ^= F(r);
    }
    left = r ^ m_p[0];
    right = l ^ m_p[1];
}

void CBlowFish::Encrypt(const uint8_t* in, uint8_t* out, size_t length) {
    CheckInitialised();
    if (length == 0 || length % kBlockSize != 0) Fail("Illegal Block Size!");
    uint32_t chain0 = m_chain[0], chain1 = m_chain[1];
    for (size_t at = 0; at < length; at += kBlockSize) {
        uint32_t l = ReadBigEndian(in + at), r = ReadBigEndian(in + at + 4);
        if (m_mode == kModeECB) {
            EncryptBlock(l, r);
        } else if (m_mode == kModeCBC) {
            l ^= chain0;
            r ^= chain1;
            EncryptBlock(l, r);
            chain0 = l;
            chain1 = r;
        } else {
            EncryptBlock(chain0, chain1);
            l ^= chain0;
            r ^= chain1;
            chain0 = l;
            chain1 = r;
        }
        WriteBigEndian(out + at, l);
        WriteBigEndian(out + at + 4, r);
    }
}

void CBlowFish::Decrypt(const uint8_t* in, uint8_t* out, size_t length) {
    CheckInitialised();
    if (length == 0 || length % kBlockSize != 0) Fail("Illegal Block Size!");
    uint32_t chain0 = m_chain[0], chain1 = m_chain[1];
    for (size_t at = 0; at < length; at += kBlockSize) {
        const uint32_t c0 = ReadBigEndian(in + at), c1 = ReadBigEndian(in + at + 4);
        uint32_t l = c0, r = c1;
        if (m_mode == kModeECB) {
            DecryptBlock(l, r);
        } else if (m_mode == kModeCBC) {
            DecryptBlock(l, r);
            l ^= chain0;
            r ^= chain1;
        } else {
            EncryptBlock(chain0, chain1);
            l ^= chain0;
            r ^= chain1;
        }
        if (m_mode != kModeECB) {
            chain0 = c0;
            chain1 = c1;
        }
        WriteBigEndian(out + at, l);
        WriteBigEndian(out + at + 4, r);
    }
}

void CBlowFish::ResetChain() {
    CheckInitialised();
    m_chain[0] = m_initialChain[0];
    m_chain[1] = m_initialChain[1];
}

size_t CBlowFish::Pad(uint8_t* buffer, size_t length) const {
    CheckInitialised();
    if (length % kBlockSize == 0) return length;
    const size_t count = kBlockSize - length % kBlockSize;
    const uint8_t fill = m_padding == kPadZero ? 0x00 : m_padding == kPadBlank ? 0x20 : uint8_t(count);
    std::memset(buffer + length, fill, count);
    return length + count;
}

int32_t CBlowFish::GetBlockSize() const {
    CheckInitialised();
    return m_blockSize;
}

int32_t CBlowFish::GetKeyLength() const {
    CheckInitialised();
    return m_keyLength;
}

int32_t CBlowFish::GetMode() const {
    CheckInitialised();
    return m_mode;
}

int32_t CBlowFish::GetPadding() const {
    CheckInitialised();
    return m_padding;
}

void CBlowFish::SetMode(int32_t mode) {
    CheckInitialised();
    if (uint32_t(mode) > 2) Fail("FileCrypt ERROR: Illegal Operation Mode!");
    m_mode = mode;
}

void CBlowFish::SetPadding(int32_t padding) {
    CheckInitialised();
    if (uint32_t(padding) > 2) Fail("FileCrypt ERROR: Illegal Padding Mode!");
    m_padding = padding;
}

void CBlowFish::ComputeKeyCheck(uint8_t out[32]) {
    CheckInitialised();
    std::string text = m_keyCheckWord.substr(0, 8);
    text.append(reinterpret_cast<const char*>(m_key), kKeyLength);
    text += std::to_string(m_mode) + std::to_string(m_padding);
    // The check covers the text up to its first zero byte, as files in use were made so.
    const size_t length = std::strlen(text.c_str());
    CSHA sha;
    if (length > 0) sha.AddData(reinterpret_cast<const uint8_t*>(text.data()), length);
    sha.FinalDigest(out);
}

void CBlowFish::EncryptFile(const platform::String& input, const platform::String& output) {
    CheckInitialised();
    InputFile in;
    std::string target;
    OpenPair(input, output, in, target);
    OutputFile out(target, output);

    uint8_t check[32];
    ComputeKeyCheck(check);
    out.Write(check, sizeof check);
    ResetChain();
    if (!platform::SeekStream(in.m_file, 0, platform::SeekOrigin::End)) Fail(CannotOpen(input));
    const int64_t size = platform::TellStream(in.m_file);
    if (size < 0 || !platform::SeekStream(in.m_file, 0, platform::SeekOrigin::Begin)) Fail(CannotOpen(input));
    // The header holds the length in 32 bits; a longer file could not be read back whole.
    if (uint64_t(size) > 0xFFFFFFFFull) Fail("FileCrypt ERROR: File " + input.ToUtf8() + " is too large!");
    uint8_t header[8];
    WriteLittleEndian(header, 0);
    WriteLittleEndian(header + 4, uint32_t(size));
    out.Write(header, sizeof header);

    uint8_t chunk[kChunkLength + kBlockSize];
    uint64_t total = 0;
    for (;;) {
        size_t n = ReadFully(in.m_file, chunk, kChunkLength, input);
        if (n == 0) break;
        total += n;
        if (n < kChunkLength) n = Pad(chunk, n);
        Encrypt(chunk, chunk, n);
        out.Write(chunk, n);
        if (n < kChunkLength) break;
    }
    // A file that changed while it was read would give a header that does not match its data.
    if (total != uint64_t(size)) Fail("FileCrypt ERROR: Cannot read File " + input.ToUtf8() + "!");
    out.Commit();
}

void CBlowFish::DecryptFile(const platform::String& input, const platform::String& output) {
    CheckInitialised();
    InputFile in;
    std::string target;
    OpenPair(input, output, in, target);
    OutputFile out(target, output);

    uint8_t expected[32];
    ComputeKeyCheck(expected);
    uint8_t stored[32];
    // A file shorter than the key check is not a container.
    if (ReadFully(in.m_file, stored, sizeof stored, input) != sizeof stored ||
        std::memcmp(expected, stored, sizeof stored) != 0) {
        Fail("FileCrypt ERROR: File " + input.ToUtf8() + " cannot be Correctly Decrypted!");
    }
    ResetChain();
    const std::string truncated = "FileCrypt ERROR: File " + input.ToUtf8() + " is truncated!";
    uint8_t header[8];
    const size_t headerRead = ReadFully(in.m_file, header, sizeof header, input);
    uint8_t chunk[kChunkLength];
    if (headerRead == 0) {
        out.Commit();
        return;
    }
    if (headerRead < sizeof header) Fail(truncated);
    const uint32_t marker = ReadLittleEndian(header);
    const uint32_t length = ReadLittleEndian(header + 4);
    if (marker != 0 || length == 0) {
        // The older layout: chunks right after the key check, zero padding cut off.
        if (marker != 0 && std::fseek(in.m_file, -long(sizeof header), SEEK_CUR) != 0) Fail(CannotOpen(input));
        for (;;) {
            size_t n = ReadFully(in.m_file, chunk, kChunkLength, input);
            if (n == 0) break;
            Decrypt(chunk, chunk, n);
            if (chunk[n - 1] == 0) n = size_t(static_cast<uint8_t*>(std::memchr(chunk, 0, n)) - chunk);
            out.Write(chunk, n);
        }
        out.Commit();
        return;
    }
    uint64_t total = 0;
    for (;;) {
        const size_t n = ReadFully(in.m_file, chunk, kChunkLength, input);
        if (n == 0) break;
        Decrypt(chunk, chunk, n);
        if (total + n <= length) {
            out.Write(chunk, n);
            total += n;
            if (total == length) break;
        } else {
            out.Write(chunk, size_t(length - total));
            total = length;
            break;
        }
    }
    // Data that ends before the length in the header is a damaged container, not a short file.
    if (total < length) Fail(truncated);
    out.Commit();
}
