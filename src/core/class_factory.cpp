// Registration and unregistration of class factories with the program's registry.
#include "core/class_factory.h"

#include "core/class_registry.h"

namespace core {

void RegisterClassFactory(CNObjectClassFactory* factory, const platform::String& classId,
                          const platform::String& displayName, uint32_t nameStringId, const platform::String& category,
                          int32_t order, uint32_t bitmapId, const platform::String& placementShape) {
    // A refused registration leaves a factory that is simply never asked for an object.
    (void)CPanelControls::GetInstance()->Register(classId, displayName, nameStringId, category, order, bitmapId,
                                                  placementShape, factory);
}

void UnregisterClassFactory(const platform::String& classId, const platform::String& category) {
    CPanelControls* registry = CPanelControls::GetInstance();
    registry->Unregister(classId, category);
    if (registry->GetCategoryCount() == 0) CPanelControls::DeleteInstance();
}

}  // namespace core
