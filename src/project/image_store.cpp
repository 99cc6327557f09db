// project::ImageStore: look-up-or-create and last-release-and-remove, each atomic under the
// store's section, so that a holder is never handed out while it is being ended.
// Not here: reading or drawing pictures (image_holder.cpp).
#include "project/image_store.h"

#include "project/image_holder.h"

namespace project {

ImageStore::ImageStore(CQCriticalHandle* section) : m_section(section ? section : &m_ownSection) {}

ImageStore::~ImageStore() = default;

CNImageHolder* ImageStore::LoadImage(std::u16string_view name) {
    if (name.empty()) return nullptr;
    CQCriticalLock lock(*m_section);
    if (const auto found = m_holders.find(name); found != m_holders.end()) {
        found->second->AddRef();
        return found->second;
    }
    auto* holder = new CNImageHolder();
    holder->SetFileName(platform::String(name));
    m_holders.emplace(std::u16string(name), holder);
    return holder;
}

void ImageStore::ReleaseImage(CNImageHolder* holder) {
    if (!holder) return;
    CQCriticalLock lock(*m_section);
    if (holder->GetRefCount() != 1) {
        holder->Release();
        return;
    }
    // The caller is the last user. The entry is found by its holder, not by name, and goes
    // before the holder ends, so that the map never points at a freed holder.
    for (auto it = m_holders.begin(); it != m_holders.end(); ++it) {
        if (it->second != holder) continue;
        m_holders.erase(it);
        break;
    }
    holder->Release();
}

CNImageHolder* ImageStore::Find(std::u16string_view name) {
    CQCriticalLock lock(*m_section);
    const auto found = m_holders.find(name);
    return found == m_holders.end() ? nullptr : found->second;
}

size_t ImageStore::GetCount() {
    CQCriticalLock lock(*m_section);
    return m_holders.size();
}

}  // namespace project
