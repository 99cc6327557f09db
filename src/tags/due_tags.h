// The tags the memory server's next dispatch visits, in key order, without a tree: every tag of
// the table has its rank in key order, and the due ones are bits over the ranks, so that queueing
// a tag sets a bit and a dispatch reads the bits in order. Tags without a rank (made since the
// ranks were counted, or no longer in the table) wait in a small set by name until the next count.
// Not here: what a visit does (the server's dispatch).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/string.h"
#include "tags/node_free_list.h"
#include "tags/tag.h"

namespace tags {

class DueTags {
public:
    DueTags() = default;
    DueTags(const DueTags&) = delete;
    DueTags& operator=(const DueTags&) = delete;

    // Queues the tag for the next dispatch; nothing when it is queued already.
    void Mark(CNPMemoryTag& tag) {
        const uint32_t rank = tag.GetRank();
        if (rank < m_byRank.size() && m_byRank[rank] == &tag) {
            m_bits[rank / 64] |= uint64_t{1} << (rank % 64);
        } else {
            m_unranked.insert(&tag);
        }
    }
    // Counts the ranks again when a tag without one is queued, at the start of a dispatch, from
    // the server's table (all of it memory tags, in key order).
    void CountRanks(const std::map<platform::String, CNPTag*>& table);
    // Visits each queued tag once in key order; visit answers whether the tag stays queued. A tag
    // queued from a visit is visited in this dispatch when it comes after the one visited, else in
    // the next.
    template <typename Visit>
    void Dispatch(Visit&& visit);
    // Takes out the tags that answer IsUnused, which the server is about to release.
    void DropUnused();
    // Forgets every queued tag; a dispatch under way ends after the visit that cleared.
    void Clear();
    // How many times Clear ran: a visit that sees it move knows its tag may be gone.
    uint32_t Clears() const { return m_clears; }

    // The number of queued tags.
    size_t Count() const;

private:
    struct ByName {
        bool operator()(const CNPMemoryTag* a, const CNPMemoryTag* b) const { return a->GetName() < b->GetName(); }
    };
    static constexpr size_t kNone = SIZE_MAX;
    // How many ranks ahead a dispatch fetches the tags it may visit, their subscriber lists and
    // their first subscribers.
    static constexpr size_t kTagsAhead = 8;
    static constexpr size_t kListsAhead = 4;
    static constexpr size_t kSubscribersAhead = 2;

    // The first queued rank at or after from; kNone when there is none.
    size_t NextQueued(size_t from) const {
        size_t word = from / 64;
        if (word >= m_bits.size()) return kNone;
        uint64_t bits = m_bits[word] & (~uint64_t{0} << (from % 64));
        while (bits == 0) {
            if (++word == m_bits.size()) return kNone;
            bits = m_bits[word];
        }
        return word * 64 + static_cast<size_t>(std::countr_zero(bits));
    }
    void Fetch(size_t rank) const {
        if (rank + kTagsAhead < m_byRank.size()) {
            if (const CNPMemoryTag* ahead = m_byRank[rank + kTagsAhead]) ahead->PrefetchLines();
        }
        if (rank + kListsAhead < m_byRank.size()) {
            if (const CNPMemoryTag* ahead = m_byRank[rank + kListsAhead]) ahead->PrefetchSubscribers();
        }
        if (rank + kSubscribersAhead < m_byRank.size()) {
            if (const CNPMemoryTag* ahead = m_byRank[rank + kSubscribersAhead]) ahead->PrefetchFirstSubscriber();
        }
    }

    // By rank, every tag of the table at the last count; null for one released since.
    std::vector<CNPMemoryTag*> m_byRank;
    std::vector<uint64_t> m_bits;
    uint32_t m_clears = 0;
    // The nodes of the set below; before it, so that they outlive it.
    NodeFreeList m_nodes;
    std::set<CNPMemoryTag*, ByName, NodeAllocator<CNPMemoryTag*>> m_unranked{ByName{},
                                                                             NodeAllocator<CNPMemoryTag*>(&m_nodes)};
};

template <typename Visit>
void DueTags::Dispatch(Visit&& visit) {
    size_t rank = NextQueued(0);
    CNPMemoryTag* last = nullptr;
    // A visit may stop the server, which clears the queue and releases its tags.
    const uint32_t clears = m_clears;
    for (;;) {
        // The unranked tags are merged in by name; they are rare, so the ranked path looks at
        // them only when there are some.
        auto unranked = m_unranked.end();
        if (!m_unranked.empty()) unranked = last ? m_unranked.upper_bound(last) : m_unranked.begin();
        const bool ranked = rank != kNone;
        if (unranked != m_unranked.end() && (!ranked || ByName{}(*unranked, m_byRank[rank]))) {
            CNPMemoryTag* tag = *unranked;
            const bool stays = visit(*tag);
            if (m_clears != clears) return;
            if (!stays) m_unranked.erase(unranked);
            last = tag;
            continue;
        }
        if (!ranked) return;
        Fetch(rank);
        CNPMemoryTag* tag = m_byRank[rank];
        const bool stays = visit(*tag);
        if (m_clears != clears) return;
        if (!stays) m_bits[rank / 64] &= ~(uint64_t{1} << (rank % 64));
        last = tag;
        // Read after the visit: it may have queued tags after this one.
        rank = NextQueued(rank + 1);
    }
}

}  // namespace tags
