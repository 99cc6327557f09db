// The settings store's file: its text form, reading and parsing, and the locked
// read-modify-write with an atomic replace. Nothing is cached between calls, so a change made
// by another process is seen by the next call.
//
// File form (UTF-8, one record a line, version in the first line):
//   trellane-registry 1
//   key HKEY_CURRENT_USER "SOFTWARE\\Quillmore"
//   value "Name" sz "text"          REG_SZ with its terminator
//   value "Count" dword 16          REG_DWORD of 4 bytes
//   value "Blob" 3 "0a0bff"         any other type or size, as hexadecimal bytes
// Quoted texts escape '\' and '"' with '\', and control characters and surrogates as \uXXXX.
#include "platform/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>

#include "platform/app_dirs.h"
#include "platform/file_replace.h"

namespace platform {

namespace {

constexpr std::string_view kHeader = "trellane-registry";
constexpr int kVersion = 1;
constexpr char kFileName[] = "registry.dat";

constexpr std::array<std::u16string_view, 5> kRootNames = {u"HKEY_CURRENT_USER", u"HKEY_LOCAL_MACHINE",
                                                           u"HKEY_CLASSES_ROOT", u"HKEY_USERS", u"HKEY_CURRENT_CONFIG"};
static_assert(kRootNames.size() == static_cast<size_t>(RegistryRoot::CurrentConfig) + 1);

struct KeyRecord {
    std::u16string path;  // as created
    std::map<String, RegistryValue, NoCaseLess> values;
};

// The whole store in memory: per hive, the keys by their normalised path.
struct StoreData {
    std::array<std::map<String, KeyRecord, NoCaseLess>, kRootNames.size()> keys;
};

// The names of a key path, empty ones skipped.
std::vector<std::u16string_view> KeyNames(std::u16string_view path) {
    std::vector<std::u16string_view> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::u16string JoinNames(const std::vector<std::u16string_view>& names, size_t count) {
    std::u16string joined;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) joined += u'\\';
        joined += names[i];
    }
    return joined;
}

// ---- Text form

bool NeedsEscape(char16_t c) { return c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF); }

void AppendQuoted(std::string& out, std::u16string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::u16string run;
    auto flush = [&] {
        out += Utf16ToUtf8(run);
        run.clear();
    };
    for (char16_t c : text) {
        if (c == u'\\' || c == u'"') {
            flush();
            out += '\\';
            out += static_cast<char>(c);
        } else if (NeedsEscape(c)) {
            flush();
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
        } else {
            run += c;
        }
    }
    flush();
    out += '"';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one token of a line at pos: a quoted text (unescaped into text, quoted set) or a bare
// word up to the next blank. False at the end of the line or on a malformed quoted text.
bool ReadToken(std::string_view line, size_t& pos, std::u16string& text, bool& quoted) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size()) return false;
    text.clear();
    quoted = line[pos] == '"';
    if (!quoted) {
        const size_t end = std::min(line.find(' ', pos), line.size());
        text = Utf8ToUtf16(line.substr(pos, end - pos));
        pos = end;
        return true;
    }
    ++pos;
    std::string run;
    auto flush = [&] {
        text += Utf8ToUtf16(run);
        run.clear();
    };
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"') {
            flush();
            return pos >= line.size() || line[pos] == ' ';
        }
        if (c != '\\') {
            run += c;
            continue;
        }
        if (pos >= line.size()) return false;
        const char e = line[pos++];
        if (e == '\\' || e == '"') {
            run += e;
        } else if (e == 'u' && pos + 4 <= line.size()) {
            unsigned value = 0;
            for (int i = 0; i < 4; ++i) {
                const int d = HexDigit(line[pos++]);
                if (d < 0) return false;
                value = value * 16 + static_cast<unsigned>(d);
            }
            flush();
            text += static_cast<char16_t>(value);
        } else {
            return false;
        }
    }
    return false;  // no closing quote
}

