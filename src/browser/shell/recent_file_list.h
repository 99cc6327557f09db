// The recent-file list of the application's settings profile: the last opened paths, newest
// first, kept as "File1".."FileN" under the profile's "Recent File List" key. Not here: which
// paths may enter it (startup.h) or the menu that shows it (the main frame's).
#pragma once

#include <vector>

#include "platform/string.h"

namespace platform {
class RegistryStore;
}

namespace browser {

// The path as this system writes it ("/home/user/plant.xml" for "\home\user\plant.xml", a
// drive path below its drive's folder): the form the user reads in menus and dialogs. Addresses
// ("http://", "login://") and texts that name no local path come back unchanged.
platform::String ToNativePath(const platform::String& path);

// Entries are kept in their native form (ToNativePath), so a path opened in its Windows form and
// the same path chosen in a dialog are one entry.
class RecentFileList {
public:
    // A list of at most size entries (at least 1).
    explicit RecentFileList(int size);

    // Puts the path first; the same path further down goes, and the oldest beyond the size
    // drops off. Nothing for an empty path.
    void Add(const platform::String& path);
    // Removes the entry at a 0-based index; nothing for an index out of range.
    void Remove(int index);

    int GetSize() const { return m_size; }
    int GetCount() const { return static_cast<int>(m_paths.size()); }
    // The entry at a 0-based index; empty for an index out of range.
    platform::String GetAt(int index) const;

    // Replaces the list by the profile's entries (empty values are skipped, the others made
    // native); false, leaving the list empty, when the store cannot be read or holds no list.
    bool Load(const platform::RegistryStore& store);
    // Writes every slot of the profile's list (unused slots as empty texts); false when the
    // store cannot be written.
    bool Save(platform::RegistryStore& store) const;

private:
    int m_size;
    std::vector<platform::String> m_paths;
};

}  // namespace browser
