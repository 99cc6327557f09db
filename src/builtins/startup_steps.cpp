// Binds the utility, sound and speech object classes and installs the project decryptor. The
// tables live until the process ends; the steps fix when they are made.
#include "builtins/startup_steps.h"

#include "builtins/builtin_dispatch.h"
#include "builtins/locale_lists.h"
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
    sequence.Add(StartupStage::LanguageTables, "locale table", [] { CNLocale::LOCALEINFOS::Init(); });
    sequence.Add(StartupStage::LanguageTables, "common functions", [] { CommonMethodTable(); });
    sequence.Add(StartupStage::LanguageTables, "math functions", [] { MathMethodTable(); });
    sequence.Add(StartupStage::LanguageTables, "project decryptor", [] { InstallProjectDecryptor(); });
}

}  // namespace builtins
