// The ordered start-up of the program's static objects: every layer adds its steps to a stage,
// the program runs the stages in order before its own start-up code, and at exit the steps are
// undone in exactly the reverse order. Nothing relies on the order of static initialisation.
// Not here: what the steps build (each layer's own AddStartupSteps).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace base {

// The stages in the order they run; a stage's steps run in the order they were added.
enum class StartupStage : uint8_t {
    GlobalUtilities,          // the one global utility object
    FirstRegistrations,       // "Folder", "Form", "Client", "Group"
    DefaultSettings,          // form and project settings, the view control's title bar
    BlinkFormatRegistration,  // "BlinkFormatParser"
    MethodTables,             // root, dialog and object script methods
    TraceLogSettings,
    Application,
    ChartColours,
    Registrations,    // the remaining object classes
    LanguageTables,   // built-in function tables, parser tables
    ControlDefaults,  // default property records of the basic controls and menus
    ObjectDefaults,   // grids, graphs, alarms, reports, data, sound, speech, tags
    StyleDefaults,    // default style records of shapes and meters
    FinalConstants,   // further chart colours, the log-file writer and text constants
};

class StartupSequence {
public:
    using Action = std::function<void()>;

    // Adds a step; build runs at Run, tearDown (may be empty) at Shutdown. Refused (false) once
    // the sequence has run, or for an empty build.
    bool Add(StartupStage stage, std::string name, Action build, Action tearDown = {});

    // Builds every step, stage by stage; false, doing nothing, when it has already run.
    bool Run();
    // Undoes the built steps, last built first; nothing when nothing was built.
    void Shutdown();

    // True from the first Run on, also after Shutdown (the sequence runs once per process).
    bool HasRun() const { return m_ran; }
    // The names of the steps in the order Run builds them.
    std::vector<std::string> GetOrder() const;

private:
    struct Step {
        StartupStage stage;
        std::string name;
        Action build;
        Action tearDown;
    };

    std::vector<const Step*> Ordered() const;

    std::vector<Step> m_steps;
    std::vector<const Step*> m_builtOrder;
    size_t m_built = 0;
    bool m_ran = false;
};

}  // namespace base
