// The start-up steps of every layer the program holds, in the order they must run. The program's
// entry adds them; so does a test tool that needs the whole program's classes without its window.
#pragma once

#include "alarms/startup_steps.h"
#include "base/startup_sequence.h"
#include "browser/startup/startup_steps.h"
#include "builtins/startup_steps.h"
#include "chart/startup_steps.h"
#include "chart2/startup_steps.h"
#include "controls/startup_steps.h"
#include "core/object_class_registrations.h"
#include "data/startup_steps.h"
#include "demand/startup_steps.h"
#include "graphs/startup_steps.h"
#include "grids/startup_steps.h"
#include "menus/startup_steps.h"
#include "objects/startup_steps.h"
#include "project/startup_steps.h"
#include "reports/startup_steps.h"
#include "schedule/startup_steps.h"
#include "shapes/startup_steps.h"
#include "util/startup_steps.h"

namespace app {

inline void AddProgramStartupSteps(base::StartupSequence& sequence) {
    util::AddStartupSteps(sequence);
    core::AddStartupSteps(sequence);
    objects::AddStartupSteps(sequence);
    project::AddStartupSteps(sequence);
    builtins::AddStartupSteps(sequence);
    browser::AddStartupSteps(sequence);
    controls::AddStartupSteps(sequence);
    shapes::AddStartupSteps(sequence);
    menus::AddStartupSteps(sequence);
    grids::AddStartupSteps(sequence);
    alarms::AddStartupSteps(sequence);
    graphs::AddStartupSteps(sequence);
    chart::AddStartupSteps(sequence);
    chart2::AddStartupSteps(sequence);
    reports::AddStartupSteps(sequence);
    data::AddStartupSteps(sequence);
    schedule::AddStartupSteps(sequence);
    demand::AddStartupSteps(sequence);
}

}  // namespace app