bool ParseUnsigned(std::u16string_view text, uint32_t& out) {
    if (text.empty() || text.size() > 10) return false;
    uint64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + (c - u'0');
    }
    if (value > UINT32_MAX) return false;
    out = static_cast<uint32_t>(value);
    return true;
}

// Whether the data is a text with exactly one terminator, at its end.
bool IsPlainText(const RegistryValue& value) {
    const auto& d = value.data;
    if (value.type != RegistryType::String || d.size() < 2 || d.size() % 2 != 0) return false;
    for (size_t i = 0; i + 2 <= d.size(); i += 2) {
        const bool zero = d[i] == 0 && d[i + 1] == 0;
        if (zero != (i + 2 == d.size())) return false;
    }
    return true;
}

std::string Serialize(const StoreData& store) {
    std::string out(kHeader);
    out += ' ';
    out += std::to_string(kVersion);
    out += '\n';
    for (size_t root = 0; root < store.keys.size(); ++root) {
        for (const auto& [id, key] : store.keys[root]) {
            out += "key ";
            out += Utf16ToUtf8(kRootNames[root]);
            out += ' ';
            AppendQuoted(out, key.path);
            out += '\n';
            for (const auto& [name, value] : key.values) {
                out += "value ";
                AppendQuoted(out, name.view());
                out += ' ';
                if (IsPlainText(value)) {
                    out += "sz ";
                    AppendQuoted(out, RegistryValueText(value));
                } else if (value.type == RegistryType::Dword && value.data.size() == 4) {
                    const auto& d = value.data;
                    out += "dword ";
                    out += std::to_string(uint32_t(d[0]) | uint32_t(d[1]) << 8 | uint32_t(d[2]) << 16 |
                                          uint32_t(d[3]) << 24);
                } else {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += std::to_string(static_cast<uint32_t>(value.type));
                    out += " \"";
                    for (uint8_t b : value.data) {
                        out += kHex[b >> 4];
                        out += kHex[b & 0xF];
                    }
                    out += '"';
                }
                out += '\n';
            }
        }
    }
    return out;
}

// Adds the key and its missing parents; returns the key's record.
KeyRecord& AddKey(StoreData& store, RegistryRoot root, const std::vector<std::u16string_view>& names) {
    auto& keys = store.keys[static_cast<size_t>(root)];
    KeyRecord* record = nullptr;
    for (size_t count = 1; count <= names.size(); ++count) {
        const String id(JoinNames(names, count));
        auto it = keys.find(id);
        if (it == keys.end()) {
            KeyRecord added;
            added.path = record ? record->path + u'\\' + std::u16string(names[count - 1]) : id.str();
            it = keys.emplace(id, std::move(added)).first;
        }
        record = &it->second;
    }
    return *record;
}

bool ParseValue(std::string_view line, size_t pos, KeyRecord& key) {
    std::u16string name, kind, data;
    bool quoted = false;
    if (!ReadToken(line, pos, name, quoted) || !quoted) return false;
    if (!ReadToken(line, pos, kind, quoted) || quoted) return false;
    if (!ReadToken(line, pos, data, quoted)) return false;
    std::u16string rest;
    if (ReadToken(line, pos, rest, quoted)) return false;
    RegistryValue value;
    uint32_t number = 0;
    if (kind == u"sz") {
        if (!quoted) return false;
        value = MakeRegistryString(data);
    } else if (kind == u"dword") {
        if (quoted || !ParseUnsigned(data, number)) return false;
        value = MakeRegistryDword(number);
    } else {
        if (!quoted || !ParseUnsigned(kind, number) || data.size() % 2 != 0) return false;
        value.type = static_cast<RegistryType>(number);
        for (size_t i = 0; i < data.size(); i += 2) {
            const int hi = data[i] < 0x80 ? HexDigit(static_cast<char>(data[i])) : -1;
            const int lo = data[i + 1] < 0x80 ? HexDigit(static_cast<char>(data[i + 1])) : -1;
            if (hi < 0 || lo < 0) return false;
            value.data.push_back(static_cast<uint8_t>(hi * 16 + lo));
        }
    }
    key.values.insert_or_assign(String(std::move(name)), std::move(value));
    return true;
}

