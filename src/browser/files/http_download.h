// Turning a remote file into a local one: an HTTP GET into the program's cache folder with one
// redirect and a Last-Modified check, the same for files of the panel server through the login
// stub, and the folder and text helpers these use. Every name that comes from a URL or a server
// is reduced to a plain file name, so nothing is ever written outside the cache folder.
// Not here: how a project reference becomes a URL or path (project_file_references.h).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/file_time.h"
#include "platform/string.h"

class CNPLoginServer;

namespace browser {

// Failure codes of DownloadHttpFile.
inline constexpr int32_t kDownloadOk = 0;
inline constexpr int32_t kDownloadRefused = 1;  // not an http:// or https:// URL, or no credentials
inline constexpr int32_t kDownloadFailed = 2;   // redirect, status, cache folder, file or transfer

// The process-wide cache folder (Windows form, ending with '\'); empty before the main frame
// has set it, and then every download fails.
platform::String GetDownloadCacheFolder();

// GETs the URL (http:// or https://) into a new temporary file of the cache folder. An answer
// 401 or 407 asks the credentials prompt of project/web_file.h once and sends the request again. Returns kDownloadOk
// (also when the file was not modified: size 0, tempPath empty) or a failure code; every failure writes its text as a
// line to standard error. time is the cached copy's time (UTC) when force is false; it receives the answer's
// Last-Modified time (all zero when the answer has none). On success with a new body, tempPath names the file and size
// is its byte count (0 for an empty body). notModified, when given, tells the two zero sizes apart.
int32_t DownloadHttpFile(const platform::String& url, platform::String& tempPath, int64_t& size, bool force,
                         platform::SystemTime& time, bool* notModified = nullptr);

// Downloads the URL to folder + fileName. result is that path after success (also when the
// copy there was current), empty after a failure; failed becomes 1 after a failure, else 0.
// The target takes the Last-Modified time when the answer gave one.
void DownloadHttpFileTo(platform::String& result, const platform::String& url, const platform::String& folder,
                        const platform::String& fileName, bool force, platform::SystemTime& time, int32_t& failed);

// A text beginning with "http://" or "https://" is fetched into the cache folder under the last part of its
// path (result empty and flag 1 after a failure, or when that part is no plain file name);
// any other text is a local path: result the text and flag 1 when a file matches it, else
// result empty and flag 0.
void GetHttpOrLocalFile(platform::String& result, const platform::String& text, bool force, int32_t& flag);

// A file of the panel server fetched through the login server's "GetBrowserFile" into the
// cache folder under the file-name part of serverName, unless the cached copy is current.
// result is the local file, or empty with failed set (1 the server has no such file, 2 any
// other failure, also a server name with no plain file name).
void GetServerFileCached(platform::String& result, CNPLoginServer& server, const platform::String& serverName,
                         bool force, int32_t& failed);

// The project file of a direct login, fetched through the login server into the cache folder
// unless the cached copy has the server's time; empty on any failure.
void GetProjectFileCached(platform::String& result, CNPLoginServer& server);

// Makes the folder (Windows form, a trailing '\' allowed) and its missing parents, each made
// with mode 0700. True for an empty path or an existing folder; false when it cannot be made.
bool EnsureFolder(const platform::String& path);

// Appends each part of text that is followed by the separator (the rest after the last
// separator is not appended); nothing for an empty separator.
void SplitByString(const platform::String& text, const platform::String& separator,
                   std::vector<platform::String>& parts);

// What follows the last occurrence of the separator; the whole text when there is none (or the
// separator is empty).
platform::String TextAfterLast(const platform::String& text, const platform::String& separator);

// A new empty file "<cache folder><base>.XXXXXX" (mode 0600, the cache folder made first); its
// path, empty when it cannot be made.
platform::String MakeCacheTempFile(std::u16string_view base);

// True when name can stand as a file directly in one folder: not empty, not "." or "..", and
// without '\', '/' or NUL.
bool IsPlainFileName(const platform::String& name);

}  // namespace browser
