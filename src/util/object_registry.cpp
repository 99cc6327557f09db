// The live-object registry: two maps under one lock, and an id counter that
// only counts up so that a stale tag can never name a newer object.
// Look-ups (nearly all on the GUI thread, a script reading an object's property
// in a loop) are answered from a small per-thread memo of earlier answers, checked
// against a generation that every Unregister advances: no lock while nothing has
// gone since the answer was taken. Ids are never reused and an object's id never
// changes while it lives, so only an Unregister can make a found answer wrong.
#include "util/object_registry.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace util {

namespace {

struct Registry {
    // A plain mutex: the registry calls nothing while holding it, so it is never re-entered.
    std::mutex lock;
    std::unordered_map<uint32_t, CQRefCnt*> byId;
    std::unordered_map<const CQRefCnt*, uint32_t> byObject;
    uint32_t lastId = 0;
};

// Advanced under the registry's lock before an object leaves the maps; memo entries of an older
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

size_t SlotOfObject(const CQRefCnt* object) {
    // Objects are at least 16-byte aligned: the low bits say nothing.
    return (reinterpret_cast<uintptr_t>(object) >> 4) % kMemoSize;
}

// The look-ups under the lock, kept out of the callers so that a remembered answer costs no
// register saves.
[[gnu::noinline]] uint32_t GetIdLocked(const CQRefCnt* object, FoundId& memo) {
    Registry& r = TheRegistry();
    std::lock_guard hold(r.lock);
    const auto it = r.byObject.find(object);
    if (it == r.byObject.end()) return 0;
    // An unregistered object is not remembered: it may be registered later.
    memo = {object, it->second, g_generation.load(std::memory_order_relaxed)};
    return it->second;
}

[[gnu::noinline]] CQRefCnt* FindLocked(uint32_t id, FoundObject& memo) {
    Registry& r = TheRegistry();
    std::lock_guard hold(r.lock);
    const auto it = r.byId.find(id);
    if (it == r.byId.end()) return nullptr;
    // An id not (yet) given is not remembered: Register may give it later.
    memo = {id, it->second, g_generation.load(std::memory_order_relaxed)};
    return it->second;
}

}  // namespace

uint32_t ObjectRegistry::Register(CQRefCnt* object) {
    if (!object) return 0;
    Registry& r = TheRegistry();
    std::lock_guard hold(r.lock);
    if (const auto it = r.byObject.find(object); it != r.byObject.end()) return it->second;
    if (r.lastId == std::numeric_limits<uint32_t>::max()) return 0;
    const uint32_t id = ++r.lastId;
    r.byId.emplace(id, object);
    r.byObject.emplace(object, id);
    return id;
}

void ObjectRegistry::Unregister(const CQRefCnt* object) {
    if (!object) return;
    Registry& r = TheRegistry();
    std::lock_guard hold(r.lock);
    const auto it = r.byObject.find(object);
    if (it == r.byObject.end()) return;
    // Before the maps change: a reader that still sees the old generation is ordered before
    // this call, when the object was still registered.
    g_generation.fetch_add(1, std::memory_order_acq_rel);
    r.byId.erase(it->second);
    r.byObject.erase(it);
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
