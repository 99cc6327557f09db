// A map that takes no room until its first entry: most objects with binds have no property
// dependencies and no script tags, and an empty std::map still takes six words in every one.
// Only what the bind members use of std::map.
#pragma once

#include <cstddef>
#include <map>
#include <memory>

namespace objects {

template <typename Key, typename Value>
class LazyMap {
public:
    using Map = std::map<Key, Value>;
    using iterator = typename Map::iterator;

    bool empty() const { return !m_map || m_map->empty(); }
    size_t count(const Key& key) const { return m_map ? m_map->count(key) : 0; }
    Value& operator[](const Key& key) { return Made()[key]; }
    // Without entries, find, begin and end all give the end of one shared empty map.
    iterator find(const Key& key) { return m_map ? m_map->find(key) : Empty().end(); }
    iterator begin() { return m_map ? m_map->begin() : Empty().end(); }
    iterator end() { return m_map ? m_map->end() : Empty().end(); }
    // at must be an entry of this map.
    void erase(iterator at) { m_map->erase(at); }
    void clear() { m_map.reset(); }
    // The entries handed over, this left empty.
    Map Take() {
        Map out;
        if (m_map) out.swap(*m_map);
        m_map.reset();
        return out;
    }

private:
    Map& Made() {
        if (!m_map) m_map = std::make_unique<Map>();
        return *m_map;
    }
    static Map& Empty() {
        static Map empty;  // never given an entry
        return empty;
    }

    std::unique_ptr<Map> m_map;
};

}  // namespace objects
