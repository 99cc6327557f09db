// The start-up of the lower layers: the project classes are real classes once registered, and
// the whole sequence is undone at exit.
#include <gtest/gtest.h>

#include "base/startup_sequence.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "objects/object_methods.h"
#include "objects/startup_steps.h"
#include "objects/style_defaults.h"
#include "project/collection.h"
#include "project/form.h"
#include "project/form_folder.h"
#include "project/format_parsers.h"
#include "project/root_client.h"
#include "project/startup_steps.h"
#include "util/startup_steps.h"

namespace {

TEST(ProjectStartup, RegisteredProjectClassesAreTheRealOnesUntilExit) {
    ASSERT_EQ(CPanelControls::PeekInstance(), nullptr);
    base::StartupSequence sequence;
    util::AddStartupSteps(sequence);
    core::AddStartupSteps(sequence);
    objects::AddStartupSteps(sequence);
    project::AddStartupSteps(sequence);
    ASSERT_TRUE(sequence.Run());
    // Complete before the first look-up, and the style records exist.
    EXPECT_EQ(objects::ObjMethodTable().GetSize(), 63);
    EXPECT_TRUE(objects::StyleDefaults::IsBuilt());

    struct Case {
        const char16_t* classId;
        bool (*isReal)(CNObject*);
    };
    const Case cases[] = {
        {u"Folder", [](CNObject* o) { return dynamic_cast<CNPFormFolder*>(o) != nullptr; }},
        {u"Form", [](CNObject* o) { return dynamic_cast<CNPForm*>(o) != nullptr; }},
        {u"Client", [](CNObject* o) { return dynamic_cast<CNPRootClient*>(o) != nullptr; }},
        {u"Group", [](CNObject* o) { return dynamic_cast<CNPCollection*>(o) != nullptr; }},
        {u"BlinkFormatParser", [](CNObject* o) { return dynamic_cast<CNPBlinkFormatParser*>(o) != nullptr; }},
    };
    for (const Case& c : cases) {
        CNObject* object = CPanelControls::CreateObjectByClassId(c.classId);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(c.isReal(object)) << platform::String(c.classId).ToUtf8();
        EXPECT_EQ(object->GetClassName(), platform::String(c.classId));
        object->Release();
    }
    sequence.Shutdown();
    EXPECT_EQ(CPanelControls::PeekInstance(), nullptr);
    EXPECT_FALSE(objects::StyleDefaults::IsBuilt());
    // Later cases of this program start from the stand-ins again.
    for (const Case& c : cases) core::BindObjectClass(c.classId, nullptr);
}

}  // namespace
