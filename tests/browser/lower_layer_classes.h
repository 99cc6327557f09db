// The object classes of the layers below the browser, bound for a test suite by their own start-up
// steps and unbound after it, so that a suite can load projects and forms.
#pragma once

#include "base/startup_sequence.h"
#include "core/object_class_registrations.h"
#include "objects/startup_steps.h"
#include "project/startup_steps.h"
#include "util/startup_steps.h"

namespace browsertest {

class LowerLayerClasses {
public:
    // From SetUpTestSuite: true when every step ran.
    static bool Bind() {
        s_sequence = new base::StartupSequence();
        util::AddStartupSteps(*s_sequence);
        core::AddStartupSteps(*s_sequence);
        objects::AddStartupSteps(*s_sequence);
        project::AddStartupSteps(*s_sequence);
        return s_sequence->Run();
    }
    // From TearDownTestSuite.
    static void Unbind() {
        s_sequence->Shutdown();
        delete s_sequence;
        s_sequence = nullptr;
        for (const char16_t* id : {u"Folder", u"Form", u"Client", u"Group", u"BlinkFormatParser"})
            core::BindObjectClass(id, nullptr);
    }

private:
    static inline base::StartupSequence* s_sequence = nullptr;
};

}  // namespace browsertest
