// The names of a resting script's functions, one byte a unit, each ended by a line feed (which no
// name contains), in a counted list that every resting script with the same names holds: most
// objects of a project handle the same few events under the same names, so a project keeps one
// list of each set of names instead of one per object. The lists are process-wide, kept in a
// table under a lock, and each leaves it with its last holder.
#pragma once

#include <cstdint>
#include <string_view>

namespace script {

class FunctionNameList {
public:
    // The list of these names (bytes as above) and count, held once more; made when there is none.
    static const FunctionNameList* Hold(std::string_view names, uint32_t count);
    // Lets go of one hold; the last one removes the list. Nothing happens for null.
    static void Drop(const FunctionNameList* list);

    std::string_view Names() const { return {reinterpret_cast<const char*>(this + 1), m_size}; }
    uint32_t Count() const { return m_count; }

    // The lists in the table, for tests.
    static size_t ListsKept();

private:
    FunctionNameList(uint32_t size, uint32_t count) : m_size(size), m_count(count) {}

    uint32_t m_holders = 1;  // changed under the table's lock only
    uint32_t m_size;
    uint32_t m_count;
};

}  // namespace script
