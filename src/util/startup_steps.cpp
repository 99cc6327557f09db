// Both objects live until the process ends; building them here fixes when they are made.
#include "util/startup_steps.h"

#include "util/global.h"

namespace util {

void AddStartupSteps(base::StartupSequence& sequence) {
    sequence.Add(base::StartupStage::GlobalUtilities, "global utilities", [] { CQGlobal::Instance(); });
    // An empty path: nothing is written until the start-up code sets one.
    sequence.Add(base::StartupStage::TraceLogSettings, "trace-log settings", [] { CQGlobal::GetTraceLog(); });
}

}  // namespace util
