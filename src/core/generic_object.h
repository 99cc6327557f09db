// The stand-in object of a class whose own implementation is not built yet: it reports the class
// id it was made for and keeps the tree, name and script texts of CNObject, so that a project
// naming any built-in class loads. It has no properties or events of its own.
#pragma once

#include "core/class_factory.h"
#include "core/object.h"
#include "platform/string.h"

namespace core {

class GenericObject : public CNObject {
public:
    explicit GenericObject(const platform::String& classId) : m_classId(classId) {}

    // The class id it was made for.
    platform::String GetClassName() override { return m_classId; }
    void Destroy() override { delete this; }

protected:
    ~GenericObject() override = default;

private:
    platform::String m_classId;
};

// The factory of stand-in objects, registered under one class id for its whole life like a
// standard factory; its objects report createdClassId (the id of the class they stand for).
class GenericObjectFactory : public CNObjectClassFactory {
public:
    GenericObjectFactory(const platform::String& classId, const platform::String& displayName, uint32_t nameStringId,
                         const platform::String& category, int32_t order, uint32_t bitmapId,
                         const platform::String& placementShape, const platform::String& createdClassId);
    ~GenericObjectFactory() override;
    GenericObjectFactory(const GenericObjectFactory&) = delete;
    GenericObjectFactory& operator=(const GenericObjectFactory&) = delete;

    // A new stand-in object; null when it cannot be allocated.
    CNObject* CreateObject() override;

private:
    platform::String m_classId;
    platform::String m_category;
    platform::String m_createdClassId;
};

}  // namespace core
