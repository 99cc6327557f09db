// Path arithmetic of CQGlobal on Windows-form texts, full and relative paths worked out on the
// text, wildcard names and the texts of file errors. No file-system access here except reading
// the current folder; the operations that touch files are in file_ops_files.cpp.
#include "util/file_ops.h"

#include <cerrno>
#include <iterator>
#include <vector>

#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "platform/string_format.h"

using platform::String;

namespace util {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsDriveLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The current folder in Windows form: "c:\..." below a drive root, else the native path with
// '\' separators ("\home\u"). Empty when it cannot be read.
String CurrentFolderText() {
    const std::string native = platform::GetCurrentFolder();
    if (native.empty()) return {};
    String text = platform::GetPathMapper().ToWindowsPath(native);
    text.Replace(u'/', u'\\');
    return text;
}

// A full path taken apart: its root ("C:\", "\\server\share\", "\") and its components.
struct FullPath {
    String root;
    std::vector<String> components;
};

// Splits a full path (as GetFullPathName makes them) into root and components; false for a
// relative text.
bool SplitFull(const String& path, FullPath& out) {
    const std::u16string_view text = path.view();
    size_t restStart = 0;
    if (text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == u':') {
        out.root = String(text.substr(0, 2)) + u"\\";
        restStart = 2;
    } else if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
        // \\server\share is the root; both names belong to it.
        size_t i = 2;
        int names = 0;
        String root = u"\\\\";
        while (i < text.size() && names < 2) {
            const size_t start = i;
            while (i < text.size() && !IsSeparator(text[i])) ++i;
            if (i > start) {
                root += String(text.substr(start, i - start));
                root += u'\\';
                ++names;
            }
            while (i < text.size() && IsSeparator(text[i])) ++i;
        }
        out.root = root;
        restStart = i;
    } else if (!text.empty() && IsSeparator(text[0])) {
        out.root = u"\\";
        restStart = 1;
    } else {
        return false;
    }
    size_t start = restStart;
    for (size_t i = restStart; i <= text.size(); ++i) {
        if (i == text.size() || IsSeparator(text[i])) {
            if (i > start) out.components.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return true;
}

// The relative path from a folder to a file (both full): "..\" for each folder to climb, or
// ".\" when the file lies inside. False when the roots differ.
bool RelativePathTo(const String& fromFolder, const String& toFile, String& out) {
    FullPath from, to;
    if (!SplitFull(fromFolder, from) || !SplitFull(toFile, to) || !from.root.EqualsNoCase(to.root)) return false;
    size_t common = 0;
    while (common < from.components.size() && common < to.components.size() &&
           from.components[common].EqualsNoCase(to.components[common]))
        ++common;
    String result;
    if (common == from.components.size()) {
        result = u".";
    } else {
        for (size_t i = common; i < from.components.size(); ++i) {
            if (!result.IsEmpty()) result += u'\\';
            result += u"..";
        }
    }
    for (size_t i = common; i < to.components.size(); ++i) {
        result += u'\\';
        result += to.components[i];
    }
    out = result;
    return true;
}

void DropLeadingDotSeparator(String& path) {
    if (path.StartsWith(u".\\")) path = path.Mid(2);
}

bool MatchGlob(std::u16string_view name, std::u16string_view pattern) {
    size_t n = 0, p = 0;
    size_t starPattern = std::u16string_view::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || platform::AsciiToLower(pattern[p]) == platform::AsciiToLower(name[n]))) {
            ++p;
            ++n;
        } else if (starPattern != std::u16string_view::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

}  // namespace

// ---- Error texts.

String FileOps::FILEERROR::ToString() const { return GetFileErrorText(m_code, m_systemError); }

FileOps::FILEHOLDER::~FILEHOLDER() {
    if (m_file != nullptr) fclose(m_file);
}

String FileOps::GetFileErrorText(uint32_t code, uint32_t systemError) {
    static constexpr const char16_t* kTexts[] = {
        u"success",
        u"timeout",
        u"fopen",
        u"network is down",
        u"can't create dir",
        u"unknown drive type",
        u"invalid path",
        u"invalid bom",
        u"seek",
        u"tell",
    };
    static_assert(std::size(kTexts) == FILEERROR::kTell + 1);
    String text = code < std::size(kTexts) ? String(kTexts[code]) : platform::Format(u"reason(%d)", code);
    if (systemError != 0) text += platform::Format(u" OS:%s", GetSystemErrorText(systemError));
    return text;
}

String FileOps::GetSystemErrorText(uint32_t error) {
    String text = String::FromUtf8(platform::GetErrorDescription(static_cast<int>(error)));
    text.Replace(u"\r\n", u" ");
    text.Replace(u'\r', u' ');
    text.Replace(u'\n', u' ');
    return text;
}

String FileOps::GetLastErrorText() { return GetSystemErrorText(static_cast<uint32_t>(errno)); }

// ---- Path arithmetic.

String FileOps::GetFileNameOfPath(const String& path) {
    const int slash = path.ReverseFind(u'\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

String FileOps::GetFileExtension(const String& path) {
    const int dot = path.ReverseFind(u'.');
    return dot < 0 ? String() : path.Mid(dot + 1);
}

String FileOps::GetPathWithoutExtension(const String& path) {
    const int dot = path.ReverseFind(u'.');
    return dot < 0 ? path : path.Left(dot);
}

String FileOps::GetFolderOfPath(const String& path) {
    const int slash = path.ReverseFind(u'\\');
    if (slash < 0) return {};
    const String last = path.Mid(slash + 1);
    if (last.Find(u'.') < 0 && last.Find(u'*') < 0) return path;
    return path.Left(slash);
}

String FileOps::GetParentFolder(const String& path) {
    const int slash = path.ReverseFind(u'\\');
    return slash < 0 ? String() : path.Left(slash);
}

String FileOps::CombinePath(const String& folder, const String& name) {
    if (folder.IsEmpty()) return name;
    if (name.IsEmpty()) return folder;
    const bool folderEnds = folder.EndsWith(u"\\");
    const bool nameStarts = name.StartsWith(u"\\");
    if (folderEnds && nameStarts) return folder + name.Mid(1);
    if (!folderEnds && !nameStarts) return folder + u'\\' + name;
    return folder + name;
}

bool FileOps::IsStandalonePath(std::u16string_view path) {
    return path.find(u':') != std::u16string_view::npos || path.starts_with(u"\\\\") || path.starts_with(u'/');
}

String FileOps::ResolveAgainstFolder(const String& folder, std::u16string_view path) {
    return IsStandalonePath(path) ? String(path) : folder + String(path);
}

int FileOps::CutTrailingChar(char16_t* text, char16_t ch) {
    if (text == nullptr) return 0;
    int length = 0;
    while (text[length] != 0) ++length;
    if (length > 0 && text[length - 1] == ch) text[length - 1] = 0;
    return length;
}

String FileOps::TakeToken(String& text, char16_t separator) {
    const int at = text.Find(separator);
    String piece;
    if (at < 0) {
        piece = text;
        text.Empty();
    } else {
        piece = text.Left(at);
        text = text.Mid(at + 1);
    }
    text.Trim();
    piece.Trim();
    return piece;
}

int FileOps::FindFrom(const String& text, const String& pattern, int start) {
    const int length = text.GetLength();
    const int patternLength = pattern.GetLength();
    if (patternLength == 0 || patternLength > length) return -1;
    if (start < 0) start = 0;
    const int last = length - patternLength;
    if (start > last) return -1;
    const std::u16string_view view = text.view();
    bool quoted = false;
    for (int i = start; i <= last; ++i) {
        if (view[static_cast<size_t>(i)] == u'\'') {
            quoted = !quoted;  // so a pattern that begins with a quote is never found
            continue;
        }
        if (!quoted && view.substr(static_cast<size_t>(i), static_cast<size_t>(patternLength)) == pattern.view())
            return i;
    }
    return -1;
}

// ---- Full and relative paths.

String FileOps::GetFullPathName(const String& path) {
    if (path.IsEmpty()) return {};
    String text = path;
    FullPath full;
    if (!SplitFull(text, full)) {
        const String current = CurrentFolderText();
        if (current.IsEmpty()) return {};
        text = CombinePath(current, text);
        if (!SplitFull(text, full)) return {};
    }
    std::vector<String> kept;
    for (const String& component : full.components) {
        if (component == u".") continue;
        if (component == u"..") {
            if (!kept.empty()) kept.pop_back();  // at the root ".." stays at the root
            continue;
        }
        kept.push_back(component);
    }
    String result = full.root;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) result += u'\\';
        result += kept[i];
    }
    // A trailing separator is kept, as a folder text may carry one.
    if (!kept.empty() && IsSeparator(text[text.GetLength() - 1])) result += u'\\';
    return result;
}

String FileOps::GetFullPathFrom(const String& folder, const String& name) {
    const bool absolute = name.GetLength() >= 4 && name[1] == u':' && name[2] == u'\\';
    const String text = absolute ? name : CombinePath(folder, name);
    const String full = GetFullPathName(text);
    return full.IsEmpty() ? text : full;
}

bool FileOps::GetFullPathIn(const String& folder, const String& name, String& out) {
    if (name.IsEmpty()) return false;
    FullPath ignored;
    const bool absolute = (name.GetLength() >= 2 && name[1] == u':') || SplitFull(name, ignored);
    String full;
    if (absolute || folder.IsEmpty()) {
        full = GetFullPathName(name);
    } else {
        const String base = GetFullPathName(folder);
        if (base.IsEmpty()) return false;
        full = GetFullPathName(CombinePath(base, name));
    }
    if (full.IsEmpty()) return false;
    out = full;
    return true;
}

String FileOps::MakeRelativePath(const String& base, const String& path, bool climb) {
    if (base.IsEmpty()) return path;
    String fullBase = GetFullPathName(base);
    String fullPath = GetFullPathName(path);
    if (fullBase.IsEmpty() || fullPath.IsEmpty()) return path;
    String relative;
    if (climb) {
        if (!RelativePathTo(fullBase, fullPath, relative)) return path;
        DropLeadingDotSeparator(relative);
        return relative;
    }
    if (fullBase.GetLength() > 4 && fullBase.EndsWith(u"\\")) fullBase = fullBase.Left(fullBase.GetLength() - 1);
    if (fullPath.GetLength() > 4 && fullPath.EndsWith(u"\\")) fullPath = fullPath.Left(fullPath.GetLength() - 1);
    if (!fullPath.StartsWithNoCase(fullBase)) return path;
    if (!RelativePathTo(fullBase, fullPath, relative) || relative.StartsWith(u"..")) return path;
    DropLeadingDotSeparator(relative);
    return relative;
}

String FileOps::MakeRelativeToCurrentFolder(const String& path, bool climb) {
    return MakeRelativePath(CurrentFolderText(), path, climb);
}

// ---- Wildcards.

bool FileOps::MatchesPattern(const String& name, const String& pattern) {
    if (name.IsEmpty()) return false;
    const std::u16string_view n = name.view();
    std::u16string_view p = pattern.view();
    if (MatchGlob(n, p)) return true;
    // As the Windows rules have it, "x.*" also takes names without a dot ("*.*" takes all),
    // and a pattern ending in "." takes names that have none.
    const bool dotless = n.find(u'.') == std::u16string_view::npos;
    if (dotless && p.size() >= 2 && p.substr(p.size() - 2) == u".*") return MatchGlob(n, p.substr(0, p.size() - 2));
    if (dotless && !p.empty() && p.back() == u'.') return MatchGlob(n, p.substr(0, p.size() - 1));
    return false;
}

}  // namespace util
