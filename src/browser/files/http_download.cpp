// The HTTP download and the server-file cache over the platform's HTTP client and the login
// stub. Temporary files are made exclusively with a unique name, so two downloads (or two
// running programs) sharing the cache never write into each other's file; a finished one
// replaces its cached copy in one step.
#include "browser/files/http_download.h"

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "net/login_server.h"
#include "platform/app_dirs.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/http_client.h"
#include "platform/path_mapper.h"
#include "project/web_file.h"
#include "util/global.h"
#include "util/replace_file.h"

namespace browser {

using platform::String;

namespace {

constexpr const char16_t* kAgent = u"CTrellaneBrowserCtrl";
constexpr const char16_t* kHttpTempName = u"strTempNameDownloadFileName";
constexpr const char16_t* kProjectTempName = u"_tempDownloadFile_";
constexpr const char16_t* kProjectServerName = u"[_project_]";

void ErrorLine(const String& text) { std::cerr << text.ToUtf8() << std::endl; }

// An http:// or https:// URL with a host; https is checked against the system's certificates.
bool IsHttpUrl(const String& url) {
    const int schemeLength = url.StartsWithNoCase(u"http://") ? 7 : url.StartsWithNoCase(u"https://") ? 8 : 0;
    if (schemeLength == 0) return false;
    const String rest = url.Mid(schemeLength);
    const int end = rest.FindOneOf(u"/?#");
    return (end < 0 ? rest.GetLength() : end) > 0;
}

// The value of the first header line of that name (ASCII case ignored) up to its line end.
std::optional<String> HeaderValue(const std::string& headers, std::string_view name) {
    size_t at = 0;
    while (at < headers.size()) {
        size_t end = headers.find('\n', at);
        if (end == std::string::npos) end = headers.size();
        std::string line = headers.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > name.size() && line[name.size()] == ':' &&
            String::FromUtf8(line.substr(0, name.size())).EqualsNoCase(String::FromUtf8(std::string(name)))) {
            size_t start = name.size() + 1;
            while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
            return String::FromUtf8(line.substr(start));
        }
        at = end + 1;
    }
    return std::nullopt;
}

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT", the older "Sunday, 06-Nov-94 08:49:37 GMT"
// or "Sun Nov  6 08:49:37 1994") as a UTC calendar time; nothing when it does not read.
std::optional<platform::SystemTime> ParseHttpDate(const String& text) {
    static constexpr const char* kMonths[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                "jul", "aug", "sep", "oct", "nov", "dec"};
    std::vector<std::string> tokens;
    std::string current;
    for (const char c : text.ToUtf8()) {
        if (c == ' ' || c == ',' || c == '-' || c == '\t') {
            if (!current.empty()) tokens.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (!current.empty()) tokens.push_back(current);
    auto monthOf = [&](const std::string& t) -> int {
        for (int i = 0; i < 12; ++i)
            if (t == kMonths[i]) return i + 1;
        return 0;
    };
    auto number = [](const std::string& t, int& out) {
        if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(t);
        return true;
    };
    int day = 0, month = 0, year = 0;
    std::string clock;
    if (tokens.size() >= 5 && monthOf(tokens[1]) != 0) {  // asctime form
        month = monthOf(tokens[1]);
        if (!number(tokens[2], day) || !number(tokens[4], year)) return std::nullopt;
        clock = tokens[3];
    } else if (tokens.size() >= 5) {
        month = monthOf(tokens[2]);
        if (month == 0 || !number(tokens[1], day) || !number(tokens[3], year)) return std::nullopt;
        if (tokens[3].size() == 2) year += year < 70 ? 2000 : 1900;
        clock = tokens[4];
    } else {
        return std::nullopt;
    }
    int hour = 0, minute = 0, second = 0;
    if (clock.size() != 8 || clock[2] != ':' || clock[5] != ':' || !number(clock.substr(0, 2), hour) ||
        !number(clock.substr(3, 2), minute) || !number(clock.substr(6, 2), second))
        return std::nullopt;
    platform::SystemTime st;
    st.year = static_cast<uint16_t>(year);
    st.month = static_cast<uint16_t>(month);
    st.day = static_cast<uint16_t>(day);
    st.hour = static_cast<uint16_t>(hour);
    st.minute = static_cast<uint16_t>(minute);
    st.second = static_cast<uint16_t>(second);
    const std::optional<platform::FileTime> ft = platform::FileTimeFromSystemTime(st);
    if (!ft) return std::nullopt;
    return platform::SystemTimeFromFileTime(*ft);  // fills the day of week
}

bool SameToTheSecond(const platform::SystemTime& a, const platform::SystemTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

bool IsZero(const platform::SystemTime& t) { return t == platform::SystemTime{}; }

std::string NativeForWriting(const String& path) {
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForWriting(path);
    return mapped.IsOk() ? mapped.path : std::string();
}

// The path names an existing regular file (no pattern matching, no case folding of the name).
bool IsFile(const String& path) {
    const std::string native = NativeForWriting(path);
    platform::FileStatus status;
    return !native.empty() && platform::GetFileStatus(native, status) && status.type == platform::EntryType::File;
}

// The file's write time as a calendar time, UTC or (local) in the local zone.
enum class Zone { Utc, Local };
bool FileTimeOf(const String& path, Zone zone, platform::SystemTime& time) {
    const std::string native = NativeForWriting(path);
    platform::FileStatus status;
    if (native.empty() || !platform::GetFileStatus(native, status)) return false;
    std::optional<platform::FileTime> ft = status.writeTime;
    if (zone == Zone::Local) ft = platform::GetClock().UtcToLocal(*ft);
    if (!ft) return false;
    const std::optional<platform::SystemTime> st = platform::SystemTimeFromFileTime(*ft);
    if (!st) return false;
    time = *st;
    return true;
}

bool SetUtcFileTime(const String& path, const platform::SystemTime& utc) {
    const std::optional<platform::FileTime> ft = platform::FileTimeFromSystemTime(utc);
    const std::string native = NativeForWriting(path);
    return ft && !native.empty() && platform::SetFileWriteTime(native, *ft);
}

// A new empty file "<folder><base>.XXXXXX" (mode 0600); its Windows-form path, empty on failure.
String MakeTempFile(const String& folder, std::u16string_view base) {
    const String pattern = folder + base + u".XXXXXX";
    const std::string native = NativeForWriting(pattern);
    const size_t slash = native.rfind('/');
    if (slash == std::string::npos || native.size() < slash + 7 || !native.ends_with("XXXXXX")) return {};
    const std::string made =
        platform::CreateTempFile(native.substr(0, slash), native.substr(slash + 1, native.size() - slash - 7));
    if (made.size() < 6) return {};
    return folder + base + u"." + String::FromUtf8(made.substr(made.size() - 6));
}

void RemoveFile(const String& path) {
    const std::string native = NativeForWriting(path);
    if (!native.empty()) platform::RemoveFile(native);
}

// The last part of a server's file name, whichever separator it uses.
String ServerFileName(const String& name) { return TextAfterLast(TextAfterLast(name, u"\\"), u"/"); }

}  // namespace

String GetDownloadCacheFolder() { return CQGlobal::Instance().m_cacheFolder; }

int32_t DownloadHttpFile(const String& url, String& tempPath, int64_t& size, bool force, platform::SystemTime& time,
                         bool* notModified) {
    if (notModified) *notModified = false;
    if (!IsHttpUrl(url)) {
        ErrorLine(u"Error: can only use URLs beginning with http://");
        return kDownloadRefused;
    }
    platform::HttpClient& client = platform::GetHttpClient();
    platform::HttpRequest request;
    request.method = u"GET";
    request.url = url;
    request.headers = {{u"Accept", u"*/*"}, {u"User-Agent", kAgent}};
    request.followRedirects = false;
    request.keepBytes = true;
    platform::HttpResponse response;
    const auto failedTransfer = [] {
        ErrorLine(u"Error: (0) the request to the server failed.");
        return kDownloadFailed;
    };
    // A 401 or 407 asks once; the answer to the retry is taken whatever its status.
    switch (project::SendWithCredentialPrompt(client, request, response)) {
        case project::WebSendResult::Answered:
            break;
        case project::WebSendResult::TransferFailed:
            return failedTransfer();
        case project::WebSendResult::Refused:
            ErrorLine(u"Access denied: Invalid password\n");
            return kDownloadRefused;
    }

    if (response.status == 301 || response.status == 302 || response.status == 303) {
        const std::optional<String> location = HeaderValue(response.headers, "Location");
        if (!location) {
            ErrorLine(u"Error: Site redirects with no new location");
            return kDownloadFailed;
        }
        const String target = *location;
        if (!target.StartsWithNoCase(u"http://") && !target.StartsWithNoCase(u"https://")) {
            // A URL of another scheme is no HTTP resource; anything else does not parse.
            ErrorLine(target.Find(u"://") > 0 ? u"Error: the redirected URL does not reference a HTTP resource."
                                              : u"Error: the redirected URL could not be parsed.");
            return kDownloadFailed;
        }
        if (!IsHttpUrl(target)) {
            ErrorLine(u"Error: the redirected URL could not be parsed.");
            return kDownloadFailed;
        }
        platform::HttpRequest second = request;
        second.url = target;
        // Server credentials are never carried to where a redirect points (the proxy's are).
        second.user.reset();
        second.password.reset();
        response = {};
        if (!client.Send(second, response)) return failedTransfer();
        if (response.status != 200) {
            ErrorLine(String(u"Error: Got status code ") + String::FromUtf8(std::to_string(response.status)));
            return kDownloadFailed;
        }
    }

    const std::optional<String> modifiedText = HeaderValue(response.headers, "Last-Modified");
    std::optional<platform::SystemTime> modified;
    if (modifiedText) modified = ParseHttpDate(*modifiedText);
    const platform::SystemTime answerTime = modified.value_or(platform::SystemTime{});
    if (!force && !IsZero(answerTime) && SameToTheSecond(answerTime, time)) {
        size = 0;
        tempPath.Empty();
        if (notModified) *notModified = true;
        return kDownloadOk;
    }
    time = answerTime;

    size = 0;
    const String folder = GetDownloadCacheFolder();
    if (folder.IsEmpty() || !EnsureFolder(folder)) {
        ErrorLine(u"Error: the cache folder cannot be made.");
        return kDownloadFailed;
    }
    const String temp = MakeTempFile(folder, kHttpTempName);
    if (temp.IsEmpty() || !CQGlobal::WriteWholeFile(temp, response.bytes.data(), response.bytes.size())) {
        if (!temp.IsEmpty()) RemoveFile(temp);
        ErrorLine(u"Error: the downloaded file cannot be written.");
        return kDownloadFailed;
    }
    tempPath = temp;
    size = static_cast<int64_t>(response.bytes.size());
    return kDownloadOk;
}

void DownloadHttpFileTo(String& result, const String& url, const String& folder, const String& fileName, bool force,
                        platform::SystemTime& time, int32_t& failed) {
    const String target = folder + fileName;
    result.Empty();
    failed = 1;
    String temp;
    int64_t size = 0;
    bool notModified = false;
    if (DownloadHttpFile(url, temp, size, force, time, &notModified) != kDownloadOk) return;
    if (!notModified) {
        if (!EnsureFolder(folder) || !CQGlobal::MoveFileReplacing(temp, target)) {
            RemoveFile(temp);
            return;
        }
        // A zero time means the answer had no Last-Modified: it is no file time.
        if (!IsZero(time)) SetUtcFileTime(target, time);
    }
    failed = 0;
    result = target;
}

void GetHttpOrLocalFile(String& result, const String& text, bool force, int32_t& flag) {
    result.Empty();
    if (text.StartsWith(u"http://") || text.StartsWith(u"https://")) {
        const String name = text.Find(u'\\') >= 0 ? TextAfterLast(text, u"\\") : TextAfterLast(text, u"/");
        if (!IsPlainFileName(name)) {
            ErrorLine(u"Error: the URL names no file.");
            flag = 1;
            return;
        }
        const String folder = GetDownloadCacheFolder();
        platform::SystemTime time;
        if (!force && !(IsFile(folder + name) && FileTimeOf(folder + name, Zone::Utc, time))) force = true;
        DownloadHttpFileTo(result, text, folder, name, force, time, flag);
        return;
    }
    if (!text.IsEmpty() && CQGlobal::FileExists(text)) {
        result = text;
        flag = 1;
    } else {
        flag = 0;
    }
}

void GetServerFileCached(String& result, CNPLoginServer& server, const String& serverName, bool force,
                         int32_t& failed) {
    result.Empty();
    const String folder = GetDownloadCacheFolder();
    const String name = ServerFileName(serverName);
    if (!IsPlainFileName(name) || folder.IsEmpty() || !EnsureFolder(folder)) {
        failed = 1;
        return;
    }
    const String local = folder + name;
    platform::SystemTime time;
    if (!force && !(IsFile(local) && FileTimeOf(local, Zone::Local, time))) force = true;
    const String temp = MakeTempFile(folder, kHttpTempName);
    if (temp.IsEmpty()) {
        failed = 2;
        return;
    }
    uint32_t unchanged = 0;
    int32_t status = 2;
    if (!server.GetBrowserFile(serverName.view(), temp.view(), force ? 1 : 0, time, unchanged, status)) {
        RemoveFile(temp);
        failed = status;
        return;
    }
    if (unchanged != 0) {
        RemoveFile(temp);
    } else if (!util::ReplaceFileWith(temp, local)) {
        failed = 1;
        return;
    }
    failed = 0;
    result = local;
}

void GetProjectFileCached(String& result, CNPLoginServer& server) {
    result.Empty();
    const String folder = GetDownloadCacheFolder();
    if (folder.IsEmpty() || !EnsureFolder(folder)) return;
    String projectName;
    platform::SystemTime serverTime;
    if (!server.GetDirectLoginProjectInfo(projectName, serverTime)) return;
    const String name = ServerFileName(projectName);
    if (!IsPlainFileName(name)) return;
    const String local = folder + name;
    platform::SystemTime cachedTime;
    if (IsFile(local) && FileTimeOf(local, Zone::Local, cachedTime) && cachedTime == serverTime) {
        result = local;
        return;
    }
    const String temp = MakeTempFile(folder, kProjectTempName);
    if (temp.IsEmpty()) return;
    platform::SystemTime time = serverTime;
    uint32_t unchanged = 0;
    int32_t status = 2;
    if (!server.GetBrowserFile(kProjectServerName, temp.view(), 1, time, unchanged, status)) {
        RemoveFile(temp);
        return;
    }
    if (unchanged != 0) {
        // Nothing was written: the cached copy stands, when there is one.
        RemoveFile(temp);
        if (IsFile(local)) result = local;
        return;
    }
    if (!util::ReplaceFileWith(temp, local)) return;
    result = local;
}

bool EnsureFolder(const String& path) {
    if (path.IsEmpty()) return true;
    const std::string native = NativeForWriting(path);
    return !native.empty() && platform::CreateFolder(native);
}

void SplitByString(const String& text, const String& separator, std::vector<String>& parts) {
    if (separator.IsEmpty()) return;
    int start = 0;
    for (int at = text.Find(separator.view(), 0); at >= 0; at = text.Find(separator.view(), start)) {
        parts.push_back(text.Mid(start, at - start));
        start = at + separator.GetLength();
    }
}

String TextAfterLast(const String& text, const String& separator) {
    if (separator.IsEmpty()) return text;
    const size_t at = text.str().rfind(separator.str());
    if (at == std::u16string::npos) return text;
    return text.Mid(static_cast<int>(at) + separator.GetLength());
}

String MakeCacheTempFile(std::u16string_view base) {
    const String folder = GetDownloadCacheFolder();
    if (folder.IsEmpty() || !EnsureFolder(folder)) return {};
    return MakeTempFile(folder, base);
}

bool IsPlainFileName(const String& name) {
    if (name.IsEmpty() || name == u"." || name == u"..") return false;
    return name.FindOneOf(std::u16string_view(u"\\/\0", 3)) < 0;
}

}  // namespace browser
