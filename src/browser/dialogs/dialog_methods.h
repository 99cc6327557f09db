// The dialog script methods: the parameter record of a dialog opening with its word parsers, and
// the dispatcher the root asks for every name of the dialog method table. Not here: the list of
// open dialogs and their windows (basis_dialog_list.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/methods/method_params.h"
#include "core/script_method_info.h"
#include "core/value.h"
#include "platform/string.h"

class CNPView;

namespace browser {
class DialogList;
}

// The parameters of one dialog opening.
class METHODPARAM_OpenDialog : public METHODPARAM_BASE {
public:
    platform::String viewName;
    platform::String baseFormName;
    platform::String formName;
    platform::String title;
    int32_t left = -1;
    int32_t top = -1;
    int32_t width = -1;
    int32_t height = -1;
    int32_t stretch = 0;
    int32_t dialogType = 0;
    int32_t resizable = 0;
    int32_t basePosX = 3;
    int32_t basePosY = 3;
    int32_t modal = 0;
    int32_t alreadyOpened = 0;
    int32_t showState = 5;
    const CNValue* openParameter = nullptr;

    // One key of the table (case-sensitive); 0 for any other key (nothing stored).
    int32_t SetParam(const platform::String& key, const CNValue& value) override;
};

namespace browser {

// "browser" 0, "parent" 1, "desktop" 2 (case-insensitive); 3 for any other text.
int32_t ParseDialogBasePos(std::u16string_view text);
// "error" 0, "show" 1, "reopen" 2; 0 for any other text.
int32_t ParseAlreadyOpened(std::u16string_view text);
// "hide" 0, "min" 2, "max" 3, "normal" 4; 5 for "show" and any other text.
int32_t ParseShowState(std::u16string_view text);

// The index of a dialog method name (case-sensitive); -1 for a name not in the table.
int32_t FindDialogMethod(std::u16string_view name);
// Appends every dialog method with the arguments it takes.
void AddDialogMethods(core::ScriptMethodList& methods);

// Runs a dialog method: 0 for a name not in the table or a wrong argument count, else 1 with a
// failure reported as result false. callerViewName: the calling object's view name as scripts
// know it (empty from the root); view: the calling view or null.
int32_t CallDialogMethod(DialogList& dialogs, std::u16string_view name, CNValue::ArgumentList& arguments,
                         CNValue& result, std::u16string_view callerViewName, CNPView* view);

}  // namespace browser
