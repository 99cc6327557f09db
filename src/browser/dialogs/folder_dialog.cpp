// The folder dialog over the platform's folder browser; a path of 260 characters or more does
// not fit the caller's buffer and counts as having no path.
#include "browser/dialogs/folder_dialog.h"

#include <algorithm>

#include "platform/folder_browse.h"

void CNPFolderDialog::SetTitle(std::u16string_view title) {
    m_title = platform::String(title.substr(0, std::min<size_t>(title.size(), kMaxPath - 1)));
}

uint32_t CNPFolderDialog::ModifyFlags(uint32_t add, uint32_t remove) {
    m_flags = (m_flags & ~remove) | add;
    return m_flags;
}

int32_t CNPFolderDialog::Browse(uintptr_t /*owner*/, platform::String* output, const char16_t* initialFolder) {
    if (!output) return 1;
    m_initialPath = initialFolder;
    platform::String path;
    const platform::FolderBrowseResult result =
        platform::BrowseForFolder(m_title, platform::String(m_initialPath ? m_initialPath : u""), path);
    m_initialPath = nullptr;
    switch (result) {
        case platform::FolderBrowseResult::Cancelled:
            return 0;
        case platform::FolderBrowseResult::NoPath:
            return 1;
        case platform::FolderBrowseResult::Chosen:
            break;
    }
    if (path.GetLength() >= kMaxPath) return 1;
    *output = path;
    return 2;
}