bool Parse(std::string_view text, StoreData& store) {
    size_t lineStart = 0;
    bool sawHeader = false;
    KeyRecord* current = nullptr;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!sawHeader) {
            const std::string expected = std::string(kHeader) + ' ' + std::to_string(kVersion);
            if (line != expected) return false;
            sawHeader = true;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        if (line.starts_with("key ")) {
            size_t pos = 4;
            std::u16string rootName, path, rest;
            bool quoted = false;
            if (!ReadToken(line, pos, rootName, quoted) || quoted) return false;
            const auto root = RegistryRootFromName(rootName);
            if (!root || !ReadToken(line, pos, path, quoted) || !quoted || ReadToken(line, pos, rest, quoted))
                return false;
            const auto names = KeyNames(path);
            if (names.empty()) return false;
            current = &AddKey(store, *root, names);
        } else if (line.starts_with("value ")) {
            if (!current || !ParseValue(line, 6, *current)) return false;
        } else {
            return false;
        }
    }
    return sawHeader || text.empty();
}

// ---- Files

// Reads the whole store; a missing file is an empty store. False when it cannot be read or
// parsed.
bool Load(const std::string& path, StoreData& store) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return Parse(text, store);
}

// Replaces the file by a new one in the same folder, so readers see the old or the new store,
// never a part.
bool Save(const std::string& path, const StoreData& store) {
    const std::string text = Serialize(store);
    return ReplaceFileAtomically(path, text.data(), text.size(), 0600);
}

// An exclusive lock on the store's lock file for one read-modify-write; other processes and
// other threads (each opens the file anew) wait for it.
class WriteLock {
public:
    explicit WriteLock(const std::string& storePath) {
        const std::string lockPath = storePath + ".lock";
        m_fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) return;
        while (flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                close(m_fd);
                m_fd = -1;
                return;
            }
        }
    }
    ~WriteLock() {
        if (m_fd >= 0) close(m_fd);  // releases the lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

KeyRecord* FindKey(StoreData& store, RegistryRoot root, std::u16string_view keyPath) {
    const auto names = KeyNames(keyPath);
    auto& keys = store.keys[static_cast<size_t>(root)];
    const auto it = keys.find(String(JoinNames(names, names.size())));
    return it == keys.end() ? nullptr : &it->second;
}

bool ValidRoot(RegistryRoot root) { return static_cast<size_t>(root) < kRootNames.size(); }

}  // namespace

RegistryValue MakeRegistryString(std::u16string_view text) {
    RegistryValue value;
    value.type = RegistryType::String;
    value.data.reserve((text.size() + 1) * 2);
    for (char16_t c : text) {
        value.data.push_back(static_cast<uint8_t>(c & 0xFF));
        value.data.push_back(static_cast<uint8_t>(c >> 8));
    }
    value.data.push_back(0);
    value.data.push_back(0);
    return value;
}

RegistryValue MakeRegistryDword(uint32_t number) {
    RegistryValue value;
    value.type = RegistryType::Dword;
    for (int shift = 0; shift < 32; shift += 8) value.data.push_back(static_cast<uint8_t>(number >> shift));
    return value;
}

RegistryValue MakeRegistryBinary(const void* data, size_t size) {
    RegistryValue value;
    value.type = RegistryType::Binary;
    if (data && size > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        value.data.assign(bytes, bytes + size);
    }
    return value;
}

std::u16string RegistryValueText(const RegistryValue& value, size_t maxChars) {
    std::u16string text;
    const auto& data = value.data;
    for (size_t i = 0; i + 1 < data.size() && text.size() < maxChars; i += 2) {
        const char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (c == 0) break;
        text += c;
    }
    return text;
}

std::u16string_view RegistryRootName(RegistryRoot root) {
    return ValidRoot(root) ? kRootNames[static_cast<size_t>(root)] : kRootNames[0];
}

