// The factory of stand-in objects for classes not built yet.
#include "core/generic_object.h"

#include <new>

namespace core {

GenericObjectFactory::GenericObjectFactory(const platform::String& classId, const platform::String& displayName,
                                           uint32_t nameStringId, const platform::String& category, int32_t order,
                                           uint32_t bitmapId, const platform::String& placementShape,
                                           const platform::String& createdClassId)
    : m_classId(classId), m_category(category), m_createdClassId(createdClassId) {
    RegisterClassFactory(this, classId, displayName, nameStringId, category, order, bitmapId, placementShape);
}

GenericObjectFactory::~GenericObjectFactory() { UnregisterClassFactory(m_classId, m_category); }

CNObject* GenericObjectFactory::CreateObject() { return new (std::nothrow) GenericObject(m_createdClassId); }

}  // namespace core
