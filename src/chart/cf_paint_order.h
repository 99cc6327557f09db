// The two painter's orderings that solids, solid series and surfaces apply to their members
// after each transform: stable bubble passes by depth, and pairwise exchanges by occlusion.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace chart_order {

// Neighbours are exchanged while swapNeeded(earlier, later); equal members keep their order.
template <typename T, typename SwapNeeded>
void ByDepth(std::vector<std::unique_ptr<T>>& members, SwapNeeded swapNeeded) {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t k = 1; k < members.size(); ++k) {
            if (!swapNeeded(*members[k - 1], *members[k])) continue;
            std::swap(members[k - 1], members[k]);
            swapped = true;
        }
    }
}

// Members i and j (i before j) are exchanged when mustFollow(i, j), pass after pass until one
// exchanges nothing. Occlusion answers can form a cycle, so the passes stop after one per member.
template <typename T, typename MustFollow>
void ByOcclusion(std::vector<std::unique_ptr<T>>& members, MustFollow mustFollow) {
    const size_t n = members.size();
    for (size_t pass = 0; pass < n; ++pass) {
        bool swapped = false;
        for (size_t i = 0; i + 1 < n; ++i) {
            for (size_t j = i + 1; j < n; ++j) {
                if (!mustFollow(*members[i], *members[j])) continue;
                std::swap(members[i], members[j]);
                swapped = true;
            }
        }
        if (!swapped) return;
    }
}

}  // namespace chart_order
