// Class factories: the small objects through which the class registry creates objects of a class
// it does not know. A standard factory registers its class when it is built and unregisters it
// when it goes, deleting the registry with the last class. Not here: which classes exist.
#pragma once

#include <cstdint>
#include <new>

#include "platform/string.h"

class CNObject;

class CNObjectClassFactory {
public:
    virtual ~CNObjectClassFactory() = default;
    // A new object holding the creator's reference (count 1), with no parent; null when it
    // cannot be made.
    virtual CNObject* CreateObject() = 0;
};

namespace core {

// Registers the factory with the program's registry (the result is not looked at).
void RegisterClassFactory(CNObjectClassFactory* factory, const platform::String& classId,
                          const platform::String& displayName, uint32_t nameStringId, const platform::String& category,
                          int32_t order, uint32_t bitmapId, const platform::String& placementShape);
// Unregisters the pair and deletes the registry once it holds no category.
void UnregisterClassFactory(const platform::String& classId, const platform::String& category);

}  // namespace core

// The factory of one object class T, registered under one class id for its whole life.
template <typename T>
class CNObjectClassFactoryStandard : public CNObjectClassFactory {
public:
    CNObjectClassFactoryStandard(const platform::String& classId, const platform::String& displayName,
                                 uint32_t nameStringId, const platform::String& category, int32_t order,
                                 uint32_t bitmapId, const platform::String& placementShape)
        : m_classId(classId), m_category(category) {
        core::RegisterClassFactory(this, classId, displayName, nameStringId, category, order, bitmapId, placementShape);
    }
    ~CNObjectClassFactoryStandard() override { core::UnregisterClassFactory(m_classId, m_category); }
    CNObjectClassFactoryStandard(const CNObjectClassFactoryStandard&) = delete;
    CNObjectClassFactoryStandard& operator=(const CNObjectClassFactoryStandard&) = delete;

    // A new T from its default constructor; null when it cannot be allocated.
    CNObject* CreateObject() override { return new (std::nothrow) T(); }

protected:
    const platform::String& GetClassId() const { return m_classId; }

private:
    platform::String m_classId;
    platform::String m_category;
};
