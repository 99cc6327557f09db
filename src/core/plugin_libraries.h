// Plug-in control libraries: shared objects (".so") in a folder named by the settings store that
// bring object classes of their own, and the start-up step that loads the registered ones and
// merges their classes into the program's class registry. Not here: the merge itself
// (CPanelControls::RegisterPluginClasses) and dynamic loading (platform/shared_library.h).
#pragma once

#include <string_view>
#include <vector>

#include "platform/registry_store.h"
#include "platform/string.h"

class CPanelControls;

// The C functions a plug-in library exports under the names below. "QueryControls" gives the
// library's own class registry, which its factories filled and which stays valid while the
// library is loaded, or null for none. "GetPluginInformation" fills an information block whose
// layout is agreed between the library and whoever asks; the host passes it through.
using PluginQueryControlsFunction = CPanelControls* (*)();
using PluginGetInformationFunction = void (*)(void* information);

namespace core {

// The settings key (below HKEY_CURRENT_USER) of the values "Directory" and "Registered".
inline constexpr std::u16string_view kPluginRegistryKey =
    u"SOFTWARE\\Quillmore\\Trellane6 Browser Vav6\\Plugins\\Plugins";

}  // namespace core

// The plug-in settings and the tests of a library file. Libraries load only from a folder given
// as an absolute path (Windows forms are mapped), only under a plain file name ending in ".so"
// (no separator, no ".."), and only when that name is a regular file in the folder.
class CNPluginControls {
public:
    CNPluginControls() = default;
    virtual ~CNPluginControls() = default;
    CNPluginControls(const CNPluginControls&) = delete;
    CNPluginControls& operator=(const CNPluginControls&) = delete;

    // The "Directory" value into folder; the empty text when it cannot be read or is longer than
    // 127 characters.
    void GetPluginDirectory(platform::String& folder);
    // Empties the list, then fills it with the pieces of "Registered" split at ","; stays empty
    // when the value cannot be read or is empty.
    void GetRegisteredPlugins(std::vector<platform::String>& names);
    // Writes the names joined with "," as "Registered" into the existing key (never created);
    // false when the key or the value cannot be written.
    bool SetRegisteredPlugins(const std::vector<platform::String>& names);
    // The bare file names of the plug-in libraries in the folder, in the folder's listing order.
    // An empty folder setting leaves the list unchanged; otherwise it is emptied first and stays
    // empty when the folder is relative or cannot be listed.
    void ListPluginLibraries(std::vector<platform::String>& names);
    // True when the path ends in ".so" (case-sensitive), is an absolute path of a regular file,
    // loads, and exports "QueryControls". The library is unloaded again in every case.
    bool IsPluginLibrary(const platform::String& path);
    // Calls the library's "GetPluginInformation" with the block; true when the export is there.
    // False for an empty path or one that IsPluginLibrary's file rules refuse, or when the
    // library does not load. The library is unloaded again in every case.
    bool GetPluginInformation(const platform::String& path, void* information);

    // Appends the pieces between separators, untrimmed, empty ones included; a text without the
    // separator (the empty text too) gives one piece, the whole text.
    static void SplitText(const platform::String& text, std::vector<platform::String>& list, char16_t separator);
    // True and the text (at most 127 characters); false with "Unable to Access the Registry
    // Path :- <key path>" or "Unable to Access the Registry Key :- <key path> :: <value name>".
    static bool ReadRegistryString(platform::RegistryRoot root, const platform::String& keyPath,
                                   const platform::String& valueName, platform::String& text, platform::String& error);
    // Sets the text as a string value of an existing key; false with the same two error texts
    // (the first when the key does not exist: it is not created).
    static bool WriteRegistryString(platform::RegistryRoot root, const platform::String& keyPath,
                                    const platform::String& valueName, const platform::String& text,
                                    platform::String& error);
};

// The start-up step, run once before any project opens: sorts the program's registry, loads
// each registered library in list order and merges the classes its "QueryControls" gives, then
// sorts again. A library that does not load (or that the file rules refuse) is skipped without
// a message; one without "QueryControls" shows "Error getting QueryControls API from plugin "
// and its name under "Trellane" with the error icon. Loaded libraries stay loaded until the
// program ends. Without settings nothing is loaded.
void LoadPluginControls();
