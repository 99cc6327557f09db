// The data folders over the XDG folders of the user, and temporary files through CQGlobal's
// exclusive creation (a name alone could be taken by someone else before it is used).
#include "objects/object_folders.h"

#include <string>

#include "platform/app_dirs.h"
#include "platform/path_mapper.h"
#include "util/global.h"

namespace {

// The folder in its Windows form with a closing backslash; empty for an empty folder.
platform::String AsFolder(platform::String folder) {
    if (folder.IsEmpty()) return folder;
    if (!folder.EndsWith(u"\\")) folder += u'\\';
    return folder;
}

platform::String AppFolder(platform::AppDir kind) {
    const std::string native = platform::GetAppDir(kind);
    if (native.empty()) return {};
    platform::String text = platform::GetPathMapper().ToWindowsPath(native);
    text.Replace(u'/', u'\\');
    return AsFolder(text);
}

platform::String Below(const platform::String& folder, const char16_t* name) {
    return folder.IsEmpty() ? platform::String() : folder + name;
}

}  // namespace

platform::String GetAppDataFolder() { return AsFolder(CQGlobal::GetSpecialFolder(2)); }

platform::String GetSystemFolder() { return Below(GetAppDataFolder(), u"system\\"); }

platform::String GetResFolder() { return Below(GetSystemFolder(), u"res\\"); }

platform::String GetCacheFolder() { return AppFolder(platform::AppDir::Cache); }

platform::String GetSystemLogFolder() { return Below(AppFolder(platform::AppDir::State), u"log\\systemlog\\"); }

platform::String MakeTempFileName() { return CQGlobal::GetTempFileName(u"panel"); }
