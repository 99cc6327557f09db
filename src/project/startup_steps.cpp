// Binds "Folder", "Form", "Client", "Group" and "BlinkFormatParser"; builds the default settings
// records of forms and of the root.
#include "project/startup_steps.h"

#include "core/object_class_registrations.h"
#include "project/collection.h"
#include "project/form.h"
#include "project/form_folder.h"
#include "project/format_parsers.h"
#include "project/root_client.h"

namespace project {

void AddStartupSteps(base::StartupSequence& sequence) {
    core::BindObjectClass(u"Folder", core::MakeStandardFactory<CNPFormFolder>);
    core::BindObjectClass(u"Form", core::MakeStandardFactory<CNPForm>);
    core::BindObjectClass(u"Client", core::MakeStandardFactory<CNPRootClient>);
    core::BindObjectClass(u"Group", core::MakeStandardFactory<CNPCollection>);
    core::BindObjectClass(u"BlinkFormatParser", core::MakeStandardFactory<CNPBlinkFormatParser>);
    // The record lives until the process ends; the step fixes when it is made.
    sequence.Add(base::StartupStage::DefaultSettings, "form settings defaults", [] { CNPForm::GetDefaultSettings(); });
    sequence.Add(base::StartupStage::DefaultSettings, "project settings defaults",
                 [] { CNPRootClient::GetDefaultSettings(); });
}

}  // namespace project
