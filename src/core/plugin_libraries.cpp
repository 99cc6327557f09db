// Plug-in libraries: the two settings values, the file rules under which a library may load, the
// tests of a library file and the start-up step that merges the registered libraries' classes.
// Runs on the main thread during start-up, before any project opens; takes no lock.
#include "core/plugin_libraries.h"

#include "core/class_registry.h"
#include "core/message_box_sink.h"
#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "platform/shared_library.h"
#include "platform/string_format.h"
#include "util/global.h"

using platform::RegistryRoot;
using platform::RegistryStatus;
using platform::String;

namespace {

constexpr char16_t kDirectoryValue[] = u"Directory";
constexpr char16_t kRegisteredValue[] = u"Registered";
constexpr char16_t kPathError[] = u"Unable to Access the Registry Path :- %s";
constexpr char16_t kKeyError[] = u"Unable to Access the Registry Key :- %s :: %s";
constexpr std::string_view kLibrarySuffix = ".so";

String PluginKey() { return String(core::kPluginRegistryKey); }

// A plain file name: no way out of the folder and nothing that cuts the path short.
bool IsPlainFileName(const String& name) {
    return !name.IsEmpty() && name.FindOneOf(std::u16string_view(u"/\\\0", 3)) < 0 && name.Find(u"..") < 0;
}

// A folder or library path as an absolute POSIX path; empty for an empty, relative or unmappable
// one, which loads nothing (a relative path would depend on the current folder).
std::string MapAbsolutePath(const String& path) {
    if (path.IsEmpty()) return {};
    platform::MappedPath mapped = platform::GetPathMapper().Map(path);
    if (!mapped.IsOk() || mapped.path.empty() || mapped.path.front() != '/') return {};
    return mapped.path;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Loads the file when it ends in ".so" and is itself a regular file (not a link to one elsewhere).
bool LoadLibraryFile(const std::string& path, platform::SharedLibrary& library) {
    if (!path.ends_with(kLibrarySuffix)) return false;
    platform::FileStatus status;
    if (!platform::GetFileStatus(path, status) || status.type != platform::EntryType::File) return false;
    return library.Load(path);
}

bool HasQueryControls(const std::string& path) {
    platform::SharedLibrary library;
    return LoadLibraryFile(path, library) && library.FindSymbol("QueryControls") != nullptr;
}

// One registered name: loads it, merges its classes, and keeps it loaded whatever it gives.
void LoadPluginLibrary(CPanelControls& registry, const std::string& folder, const String& name) {
    if (!IsPlainFileName(name)) return;
    platform::SharedLibrary library;
    if (!LoadLibraryFile(JoinPath(folder, name.ToUtf8()), library)) return;
    auto query = library.FindFunction<PluginQueryControlsFunction>("QueryControls");
    void* module = library.Keep();
    if (!query) {
        core::ShowMessageBox(String(u"Error getting QueryControls API from plugin ") + name, u"Trellane",
                             core::MessageIcon::Error);
        return;
    }
    if (const CPanelControls* classes = query()) registry.RegisterPluginClasses(module, classes);
}

}  // namespace

void CNPluginControls::GetPluginDirectory(String& folder) {
    String error;
    if (!ReadRegistryString(RegistryRoot::CurrentUser, PluginKey(), kDirectoryValue, folder, error)) folder.Empty();
}

void CNPluginControls::GetRegisteredPlugins(std::vector<String>& names) {
    names.clear();
    String text;
    String error;
    if (ReadRegistryString(RegistryRoot::CurrentUser, PluginKey(), kRegisteredValue, text, error) && !text.IsEmpty())
        SplitText(text, names, u',');
}

bool CNPluginControls::SetRegisteredPlugins(const std::vector<String>& names) {
    String joined;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) joined += u',';
        joined += names[i];
    }
    String error;
    return WriteRegistryString(RegistryRoot::CurrentUser, PluginKey(), kRegisteredValue, joined, error);
}

void CNPluginControls::ListPluginLibraries(std::vector<String>& names) {
    String folder;
    GetPluginDirectory(folder);
    if (folder.IsEmpty()) return;
    names.clear();
    const std::string mapped = MapAbsolutePath(folder);
    std::vector<platform::FolderEntry> entries;
    if (mapped.empty() || !platform::ListFolder(mapped, entries)) return;
    for (const platform::FolderEntry& entry : entries) {
        String name = String::FromUtf8(entry.name);
        // Only names the start-up step would load.
        if (entry.type != platform::EntryType::File || !IsPlainFileName(name)) continue;
        if (HasQueryControls(JoinPath(mapped, entry.name))) names.push_back(std::move(name));
    }
}

bool CNPluginControls::IsPluginLibrary(const String& path) {
    if (!path.EndsWith(u".so")) return false;
    const std::string mapped = MapAbsolutePath(path);
    return !mapped.empty() && HasQueryControls(mapped);
}

bool CNPluginControls::GetPluginInformation(const String& path, void* information) {
    if (path.IsEmpty() || !path.EndsWith(u".so")) return false;
    const std::string mapped = MapAbsolutePath(path);
    platform::SharedLibrary library;
    if (mapped.empty() || !LoadLibraryFile(mapped, library)) return false;
    auto getInformation = library.FindFunction<PluginGetInformationFunction>("GetPluginInformation");
    if (!getInformation) return false;
    getInformation(information);
    return true;
}

void CNPluginControls::SplitText(const String& text, std::vector<String>& list, char16_t separator) {
    for (String& piece : text.Split(separator)) list.push_back(std::move(piece));
}

bool CNPluginControls::ReadRegistryString(RegistryRoot root, const String& keyPath, const String& valueName,
                                          String& text, String& error) {
    return CQGlobal::RegReadString(root, keyPath, valueName, text, error);
}

bool CNPluginControls::WriteRegistryString(RegistryRoot root, const String& keyPath, const String& valueName,
                                           const String& text, String& error) {
    // Unlike CQGlobal::RegWriteString, the key must exist already.
    platform::RegistryStore& store = platform::GetRegistryStore();
    if (store.OpenKey(root, keyPath.view()) != RegistryStatus::Ok) {
        error = platform::Format(kPathError, keyPath);
        return false;
    }
    const RegistryStatus status =
        store.SetValue(root, keyPath.view(), valueName.view(), platform::MakeRegistryString(text.view()));
    if (status != RegistryStatus::Ok) {
        error = platform::Format(kKeyError, keyPath, valueName);
        return false;
    }
    return true;
}

void LoadPluginControls() {
    CPanelControls* registry = CPanelControls::GetInstance();
    registry->SortClasses();
    {
        CNPluginControls plugins;
        String folder;
        plugins.GetPluginDirectory(folder);
        std::vector<String> names;
        plugins.GetRegisteredPlugins(names);
        const std::string mappedFolder = MapAbsolutePath(folder);
        if (!mappedFolder.empty()) {
            for (const String& name : names) LoadPluginLibrary(*registry, mappedFolder, name);
        }
    }
    registry->SortClasses();
}