std::optional<RegistryRoot> RegistryRootFromName(std::u16string_view name) {
    for (size_t i = 0; i < kRootNames.size(); ++i)
        if (CompareNoCase(name, kRootNames[i]) == 0) return static_cast<RegistryRoot>(i);
    return std::nullopt;
}

RegistryStore::RegistryStore(std::string filePath) : m_filePath(std::move(filePath)) {}

std::string RegistryStore::GetFilePath() const {
    if (!m_filePath.empty()) return m_filePath;
    const std::string folder = GetAppDir(AppDir::Config);
    return folder.empty() ? folder : folder + '/' + kFileName;
}

RegistryStatus RegistryStore::OpenKey(RegistryRoot root, std::u16string_view keyPath) const {
    if (!ValidRoot(root)) return RegistryStatus::NoKey;
    if (KeyNames(keyPath).empty()) return RegistryStatus::Ok;
    const std::string path = GetFilePath();
    StoreData store;
    if (path.empty() || !Load(path, store)) return RegistryStatus::StoreFailure;
    return FindKey(store, root, keyPath) ? RegistryStatus::Ok : RegistryStatus::NoKey;
}

RegistryStatus RegistryStore::CreateKey(RegistryRoot root, std::u16string_view keyPath) {
    if (!ValidRoot(root)) return RegistryStatus::NoKey;
    const auto names = KeyNames(keyPath);
    if (names.empty()) return RegistryStatus::Ok;
    if (m_filePath.empty() && EnsureAppDir(AppDir::Config).empty()) return RegistryStatus::StoreFailure;
    const std::string path = GetFilePath();
    if (path.empty()) return RegistryStatus::StoreFailure;
    WriteLock lock(path);
    StoreData store;
    if (!lock.IsHeld() || !Load(path, store)) return RegistryStatus::StoreFailure;
    if (FindKey(store, root, keyPath)) return RegistryStatus::Ok;
    AddKey(store, root, names);
    return Save(path, store) ? RegistryStatus::Ok : RegistryStatus::StoreFailure;
}

RegistryStatus RegistryStore::QueryValue(RegistryRoot root, std::u16string_view keyPath, std::u16string_view name,
                                         RegistryValue& out) const {
    if (!ValidRoot(root)) return RegistryStatus::NoKey;
    const std::string path = GetFilePath();
    StoreData store;
    if (path.empty() || !Load(path, store)) return RegistryStatus::StoreFailure;
    // The hive itself holds no values here: nothing can be written there.
    const KeyRecord* key = FindKey(store, root, keyPath);
    if (!key) return KeyNames(keyPath).empty() ? RegistryStatus::NoValue : RegistryStatus::NoKey;
    const auto it = key->values.find(String(name));
    if (it == key->values.end()) return RegistryStatus::NoValue;
    out = it->second;
    return RegistryStatus::Ok;
}

RegistryStatus RegistryStore::SetValue(RegistryRoot root, std::u16string_view keyPath, std::u16string_view name,
                                       const RegistryValue& value) {
    if (!ValidRoot(root) || KeyNames(keyPath).empty()) return RegistryStatus::NoKey;
    const std::string path = GetFilePath();
    if (path.empty()) return RegistryStatus::StoreFailure;
    WriteLock lock(path);
    StoreData store;
    if (!lock.IsHeld() || !Load(path, store)) return RegistryStatus::StoreFailure;
    KeyRecord* found = FindKey(store, root, keyPath);
    if (!found) return RegistryStatus::NoKey;
    auto& values = found->values;
    const auto it = values.find(String(name));
    if (it != values.end()) {
        // The same value again leaves the file as it is: a save writes and syncs the whole
        // store, and the program sets values it read back unchanged (the recent files at open).
        if (it->second == value) return RegistryStatus::Ok;
        it->second = value;
    } else {
        values.emplace(String(name), value);
    }
    return Save(path, store) ? RegistryStatus::Ok : RegistryStatus::StoreFailure;
}

RegistryStore& GetRegistryStore() {
    static RegistryStore store;
    return store;
}

}  // namespace platform
