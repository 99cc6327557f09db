// The recent-file list over the settings store. Paths compare exactly: on this file system two
// names that differ by letter case are two files.
#include "browser/shell/recent_file_list.h"

#include <algorithm>

#include "platform/path_mapper.h"
#include "platform/registry_store.h"
#include "platform/string_format.h"

namespace browser {

namespace {

using platform::String;

String ListKey() { return String(platform::kProgramRegistryKey) + u"\\Recent File List"; }

String EntryName(int index) { return platform::Format(u"File%d", index + 1); }

}  // namespace

String ToNativePath(const String& path) {
    if (path.IsEmpty() || path.Find(u"://") >= 0) return path;
    const platform::MappedPath mapped = platform::GetPathMapper().Map(path);
    return mapped.IsOk() ? String::FromUtf8(mapped.path) : path;
}

RecentFileList::RecentFileList(int size) : m_size(std::max(size, 1)) {}

void RecentFileList::Add(const String& given) {
    if (given.IsEmpty()) return;
    const String path = ToNativePath(given);
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (GetCount() > m_size) m_paths.resize(static_cast<size_t>(m_size));
}

void RecentFileList::Remove(int index) {
    if (index < 0 || index >= GetCount()) return;
    m_paths.erase(m_paths.begin() + index);
}

String RecentFileList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return {};
    return m_paths[static_cast<size_t>(index)];
}

bool RecentFileList::Load(const platform::RegistryStore& store) {
    m_paths.clear();
    const String key = ListKey();
    if (store.OpenKey(platform::RegistryRoot::CurrentUser, key.view()) != platform::RegistryStatus::Ok) return false;
    for (int i = 0; i < m_size; ++i) {
        platform::RegistryValue value;
        const String name = EntryName(i);
        if (store.QueryValue(platform::RegistryRoot::CurrentUser, key.view(), name.view(), value) !=
            platform::RegistryStatus::Ok)
            continue;
        const String path = ToNativePath(String(platform::RegistryValueText(value)));
        if (path.IsEmpty() || std::find(m_paths.begin(), m_paths.end(), path) != m_paths.end()) continue;
        m_paths.push_back(path);
    }
    return true;
}

bool RecentFileList::Save(platform::RegistryStore& store) const {
    const String key = ListKey();
    if (store.CreateKey(platform::RegistryRoot::CurrentUser, key.view()) != platform::RegistryStatus::Ok) return false;
    for (int i = 0; i < m_size; ++i) {
        const String name = EntryName(i);
        if (store.SetValue(platform::RegistryRoot::CurrentUser, key.view(), name.view(),
                           platform::MakeRegistryString(GetAt(i).view())) != platform::RegistryStatus::Ok)
            return false;
    }
    return true;
}

}  // namespace browser
