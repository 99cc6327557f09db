// Binds the browser's own object classes and installs the downloads' credentials prompt. Binding
// only replaces the stand-in factory of a row; the registry itself is filled by the core's step,
// so nothing here is order-sensitive.
#include "browser/startup/startup_steps.h"

#include "browser/binds/tag_bind.h"
#include "browser/files/download_credentials.h"

namespace browser {

void AddStartupSteps(base::StartupSequence& sequence) {
    BindTagBindClass();
    sequence.Add(
        base::StartupStage::Application, "download credentials prompt", [] { InstallDownloadCredentialPrompt(); },
        [] { project::SetWebCredentialPrompt(nullptr); });
}

}  // namespace browser
