// Windows-form paths to POSIX paths: parsing and normalising on the text, then,
// for reading and writing, a case-insensitive (ASCII) look-up of missing names.
// The lock covers only the configuration; file system work runs outside it.
#include "platform/path_mapper.h"

#include <dirent.h>
#include <sys/stat.h>

#include <mutex>
#include <vector>

#include "platform/app_dirs.h"

namespace platform {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

int DriveIndex(char16_t letter) { return IsAsciiLetter(letter) ? AsciiToLower(letter) - u'a' : -1; }

// Collapses repeated slashes and drops a trailing one; "/" stays "/".
std::string NormalizeRoot(std::string_view root) {
    std::string out;
    for (char c : root) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string Join(const std::string& base, const std::string& name) {
    if (base.empty()) return name;
    if (base.back() == '/') return base + name;
    return base + '/' + name;
}

// Splits at both separators, dropping empty pieces.
std::vector<std::u16string_view> SplitComponents(std::u16string_view text) {
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsSeparator(text[i])) {
            if (i > start) parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// ASCII folding on UTF-8 bytes: bytes of non-ASCII characters are all >= 0x80, so this
// folds exactly the characters the UTF-16 compare folds.
bool EqualsNoCaseUtf8(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.empty() ? "." : path.c_str(), &info) == 0;
}

bool IsFolderEntry(const std::string& folder, const dirent& entry) {
    if (entry.d_type == DT_DIR) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat info {};
    return stat(Join(folder, entry.d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The entry of folder whose name equals name without regard to ASCII case; the first in
// byte order when several do. Empty when none does or the folder cannot be read.
std::string FindNoCase(const std::string& folder, const std::string& name, bool foldersOnly) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return {};
    std::string best;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (entryName == "." || entryName == "..") continue;
        if (!EqualsNoCaseUtf8(entryName, name)) continue;
        if (!best.empty() && entryName >= best) continue;
        if (foldersOnly && !IsFolderEntry(folder, *entry)) continue;
        best = entryName;
    }
    closedir(dir);
    return best;
}

}  // namespace

// A path text taken apart: the POSIX folder it is rooted at ("" for relative) and its
// normalised components in UTF-8.
struct PathMapper::Parsed {
    std::string root;
    std::vector<std::string> components;

    std::string Joined() const {
        std::string out = root;
        for (const std::string& c : components) out = Join(out, c);
        return out.empty() ? std::string(".") : out;
    }
};

PathMapper::PathMapper() {
    const std::string data = GetAppDir(AppDir::Data);
    if (data.empty()) return;
    m_drivesBase = Join(data, "drives");
    // Drive C is the system drive and always there; without its folder every "c:\..." path of a
    // project would be a drive of unknown kind. Other letters are drives only once configured
    // or made. A failure leaves it missing, and its paths then fail as on a missing drive.
    CreateFolder(DriveRootLocked(DriveIndex(u'c')));
}

PathMapper::PathMapper(std::string drivesBase) : m_drivesBase(NormalizeRoot(drivesBase)) {}

bool PathMapper::SetDriveRoot(char16_t letter, const std::string& root) {
    const int index = DriveIndex(letter);
    if (index < 0 || root.empty() || root[0] != '/') return false;
    std::unique_lock lock(m_mutex);
    m_driveRoots[static_cast<size_t>(index)] = NormalizeRoot(root);
    return true;
}

bool PathMapper::ClearDriveRoot(char16_t letter) {
    const int index = DriveIndex(letter);
    if (index < 0) return false;
    std::unique_lock lock(m_mutex);
    m_driveRoots[static_cast<size_t>(index)].clear();
    return true;
}

std::string PathMapper::GetDriveRoot(char16_t letter) const {
    const int index = DriveIndex(letter);
    if (index < 0) return {};
    std::shared_lock lock(m_mutex);
    return DriveRootLocked(index);
}

std::string PathMapper::DriveRootLocked(int index) const {
    const std::string& configured = m_driveRoots[static_cast<size_t>(index)];
    if (!configured.empty()) return configured;
    if (m_drivesBase.empty()) return {};
    return Join(m_drivesBase, std::string(1, static_cast<char>('a' + index)));
}

bool PathMapper::SetShareRoot(const String& server, const String& share, const std::string& mountPoint) {
    if (server.IsEmpty() || share.IsEmpty() || server.FindOneOf(u"\\/") >= 0 || share.FindOneOf(u"\\/") >= 0 ||
        mountPoint.empty() || mountPoint[0] != '/')
        return false;
    std::unique_lock lock(m_mutex);
    m_shareRoots[server + u'\\' + share] = NormalizeRoot(mountPoint);
    return true;
}

bool PathMapper::ClearShareRoot(const String& server, const String& share) {
    std::unique_lock lock(m_mutex);
    return m_shareRoots.erase(server + u'\\' + share) > 0;
}

MappedPath PathMapper::Parse(const String& path, Parsed& parsed) const {
    const std::u16string_view text = path.view();
    if (text.empty()) return {{}, PathMapError::EmptyPath};
    // A NUL would cut the name short at open() and reach another file.
    if (text.find(u'\0') != std::u16string_view::npos) return {{}, PathMapError::InvalidName};

    std::vector<std::u16string_view> parts;
    if (text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == u':') {
        std::shared_lock lock(m_mutex);
        parsed.root = DriveRootLocked(DriveIndex(text[0]));
        if (parsed.root.empty()) return {{}, PathMapError::NoDriveRoot};
        parts = SplitComponents(text.substr(2));
    } else if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
        parts = SplitComponents(text.substr(2));
        if (parts.size() < 2) return {{}, PathMapError::UnknownShare};
        String key(parts[0]);
        key += u'\\';
        key += parts[1];
        {
            std::shared_lock lock(m_mutex);
            const auto it = m_shareRoots.find(key);
            if (it == m_shareRoots.end()) return {{}, PathMapError::UnknownShare};
            parsed.root = it->second;
        }
        parts.erase(parts.begin(), parts.begin() + 2);
    } else {
        if (IsSeparator(text[0])) parsed.root = "/";
        parts = SplitComponents(text);
    }

    const bool rooted = !parsed.root.empty();
    for (const std::u16string_view part : parts) {
        if (part == u".") continue;
        if (part == u"..") {
            if (!parsed.components.empty() && parsed.components.back() != "..") {
                parsed.components.pop_back();
            } else if (!rooted) {
                parsed.components.emplace_back("..");  // a relative path may climb out of its folder
            }
            continue;  // at a root ".." stays at the root
        }
        parsed.components.push_back(Utf16ToUtf8(part));
    }
    return {parsed.Joined(), PathMapError::None};
}

MappedPath PathMapper::Map(const String& path) const {
    Parsed parsed;
    return Parse(path, parsed);
}

MappedPath PathMapper::ResolveForReading(const String& path) const { return Resolve(path, Lookup::Reading); }

MappedPath PathMapper::ResolveForWriting(const String& path) const { return Resolve(path, Lookup::Writing); }

MappedPath PathMapper::Resolve(const String& path, Lookup lookup) const {
    Parsed parsed;
    MappedPath mapped = Parse(path, parsed);
    if (!mapped.IsOk() || parsed.components.empty()) return mapped;

    const size_t count = parsed.components.size();
    if (lookup == Lookup::Reading) {
        if (Exists(mapped.path)) return mapped;
    } else {
        // Only the folders matter for writing: done when the parent exists as named.
        Parsed parent = parsed;
        parent.components.pop_back();
        if (Exists(parent.Joined())) return mapped;
    }

    std::string current = parsed.root;
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = parsed.components[i];
        const bool last = i + 1 == count;
        const std::string exact = Join(current, name);
        if (lookup == Lookup::Writing && last) {
            current = exact;
            break;
        }
        if (Exists(exact)) {
            current = exact;
            continue;
        }
        const std::string found = FindNoCase(current, name, !last);
        if (!found.empty()) {
            current = Join(current, found);
            continue;
        }
        if (lookup == Lookup::Reading) return mapped;
        // Writing: the rest is new, so it is used as given.
        for (size_t k = i; k < count; ++k) current = Join(current, parsed.components[k]);
        break;
    }
    mapped.path = current;
    return mapped;
}

