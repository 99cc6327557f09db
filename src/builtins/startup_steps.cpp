// Binds the utility and sound object classes; the tables live until the process ends and the steps fix
// when they are made.
#include "builtins/startup_steps.h"

#include "builtins/builtin_dispatch.h"
#include "builtins/locale_lists.h"
#include "builtins/math_object.h"
#include "builtins/sound_object.h"

namespace builtins {

void AddStartupSteps(base::StartupSequence& sequence) {
    using base::StartupStage;
    BindUtilityObjectClasses();
    BindSoundObjectClass();
    sequence.Add(StartupStage::LanguageTables, "locale table", [] { CNLocale::LOCALEINFOS::Init(); });
    sequence.Add(StartupStage::LanguageTables, "common functions", [] { CommonMethodTable(); });
    sequence.Add(StartupStage::LanguageTables, "math functions", [] { MathMethodTable(); });
}

}  // namespace builtins
