// Counting the ranks of the memory server's due tags, taking out the unused ones, emptying.
#include "tags/due_tags.h"

#include <algorithm>

namespace tags {

void DueTags::CountRanks(const std::map<platform::String, CNPTag*>& table) {
    // Only a queued tag that has no rank yet makes the count worth its walk of the table.
    const bool needed = std::any_of(m_unranked.begin(), m_unranked.end(), [&table](const CNPMemoryTag* tag) {
        const auto found = table.find(tag->GetName());
        return found != table.end() && found->second == tag;
    });
    if (!needed) return;
    std::vector<CNPMemoryTag*> queued;
    for (size_t rank = NextQueued(0); rank != kNone; rank = NextQueued(rank + 1)) queued.push_back(m_byRank[rank]);
    m_byRank.clear();
    m_byRank.reserve(table.size());
    for (const auto& [key, tag] : table) {
        auto* memoryTag = static_cast<CNPMemoryTag*>(tag);
        memoryTag->SetRank(static_cast<uint32_t>(m_byRank.size()));
        m_byRank.push_back(memoryTag);
    }
    m_bits.assign((m_byRank.size() + 63) / 64, 0);
    for (CNPMemoryTag* tag : queued) Mark(*tag);
    // Those still without a rank (kept past their release) stay in the set.
    std::set<CNPMemoryTag*, ByName, NodeAllocator<CNPMemoryTag*>> unranked{ByName{},
                                                                           NodeAllocator<CNPMemoryTag*>(&m_nodes)};
    unranked.swap(m_unranked);
    for (CNPMemoryTag* tag : unranked) Mark(*tag);
}

void DueTags::DropUnused() {
    for (size_t rank = 0; rank < m_byRank.size(); ++rank) {
        CNPMemoryTag* tag = m_byRank[rank];
        if (!tag || !tag->IsUnused()) continue;
        m_bits[rank / 64] &= ~(uint64_t{1} << (rank % 64));
        m_byRank[rank] = nullptr;
    }
    std::erase_if(m_unranked, [](CNPMemoryTag* tag) { return tag->IsUnused(); });
}

void DueTags::Clear() {
    ++m_clears;
    m_byRank.clear();
    m_bits.clear();
    m_unranked.clear();
}

size_t DueTags::Count() const {
    size_t count = m_unranked.size();
    for (uint64_t word : m_bits) count += static_cast<size_t>(std::popcount(word));
    return count;
}

}  // namespace tags
