// The names a compiled bind expression uses, each with its handle and read count, in name order.
// An expression names one or two things, so the names sit in one sorted list instead of a tree
// node each, and a parser without names holds no block at all. A name is a token text
// (tags/token_text.h): once compiled, the block its tokens share.
// Not here: resolving the names (bind_script_parser_impl.cpp).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/bind_script_parser.h"
#include "platform/string.h"
#include "tags/token_text.h"

// A name of the expression: its handle (0 until resolved) and how often it is read.
struct BINDREFERENCEENTRY {
    CNBindScriptParser::Handle handle = 0;
    int32_t readCount = 0;
};

class BindReferenceMap {
public:
    using value_type = std::pair<tags::TokenText, BINDREFERENCEENTRY>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    // The entry of that name, made (unresolved, unread) when there is none.
    BINDREFERENCEENTRY& operator[](const platform::String& name) {
        const iterator at = LowerBound(name.view());
        if (at != m_entries.end() && at->first.Get().view() == name.view()) return at->second;
        return m_entries.emplace(at, tags::TokenText(name), BINDREFERENCEENTRY{})->second;
    }
    iterator find(std::u16string_view name) {
        const iterator at = LowerBound(name);
        return at != m_entries.end() && at->first.Get().view() == name ? at : m_entries.end();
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
    // Each name in the block that every shared text of its characters uses.
    void ShareNames(const tags::TokenText::SharingScope& scope) {
        for (value_type& entry : m_entries) entry.first.Share(scope);
    }

private:
    iterator LowerBound(std::u16string_view name) {
        return std::lower_bound(
            m_entries.begin(), m_entries.end(), name,
            [](const value_type& entry, std::u16string_view key) { return entry.first.Get().view() < key; });
    }

    std::vector<value_type> m_entries;
};
