// The tag table common to the three tag servers and the release of its tags.
// Not here: how a server names, reads or delivers its tags.
#include "tags/tag_server_base.h"

#include <vector>

#include "tags/tag.h"

CNPTagServerBase::~CNPTagServerBase() { ReleaseAllTags(); }

void CNPTagServerBase::ReleaseUnusedTags() {
    if (!m_unusedPending) return;
    std::vector<platform::String> doomed;
    for (auto& [key, tag] : m_tags) {
        if (tag->IsUnused()) doomed.push_back(key);
    }
    for (const platform::String& key : doomed) {
        const auto found = m_tags.find(key);
        CNPTag* tag = found->second;
        m_tags.erase(found);
        tag->Release();
    }
    m_unusedPending = 0;
}

void CNPTagServerBase::ReleaseAllTags() {
    // Emptied first so that nothing a destructor reaches sees a half-released table.
    std::map<platform::String, CNPTag*> tags;
    tags.swap(m_tags);
    for (auto& [key, tag] : tags) tag->Release();
}

CNPTag* CNPTagServerBase::FindTag(std::u16string_view key) const {
    const auto found = m_tags.find(platform::String(key));
    return found == m_tags.end() ? nullptr : found->second;
}
