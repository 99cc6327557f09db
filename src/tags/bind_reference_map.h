// The names a compiled bind expression uses, each with its handle and read count, in name order.
// An expression names one or two things, so the names sit in one sorted list instead of a tree
// node each, and a parser without names holds no block at all.
// Not here: resolving the names (bind_script_parser_impl.cpp).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/bind_script_parser.h"
#include "platform/string.h"

// A name of the expression: its handle (0 until resolved) and how often it is read.
struct BINDREFERENCEENTRY {
    CNBindScriptParser::Handle handle = 0;
    int32_t readCount = 0;
};

class BindReferenceMap {
public:
    using value_type = std::pair<platform::String, BINDREFERENCEENTRY>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    // The entry of that name, made (unresolved, unread) when there is none.
    BINDREFERENCEENTRY& operator[](const platform::String& name) {
        const iterator at = LowerBound(name.view());
        if (at != m_entries.end() && at->first.view() == name.view()) return at->second;
        return m_entries.emplace(at, name, BINDREFERENCEENTRY{})->second;
    }
    iterator find(std::u16string_view name) {
        const iterator at = LowerBound(name);
        return at != m_entries.end() && at->first.view() == name ? at : m_entries.end();
    }
    const_iterator find(std::u16string_view name) const { return const_cast<BindReferenceMap*>(this)->find(name); }
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    // Forgets every name and gives the block back.
    void clear() { std::vector<value_type>().swap(m_entries); }

private:
    iterator LowerBound(std::u16string_view name) {
        return std::lower_bound(
            m_entries.begin(), m_entries.end(), name,
            [](const value_type& entry, std::u16string_view key) { return entry.first.view() < key; });
    }

    std::vector<value_type> m_entries;
};
