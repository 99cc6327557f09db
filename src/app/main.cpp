// The program's entry: the widget application object, every layer's start-up steps, the
// platform's message boxes, then the application object's start-up, event loop and exit.
// Not here: any start-up decision of its own (the application object makes them).
#include <vector>

#include "alarms/startup_steps.h"
#include "base/startup_sequence.h"
#include "browser/shell/app.h"
#include "browser/shell/command_line.h"
#include "browser/startup/startup_steps.h"
#include "builtins/startup_steps.h"
#include "chart/startup_steps.h"
#include "chart2/startup_steps.h"
#include "controls/startup_steps.h"
#include "core/desktop_message_box_sink.h"
#include "core/message_box_sink.h"
#include "core/object_class_registrations.h"
#include "data/startup_steps.h"
#include "demand/startup_steps.h"
#include "graphs/startup_steps.h"
#include "grids/startup_steps.h"
#include "menus/startup_steps.h"
#include "objects/startup_steps.h"
#include "platform/termination_signals.h"
#include "platform/toolkit_messages.h"
#include "platform/window.h"
#include "project/startup_steps.h"
#include "reports/startup_steps.h"
#include "schedule/startup_steps.h"
#include "shapes/startup_steps.h"
#include "util/startup_steps.h"

int main(int argc, char** argv) {
    base::StartupSequence sequence;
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
    sequence.Run();

    int code = 0;
    // The toolkit's reports go to the trace log once the application object has named it.
    platform::CaptureToolkitMessages();
    {
        platform::WidgetSession session;
        core::DesktopMessageBoxSink sink;
        core::SetMessageBoxSink(&sink);
        {
            CTrellaneBrowserApp app;
            if (app.InitInstance(browser::ArgumentsFromArgv(argc, argv))) {
                // SIGTERM and SIGINT end the program as the close box does, files flushed.
                const platform::TerminationSignalWatch signals([&app] { app.OnAppExitCommand(); });
                code = app.Run();
            }
            app.ExitInstance();
        }
        core::SetMessageBoxSink(nullptr);
    }
    sequence.Shutdown();
    return code;
}
