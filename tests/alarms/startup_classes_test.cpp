// The alarms folder's start-up step: after it the registry makes the remote alarm grid and the
// remote alarm client themselves, not stand-ins, under their class ids.
#include <gtest/gtest.h>

#include <functional>

#include "alarms/grid/external_alarm_grid.h"
#include "alarms/objects/external_alarm_client_object.h"
#include "alarms/startup_steps.h"
#include "base/startup_sequence.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"

namespace {

template <typename T>
bool Is(CNObject* object) {
    return dynamic_cast<T*>(object) != nullptr;
}

TEST(AlarmStartup, ClassIdsMakeTheirAlarmObjects) {
    base::StartupSequence sequence;
    alarms::AddStartupSteps(sequence);
    ASSERT_TRUE(core::RegisterObjectClasses());
    const std::pair<const char16_t*, std::function<bool(CNObject*)>> cases[] = {
        {u"RemoteAlarmGrid", Is<CNPExternalAlarmGrid>},
        {u"RemoteAlarmClient", Is<CNPExternalAlarmClient>},
    };
    for (const auto& [id, isOwn] : cases) {
        SCOPED_TRACE(platform::String(id).ToUtf8());
        CNObject* object = CPanelControls::CreateObjectByClassId(platform::String(id));
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(isOwn(object));
        EXPECT_EQ(object->GetClassName(), platform::String(id));
        object->Release();
    }
    core::UnregisterObjectClasses();
}

}  // namespace
