// The live-object registry: two maps under one lock, and an id counter that
// only counts up so that a stale tag can never name a newer object.
#include "util/object_registry.h"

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

// Never destroyed, so that objects ending during static destruction can still unregister.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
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
    r.byId.erase(it->second);
    r.byObject.erase(it);
}

uint32_t ObjectRegistry::GetId(const CQRefCnt* object) {
    if (!object) return 0;
    Registry& r = TheRegistry();
    std::lock_guard hold(r.lock);
    const auto it = r.byObject.find(object);
    return it == r.byObject.end() ? 0 : it->second;
}

CQRefCnt* ObjectRegistry::Find(uint32_t id) {
    if (id == 0) return nullptr;
    Registry& r = TheRegistry();
    std::lock_guard hold(r.lock);
    const auto it = r.byId.find(id);
    return it == r.byId.end() ? nullptr : it->second;
}

}  // namespace util
