#include "script/statement_name_map.h"

#include <algorithm>

namespace script {

int CompareNames(const NameParts& a, const NameParts& b) {
    // The names of one scope share their owner's name as one head: only the tails can differ.
    if (a.joined && b.joined && a.head.data() == b.head.data() && a.head.size() == b.head.size()) {
        return CompareUnits(a.tail, b.tail);
    }
    // Piece by piece, as the joined texts would compare.
    const std::u16string_view piecesA[3] = {a.head, a.joined ? u"." : u"", a.tail};
    const std::u16string_view piecesB[3] = {b.head, b.joined ? u"." : u"", b.tail};
    size_t nextA = 1;
    size_t nextB = 1;
    std::u16string_view restA = piecesA[0];
    std::u16string_view restB = piecesB[0];
    for (;;) {
        while (restA.empty() && nextA < 3) restA = piecesA[nextA++];
        while (restB.empty() && nextB < 3) restB = piecesB[nextB++];
        if (restA.empty() || restB.empty()) return restA.empty() ? (restB.empty() ? 0 : -1) : 1;
        const size_t n = std::min(restA.size(), restB.size());
        if (const int c = CompareUnits(restA.substr(0, n), restB.substr(0, n)); c != 0) return c;
        restA.remove_prefix(n);
        restB.remove_prefix(n);
    }
}

}  // namespace script
