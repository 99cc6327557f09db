// The registry of live objects behind the object tags ("#&XXXXXXXX#") by which an
// object reference travels through text: an object gets a 32-bit id for its life,
// so a tag is looked up here and never turned back into an address.
// It owns nothing and holds no reference counts; objects register themselves.
#pragma once

#include <cstdint>

class CQRefCnt;

namespace util {

class ObjectRegistry {
public:
    // Gives the object an id for the rest of its life (its id again when it has one). Ids are
    // never reused within a run. Returns 0 for a null object or once every id has been used.
    static uint32_t Register(CQRefCnt* object);
    // Forgets the object (call it from the destructor); nothing happens for one without an id.
    static void Unregister(const CQRefCnt* object);
    // The object's id; 0 for a null or unregistered object.
    static uint32_t GetId(const CQRefCnt* object);
    // The registered object with that id; null for 0 or an id whose object is gone or never was.
    // The pointer stays valid only while the caller keeps the object alive.
    static CQRefCnt* Find(uint32_t id);
};

}  // namespace util
