// The live-object registry: two flat tables under one lock (id -> object and object -> id), and
// an id counter that only counts up so that a stale tag can never name a newer object.
// The tables keep their keys and values in plain arrays, probed linearly, with no block per
// entry: every object of a project is in them, so an entry costs a dozen bytes a side
// and a little room.
// Look-ups (nearly all on the GUI thread, a script reading an object's property in a loop) are
// answered from a small per-thread memo of earlier answers, checked against a generation that
// every Unregister advances: no lock while nothing has gone since the answer was taken. Ids are
// never reused and an object's id never changes while it lives, so only an Unregister can make a
// found answer wrong.
#include "util/object_registry.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>

namespace util {

namespace {

// Where a key starts probing: Fibonacci hashing, so that ids counting up and objects laid out at
// a fixed stride both spread over the whole table.
size_t HomeOf(uint32_t id, unsigned shift) { return static_cast<size_t>((id * 0x9E3779B97F4A7C15ull) >> shift); }

size_t HomeOf(const CQRefCnt* object, unsigned shift) {
    // Objects are at least 16-byte aligned: the low bits say nothing.
    return static_cast<size_t>(((reinterpret_cast<uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull) >> shift);
}

// An open-addressing map whose empty key is Key{} (id 0, the null object: neither is ever
// registered). A removal moves the entries after it back into place, so there are no tombstones
// and a probe ends at the first empty slot. Fibonacci hashing spreads ids counting up and objects
// at a fixed stride nearly evenly, so runs stay short and the table can fill to seven eighths
// before it grows; it shrinks below an eighth, so a closed project gives its memory back.
template <typename Key, typename Value>
class FlatTable {
public:
    // The value for the key; Value{} when it is not there.
    Value Get(Key key) const {
        if (m_capacity == 0) return Value{};
        for (size_t i = HomeOf(key, m_shift);; i = (i + 1) & Mask()) {
            if (m_keys[i] == key) return m_values[i];
            if (m_keys[i] == Key{}) return Value{};
        }
    }

    // Adds a key that is not there yet.
    void Add(Key key, Value value) {
        if ((m_size + 1) * 8 > m_capacity * 7) Rehash(m_capacity == 0 ? kMinCapacity : m_capacity * 2);
        Place(key, value);
        ++m_size;
    }

    // Removes the key; false when it was not there.
    bool Remove(Key key) {
        if (m_capacity == 0) return false;
        size_t hole = HomeOf(key, m_shift);
        while (m_keys[hole] != key) {
            if (m_keys[hole] == Key{}) return false;
            hole = (hole + 1) & Mask();
        }
        // Each entry after the hole in its run moves into it when its probe passes the hole.
        for (size_t next = (hole + 1) & Mask(); m_keys[next] != Key{}; next = (next + 1) & Mask()) {
            const size_t home = HomeOf(m_keys[next], m_shift);
            const bool passesHole = ((next - home) & Mask()) >= ((next - hole) & Mask());
            if (!passesHole) continue;
            m_keys[hole] = m_keys[next];
            m_values[hole] = m_values[next];
            hole = next;
        }
        m_keys[hole] = Key{};
        m_values[hole] = Value{};
        --m_size;
        if (m_capacity > kMinCapacity && m_size * 8 < m_capacity) Rehash(m_capacity / 2);
        return true;
    }

private:
    static constexpr size_t kMinCapacity = 64;

    size_t Mask() const { return m_capacity - 1; }

    void Place(Key key, Value value) {
        size_t i = HomeOf(key, m_shift);
        while (m_keys[i] != Key{}) i = (i + 1) & Mask();
        m_keys[i] = key;
        m_values[i] = value;
    }

    // capacity: a power of two above the entries held.
    void Rehash(size_t capacity) {
        std::unique_ptr<Key[]> oldKeys = std::move(m_keys);
        std::unique_ptr<Value[]> oldValues = std::move(m_values);
        const size_t oldCapacity = m_capacity;
        m_keys = std::make_unique<Key[]>(capacity);  // value-initialised: every slot empty
        m_values = std::make_unique<Value[]>(capacity);
        m_capacity = capacity;
        m_shift = 64;
        while ((size_t{1} << (64 - m_shift)) < capacity) --m_shift;
        for (size_t i = 0; i < oldCapacity; ++i)
            if (oldKeys[i] != Key{}) Place(oldKeys[i], oldValues[i]);
    }

    std::unique_ptr<Key[]> m_keys;
    std::unique_ptr<Value[]> m_values;
    size_t m_size = 0;
    size_t m_capacity = 0;  // a power of two, at least kMinCapacity once anything was added
    unsigned m_shift = 64;  // 64 - log2(capacity): a home is the top bits of the hash
};

struct Registry {
    // A plain mutex: the registry calls nothing while holding it, so it is never re-entered.
    std::mutex lock;
    FlatTable<uint32_t, CQRefCnt*> byId;
    FlatTable<const CQRefCnt*, uint32_t> byObject;
    uint32_t lastId = 0;
};

// Advanced under the registry's lock before an object leaves the tables; memo entries of an older
// generation are not trusted. Constant-initialised, so it is there before any object registers.
std::atomic<uint64_t> g_generation{1};

// Never destroyed, so that objects ending during static destruction can still unregister.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

// One thread's remembered answers, direct-mapped; generation 0 marks an empty entry.
constexpr size_t kMemoSize = 256;

struct FoundObject {
    uint32_t id;
    CQRefCnt* object;
    uint64_t generation;
};

struct FoundId {
    const CQRefCnt* object;
    uint32_t id;
    uint64_t generation;
};

thread_local FoundObject t_foundObjects[kMemoSize];
thread_local FoundId t_foundIds[kMemoSize];

size_t SlotOfId(uint32_t id) { return id % kMemoSize; }

size_t SlotOfObject(const CQRefCnt* object) { return (reinterpret_cast<uintptr_t>(object) >> 4) % kMemoSize; }

// The look-ups under the lock, kept out of the callers so that a remembered answer costs no
// register saves.
[[gnu::noinline]] uint32_t GetIdLocked(const CQRefCnt* object, FoundId& memo) {
    Registry& r = TheRegistry();
    std::lock_guard hold(r.lock);
    const uint32_t id = r.byObject.Get(object);
    // An unregistered object is not remembered: it may be registered later.
    if (id != 0) memo = {object, id, g_generation.load(std::memory_order_relaxed)};
    return id;
}

[[gnu::noinline]] CQRefCnt* FindLocked(uint32_t id, FoundObject& memo) {
    Registry& r = TheRegistry();
    std::lock_guard hold(r.lock);
    CQRefCnt* object = r.byId.Get(id);
    // An id not (yet) given is not remembered: Register may give it later.
    if (object) memo = {id, object, g_generation.load(std::memory_order_relaxed)};
    return object;
}

}  // namespace

uint32_t ObjectRegistry::Register(CQRefCnt* object) {
    if (!object) return 0;
    Registry& r = TheRegistry();
    std::lock_guard hold(r.lock);
    if (const uint32_t id = r.byObject.Get(object)) return id;
    if (r.lastId == std::numeric_limits<uint32_t>::max()) return 0;
    const uint32_t id = ++r.lastId;
    r.byId.Add(id, object);
    r.byObject.Add(object, id);
    return id;
}

void ObjectRegistry::Unregister(const CQRefCnt* object) {
    if (!object) return;
    Registry& r = TheRegistry();
    std::lock_guard hold(r.lock);
    const uint32_t id = r.byObject.Get(object);
    if (id == 0) return;
    // Before the tables change: a reader that still sees the old generation is ordered before
    // this call, when the object was still registered.
    g_generation.fetch_add(1, std::memory_order_acq_rel);
    r.byId.Remove(id);
    r.byObject.Remove(object);
}

uint32_t ObjectRegistry::GetId(const CQRefCnt* object) {
    if (!object) return 0;
    FoundId& memo = t_foundIds[SlotOfObject(object)];
    if (memo.object == object && memo.generation == g_generation.load(std::memory_order_acquire)) return memo.id;
    return GetIdLocked(object, memo);
}

CQRefCnt* ObjectRegistry::Find(uint32_t id) {
    if (id == 0) return nullptr;
    FoundObject& memo = t_foundObjects[SlotOfId(id)];
    if (memo.id == id && memo.generation == g_generation.load(std::memory_order_acquire)) return memo.object;
    return FindLocked(id, memo);
}

}  // namespace util
