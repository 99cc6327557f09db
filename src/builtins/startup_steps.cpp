// Binds the utility, sound and speech object classes and installs the project decryptor. The
// tables live until the process ends; the steps fix when they are made. The locale list is not
// among them: enumerating every locale the system knows took a large share of the program's
// start-up, so its first user builds it (CNLocale::GetLocaleList and its companions).
#include "builtins/startup_steps.h"

#include "builtins/builtin_dispatch.h"
#include "builtins/math_object.h"
#include "builtins/project_decryptor.h"
#include "builtins/sound_object.h"
#include "builtins/speech_object.h"

namespace builtins {

void AddStartupSteps(base::StartupSequence& sequence) {
    using base::StartupStage;
    BindUtilityObjectClasses();
    BindSoundObjectClass();
    BindSpeechObjectClass();
    sequence.Add(StartupStage::LanguageTables, "common functions", [] { CommonMethodTable(); });
    sequence.Add(StartupStage::LanguageTables, "math functions", [] { MathMethodTable(); });
    sequence.Add(StartupStage::LanguageTables, "project decryptor", [] { InstallProjectDecryptor(); });
}

}  // namespace builtins