String PathMapper::ToWindowsPath(std::string_view posixPath) const {
    int bestIndex = -1;
    size_t bestRootSize = 0;
    {
        std::shared_lock lock(m_mutex);
        for (int index = 0; index < 26; ++index) {
            const std::string root = DriveRootLocked(index);
            if (root.empty() || posixPath.substr(0, root.size()) != root) continue;
            const bool atBoundary = root == "/" || posixPath.size() == root.size() || posixPath[root.size()] == '/';
            if (atBoundary && (bestIndex < 0 || root.size() > bestRootSize)) {
                bestIndex = index;
                bestRootSize = root.size();
            }
        }
    }
    if (bestIndex < 0) return String::FromUtf8(posixPath);

    // A root of "/" keeps its slash in the rest; SplitComponents drops it either way.
    const std::u16string rest = Utf8ToUtf16(posixPath.substr(bestRootSize == 1 ? 0 : bestRootSize));
    String out;
    out += static_cast<char16_t>(u'a' + bestIndex);
    out += u':';
    for (const std::u16string_view part : SplitComponents(rest)) {
        out += u'\\';
        out += part;
    }
    if (out.GetLength() == 2) out += u'\\';
    return out;
}

PathMapper& GetPathMapper() {
    static PathMapper mapper;
    return mapper;
}

}  // namespace platform
