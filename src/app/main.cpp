// The program's entry: the widget application object, every layer's start-up steps, the
// platform's message boxes, then the application object's start-up, event loop and exit.
// Not here: any start-up decision of its own (the application object makes them).
#include <vector>

#include "app/program_startup_steps.h"
#include "browser/shell/app.h"
#include "browser/shell/command_line.h"
#include "core/desktop_message_box_sink.h"
#include "core/message_box_sink.h"
#include "platform/termination_signals.h"
#include "platform/toolkit_messages.h"
#include "platform/window.h"

int main(int argc, char** argv) {
    base::StartupSequence sequence;
    app::AddProgramStartupSteps(sequence);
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
                // SIGTERM and SIGINT end the program as the close box does, files flushed,
                // without waiting for a message box the user may never answer.
                const platform::TerminationSignalWatch signals([&app] { app.OnTerminationRequest(); });
                code = app.Run();
            }
            app.ExitInstance();
        }
        core::SetMessageBoxSink(nullptr);
    }
    sequence.Shutdown();
    return code;
}
