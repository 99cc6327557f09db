// The statements of a script that have a source position, by 0-based line: one sorted flat list,
// the entries of a line in the order they were added. Not here: collecting them (the statements'
// CollectLines) and the breakpoints set through them (the script object).
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

class CSCStatement;

namespace script {

class LineMap {
public:
    using value_type = std::pair<int32_t, CSCStatement*>;
    using const_iterator = std::vector<value_type>::const_iterator;

    // Files the statement after the entries of its line. The tree gives its statements mostly in
    // line order, so this is nearly always an append.
    void emplace(int32_t line, CSCStatement* statement) {
        if (m_entries.empty() || m_entries.back().first <= line) {
            m_entries.emplace_back(line, statement);
            return;
        }
        m_entries.emplace(upper_bound(line), line, statement);
    }

    // Empties the map; its room stays for the next filling.
    void clear() { m_entries.clear(); }
    // Replaces the entries with other's, held in room of their exact number.
    void AssignExact(const LineMap& other) {
        std::vector<value_type> entries(other.m_entries.begin(), other.m_entries.end());
        m_entries.swap(entries);
    }

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    // The first entry at or after line.
    const_iterator lower_bound(int32_t line) const {
        return std::lower_bound(begin(), end(), line, [](const value_type& e, int32_t l) { return e.first < l; });
    }
    // The first entry after line.
    const_iterator upper_bound(int32_t line) const {
        return std::upper_bound(begin(), end(), line, [](int32_t l, const value_type& e) { return l < e.first; });
    }
    std::pair<const_iterator, const_iterator> equal_range(int32_t line) const {
        return {lower_bound(line), upper_bound(line)};
    }

private:
    std::vector<value_type> m_entries;
};

}  // namespace script
