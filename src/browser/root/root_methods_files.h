// The root's script methods for files, programs, configuration and map values: opening another
// project, resource documents, starting the browser and other programs, text and CSV files, the
// configuration store and the key/value map texts. Not here: the dispatcher that calls them or
// the window, input and system methods (root_methods_window.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/root/root_answer.h"
#include "core/value.h"

class CNPRootClientBrowser;

namespace browser {

// Runs the method of that name when it is one of this family (failures are in the result);
// NotMine for a name of another family.
RootAnswer CallRootFileMethod(CNPRootClientBrowser& root, std::u16string_view name, CNValue::ArgumentList& args,
                              CNValue& result);

}  // namespace browser
