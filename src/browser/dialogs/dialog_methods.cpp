// The dialog method table and its dispatcher, the dialog-opening parameters and their words.
// Not here: the open dialogs' bookkeeping (basis_dialog_list.cpp), the desktop's file, folder
// and font dialogs (common_dialog.cpp).
#include "browser/dialogs/dialog_methods.h"

#include <array>

#include "browser/dialogs/basis_dialog_list.h"
#include "browser/dialogs/common_dialog.h"
#include "browser/methods/method_args.h"
#include "browser/methods/running_project.h"
#include "core/object.h"
#include "objects/property_name_index.h"
#include "objects/script_method_table.h"
#include "project/form.h"
#include "project/root_client.h"
#include "project/stretch_mode.h"
#include "script/script_engine.h"

using platform::String;

namespace {

// The dialog methods in index order with the arguments each takes; those that open a window
// say so, for callers that list the methods.
using namespace objects::method_shape;
constexpr std::array<core::ScriptMethodInfo, 54> kDialogMethods = {{
    {u"OpenDialog", 1, kAny, kBlocking},
    {u"OpenModalDialog", 1, kAny, kBlocking},
    {u"SetModalDialog", 1, kAny},
    {u"SetDialogState", 2, kAny},
    {u"EnableDialogMenu", 2, kAny},
    {u"CloseDialog", 0, kAny},
    {u"ShowDialog", 2, 2},
    {u"CloseAllDialog", 0, kAny},
    {u"OpenMsg", 1, 1, kBlocking},
    {u"OpenModalMsg", 1, 1, kBlocking},
    {u"CloseMsg", 0, kAny},
    {u"OpenYesNoMsg", 2, 2, kBlocking},
    {u"OpenModalYesNoMsg", 2, 2, kBlocking},
    {u"CloseYesNoMsg", 0, kAny},
    {u"OpenYesNoCancelMsg", 2, 2, kBlocking},
    {u"OpenModalYesNoCancelMsg", 2, 2, kBlocking},
    {u"CloseYesNoCancelMsg", 0, kAny},
    {u"OpenPassword", 3, 3, kBlocking},
    {u"OpenModalPassword", 3, 3, kBlocking},
    {u"ClosePassword", 0, kAny},
    {u"OpenNumKey", 4, 4, kBlocking},
    {u"OpenModalNumKey", 4, 4, kBlocking},
    {u"OpenNumKeyEdit", 1, 1, kBlocking},
    {u"OpenModalNumKeyEdit", 1, 1, kBlocking},
    {u"CloseNumKey", 0, kAny},
    {u"OpenTextKey", 4, 4, kBlocking},
    {u"OpenModalTextKey", 4, 4, kBlocking},
    {u"OpenTextKeyEdit", 1, 1, kBlocking},
    {u"OpenModalTextKeyEdit", 1, 1, kBlocking},
    {u"CloseTextKey", 0, kAny},
    {u"OpenCalender", 0, kAny, kBlocking},
    {u"OpenCalendar", 0, kAny, kBlocking},
    {u"OpenModalCalendar", 0, kAny, kBlocking},
    {u"CloseCalender", 0, kAny},
    {u"CloseCalendar", 0, kAny},
    {u"OpenFormMap", 1, kAny, kBlocking},
    {u"OpenModalFormMap", 1, kAny, kBlocking},
    {u"SetFormMap", 1, kAny},
    {u"ClearFormMap", 1, kAny},
    {u"RefreshFormMap", 1, kAny},
    {u"CloseFormMap", 0, kAny},
    {u"OpenColor", 0, kAny, kBlocking},
    {u"OpenModalColor", 0, kAny, kBlocking},
    {u"CloseColor", 0, kAny},
    {u"OpenSearch", 2, kAny, kBlocking},
    {u"OpenModalSearch", 2, kAny, kBlocking},
    {u"CloseSearch", 0, kAny},
    {u"OpenCommonDialog", 2, kAny, kBlocking},
    {u"OpenModalCommonDialog", 2, kAny, kBlocking},
    {u"CloseCommonDialog", 1, 1},
    {u"OpenWindowsDialog", 2, kAny, kBlocking},
    {u"OpenWindowsCommonDialog", 2, kAny, kBlocking},
    {u"BringDialogToTop", 1, kAny},
    {u"GetDialogZOrder", 2, kAny},
}};

// The built-in dialog rows: method index, dialog, function, exact count (-1 any, -2 at least two),
// modal.
struct BuiltInRow {
    int32_t index;
    std::u16string_view dialog;
    std::u16string_view function;
    int32_t count;
    bool modal;
};
constexpr std::array<BuiltInRow, 23> kBuiltIns = {{
    {11, u"RCYesNoMsg", u"SetInfo", 2, false},
    {12, u"RCYesNoMsg", u"SetInfo", 2, true},
    {14, u"RCYesNoCancelMsg", u"SetInfo", 2, false},
    {15, u"RCYesNoCancelMsg", u"SetInfo", 2, true},
    {17, u"RCPassword", u"SetInfo", 3, false},
    {18, u"RCPassword", u"SetInfo", 3, true},
    {20, u"RCNumKey", u"SetInfo", 4, false},
    {21, u"RCNumKey", u"SetInfo", 4, true},
    {22, u"RCNumKey", u"SetInfoEdit", 1, false},
    {23, u"RCNumKey", u"SetInfoEdit", 1, true},
    {25, u"RCTextKey", u"SetInfo", 4, false},
    {26, u"RCTextKey", u"SetInfo", 4, true},
    {27, u"RCTextKey", u"SetInfoEdit", 1, false},
    {28, u"RCTextKey", u"SetInfoEdit", 1, true},
    {30, u"RCCalendar", u"SetInfo", -1, false},
    {31, u"RCCalendar", u"SetInfo", -1, false},
    {32, u"RCCalendar", u"SetInfo", -1, true},
    {41, u"RCColor", u"SetInfo", -1, false},
    {42, u"RCColor", u"SetInfo", -1, true},
    {44, u"RCSearch", u"SetInfo", -2, false},
    {45, u"RCSearch", u"SetInfo", -2, true},
    {8, u"RCMsg", u"SetInfo", 1, false},
    {9, u"RCMsg", u"SetInfo", 1, true},
}};

// The rows that close a built-in dialog: method index and dialog.
struct CloseRow {
    int32_t index;
    std::u16string_view dialog;
};
constexpr std::array<CloseRow, 11> kCloses = {{
    {10, u"RCMsg"},
    {13, u"RCYesNoMsg"},
    {16, u"RCYesNoCancelMsg"},
    {19, u"RCPassword"},
    {24, u"RCNumKey"},
    {29, u"RCTextKey"},
    {33, u"RCCalendar"},
    {34, u"RCCalendar"},
    {40, u"RCFormMap"},
    {43, u"RCColor"},
    {46, u"RCSearch"},
}};

String TextOf(const CNValue* value) { return value ? value->GetText() : String(); }
uint32_t CountOf(const CNValue* value) { return value ? value->GetElementCount() : 0; }
bool HasColon(const String& text) { return text.view().find(u':') != std::u16string_view::npos; }

int32_t Truncated(double number) {
    if (!(number > -2147483649.0 && number < 2147483648.0)) return 0;
    return static_cast<int32_t>(number);
}

void SetFalse(CNValue& result) { result.SetBool(0); }

// The form of the built-in dialog "Form" + D among the root's children; null when none.
CNPForm* FindBuiltInForm(browser::DialogList& dialogs, std::u16string_view dialogName) {
    CNPRootClient* root = dialogs.GetBrowser().GetRoot();
    if (!root) return nullptr;
    return dynamic_cast<CNPForm*>(root->FindChild(u"Form" + std::u16string(dialogName)));
}

bool CallFormFunction(browser::DialogList& dialogs, CNPForm* form, std::u16string_view function,
                      CNValue::ArgumentList& arguments) {
    CNScript* script = dialogs.GetBrowser().GetScript();
    if (!form || !script) return false;
    CNValue scratch;
    return script->CallEventWithResult(form, function, arguments, scratch);
}

int32_t OpenDialogMethod(browser::DialogList& dialogs, bool modal, CNValue::ArgumentList& args, CNValue& result,
                         std::u16string_view callerViewName, CNPView* view) {
    const size_t n = args.size();
    if (n < 1) return 0;
    const String name = browser::PopArgAsTextOrEmpty(args);
    const CNValue* second = args.empty() ? nullptr : browser::PopArgUnchecked(args);
    const CNValue* third = args.empty() ? nullptr : browser::PopArgUnchecked(args);
    const String secondText = TextOf(second);
    const String thirdText = TextOf(third);
    bool listForm = n == 1;
    if (n == 2)
        listForm = !name.IsEmpty() && (CountOf(second) > 1 || secondText.IsEmpty() || HasColon(secondText));
    else if (n == 3)
        listForm = !name.IsEmpty() && (CountOf(second) > 1 || HasColon(secondText) || CountOf(third) > 1 ||
                                       HasColon(thirdText) || (secondText.IsEmpty() && thirdText.IsEmpty()));

    METHODPARAM_OpenDialog params;
    CNPRootClient* root = dialogs.GetBrowser().GetRoot();
    params.stretch = root ? root->GetSettings().stretch : 0;
    params.modal = modal ? 1 : 0;
    if (listForm) {
        params.baseFormName = name;
        params.Parse(second);
        params.openParameter = third;
    } else {
        params.viewName = name;
        params.baseFormName = secondText;
        params.formName = third && !third->IsNoneAt(0) ? thirdText : String();
        if (!args.empty()) params.title = browser::PopArgAsTextOrEmpty(args);
        if (!args.empty()) params.left = Truncated(browser::PopArgAsNumber(args));
        if (!args.empty()) params.top = Truncated(browser::PopArgAsNumber(args));
        if (!args.empty()) params.width = Truncated(browser::PopArgAsNumber(args));
        if (!args.empty()) params.height = Truncated(browser::PopArgAsNumber(args));
        if (!args.empty()) {
            const CNValue* stretch = browser::PopArgUnchecked(args);
            if (stretch && stretch->IsStringAt(0))
                params.stretch = ParseStretchMode(stretch->GetText().view());
            else
                params.stretch = stretch && stretch->GetBool() ? 1 : 0;
        }
        if (!args.empty()) params.dialogType = Truncated(browser::PopArgAsNumber(args));
        if (!args.empty()) params.resizable = browser::PopArgAsBool(args, false) ? 1 : 0;
        for (int32_t* base : {&params.basePosX, &params.basePosY}) {
            if (args.empty()) break;
            const int32_t code = browser::ParseDialogBasePos(browser::PopArgAsTextOrEmpty(args).view());
            if (code != 3) *base = code;
        }
        if (!args.empty()) params.openParameter = browser::PopArgUnchecked(args);
    }
    if (!dialogs.OpenDialog(params, callerViewName, view, nullptr)) SetFalse(result);
    return 1;
}

// The keys an OpenDialog parameter list names.
enum class DialogKey {
    ViewName,
    BaseFormName,
    FormName,
    Title,
    Left,
    Top,
    Width,
    Height,
    Stretch,
    DialogType,
    Resizable,
    BasePosX,
    BasePosY,
    Modal,
    AlreadyOpened,
    ShowState,
    kCount
};
constexpr auto kDialogKeys = objects::MakeNameIndex<DialogKey>({
    {DialogKey::ViewName, u"viewName"},
    {DialogKey::BaseFormName, u"baseFormName"},
    {DialogKey::FormName, u"formName"},
    {DialogKey::Title, u"title"},
    {DialogKey::Left, u"left"},
    {DialogKey::Top, u"top"},
    {DialogKey::Width, u"width"},
    {DialogKey::Height, u"height"},
    {DialogKey::Stretch, u"stretch"},
    {DialogKey::DialogType, u"dialogType"},
    {DialogKey::Resizable, u"resizable"},
    {DialogKey::BasePosX, u"basePosX"},
    {DialogKey::BasePosY, u"basePosY"},
    {DialogKey::Modal, u"modal"},
    {DialogKey::AlreadyOpened, u"alreadyOpened"},
    {DialogKey::ShowState, u"showState"},
});

}  // namespace

int32_t METHODPARAM_OpenDialog::SetParam(const String& key, const CNValue& value) {
    const auto number = [&] { return Truncated(value.GetNumber()); };
    switch (kDialogKeys.Lookup(key.view()).value_or(DialogKey::kCount)) {
        case DialogKey::ViewName:
            viewName = value.GetText();
            break;
        case DialogKey::BaseFormName:
            baseFormName = value.GetText();
            break;
        case DialogKey::FormName:
            formName = value.GetText();
            break;
        case DialogKey::Title:
            title = value.GetText();
            break;
        case DialogKey::Left:
            left = number();
            break;
        case DialogKey::Top:
            top = number();
            break;
        case DialogKey::Width:
            width = number();
            break;
        case DialogKey::Height:
            height = number();
            break;
        case DialogKey::Stretch:
            stretch = ParseStretchMode(value.GetText().view());
            break;
        case DialogKey::DialogType:
            dialogType = number();
            break;
        case DialogKey::Resizable:
            resizable = value.GetBool() ? 1 : 0;
            break;
        case DialogKey::BasePosX:
            basePosX = browser::ParseDialogBasePos(value.GetText().view());
            break;
        case DialogKey::BasePosY:
            basePosY = browser::ParseDialogBasePos(value.GetText().view());
            break;
        case DialogKey::Modal:
            modal = value.GetBool() ? 1 : 0;
            break;
        case DialogKey::AlreadyOpened:
            alreadyOpened = browser::ParseAlreadyOpened(value.GetText().view());
            break;
        case DialogKey::ShowState:
            showState = browser::ParseShowState(value.GetText().view());
            break;
        case DialogKey::kCount:
            return 0;
    }
    return 1;
}

namespace browser {

int32_t ParseDialogBasePos(std::u16string_view text) {
    if (platform::CompareNoCase(text, u"browser") == 0) return 0;
    if (platform::CompareNoCase(text, u"parent") == 0) return 1;
    if (platform::CompareNoCase(text, u"desktop") == 0) return 2;
    return 3;
}

int32_t ParseAlreadyOpened(std::u16string_view text) {
    if (platform::CompareNoCase(text, u"show") == 0) return 1;
    if (platform::CompareNoCase(text, u"reopen") == 0) return 2;
    return 0;
}

int32_t ParseShowState(std::u16string_view text) {
    if (platform::CompareNoCase(text, u"hide") == 0) return 0;
    if (platform::CompareNoCase(text, u"min") == 0) return 2;
    if (platform::CompareNoCase(text, u"max") == 0) return 3;
    if (platform::CompareNoCase(text, u"normal") == 0) return 4;
    return 5;
}

int32_t FindDialogMethod(std::u16string_view name) {
    for (size_t i = 0; i < kDialogMethods.size(); ++i) {
        if (kDialogMethods[i].name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

void AddDialogMethods(core::ScriptMethodList& methods) { core::AddScriptMethods(methods, kDialogMethods); }

int32_t CallDialogMethod(DialogList& dialogs, std::u16string_view name, CNValue::ArgumentList& args, CNValue& result,
                         std::u16string_view callerViewName, CNPView* view) {
    const int32_t index = FindDialogMethod(name);
    if (index < 0) return 0;
    const size_t n = args.size();

    for (const BuiltInRow& row : kBuiltIns) {
        if (row.index != index) continue;
        if ((row.count >= 0 && n != static_cast<size_t>(row.count)) || (row.count == -2 && n < 2)) return 0;
        if (!dialogs.OpenBuiltInDialog(row.dialog, args, row.modal, row.function, callerViewName)) SetFalse(result);
        return 1;
    }
    for (const CloseRow& row : kCloses) {
        if (row.index != index) continue;
        dialogs.CloseBuiltInDialog(row.dialog);
        return 1;
    }

    switch (index) {
        case 0:
        case 1:
            return OpenDialogMethod(dialogs, index == 1, args, result, callerViewName, view);
        case 2: {
            if (n < 1) return 0;
            const String viewName = PopArgAsTextOrEmpty(args);
            const bool modal = PopArgAsBool(args, true);
            if (viewName.IsEmpty() || !dialogs.SetModalDialogByName(viewName.view(), modal)) SetFalse(result);
            return 1;
        }
        case 3: {
            if (n < 2) return 0;
            const String viewName = PopArgAsTextOrEmpty(args);
            const String state = PopArgAsTextOrEmpty(args);
            int32_t code = 0;
            if (state.EqualsNoCase(u"NORMAL"))
                code = 1;
            else if (state.EqualsNoCase(u"MINIMUM"))
                code = 2;
            else if (state.EqualsNoCase(u"MAXIMUM"))
                code = 3;
            if (viewName.IsEmpty() || code == 0 || !dialogs.SetDialogState(viewName.view(), code)) SetFalse(result);
            return 1;
        }
        case 4: {
            if (n < 2) return 0;
            const String viewName = PopArgAsTextOrEmpty(args);
            const String item = PopArgAsTextOrEmpty(args);
            const bool enable = PopArgAsBool(args, true);
            uint32_t command = 0;
            if (item.EqualsNoCase(u"CLOSE"))
                command = DialogList::kScClose;
            else if (item.EqualsNoCase(u"MIN"))
                command = DialogList::kScMinimize;
            else if (item.EqualsNoCase(u"MAX"))
                command = DialogList::kScMaximize;
            if (viewName.IsEmpty() || command == 0 || !dialogs.EnableDialogMenu(viewName.view(), command, enable))
                SetFalse(result);
            return 1;
        }
        case 5: {
            // Without a name the caller's own dialog; from the root every dialog.
            String viewName;
            const bool named = n >= 1;
            if (named) viewName = PopArgAsTextOrEmpty(args);
            const bool pattern = n >= 2 && PopArgAsBool(args, false);
            if (!named) viewName = String(callerViewName);
            bool ok;
            if (pattern)
                ok = dialogs.CloseViewsMatching(viewName.view());
            else if (viewName.IsEmpty() && !named)
                ok = dialogs.CloseViews(nullptr);
            else
                ok = dialogs.CloseViews(&viewName);
            if (!ok) SetFalse(result);
            return 1;
        }
        case 6: {
            if (n != 2) return 0;
            const String viewName = PopArgAsTextOrEmpty(args);
            const String state = PopArgAsTextOrEmpty(args);
            int32_t code = -1;
            if (state.EqualsNoCase(u"hide"))
                code = 0;
            else if (state.EqualsNoCase(u"show"))
                code = 5;
            else if (state.EqualsNoCase(u"max"))
                code = 3;
            else if (state.EqualsNoCase(u"min"))
                code = 2;
            else if (state.EqualsNoCase(u"normal"))
                code = 4;
            if (viewName.IsEmpty() || code < 0 || !dialogs.ShowDialog(viewName.view(), code)) SetFalse(result);
            return 1;
        }
        case 7:
            if (!dialogs.CloseViews(nullptr)) SetFalse(result);
            return 1;
        case 35:
        case 36: {
            if (n < 1) return 0;
            CNPForm* form = FindBuiltInForm(dialogs, u"RCFormMap");
            if (!form) {
                CNValue::ArgumentList none;
                form =
                    dialogs.OpenBuiltInDialog(u"RCFormMap", none, index == 36, std::u16string_view(), callerViewName);
            }
            if (!form || !CallFormFunction(dialogs, form, u"SetFormMap", args)) SetFalse(result);
            return 1;
        }
        case 37:
        case 38:
        case 39: {
            if (n < 1) return 0;
            CNPForm* form = FindBuiltInForm(dialogs, u"RCFormMap");
            if (!form || !CallFormFunction(dialogs, form, name, args)) SetFalse(result);
            return 1;
        }
        case 47:
        case 48: {
            if (n < 2) return 0;
            const String formName = PopArgAsTextOrEmpty(args);
            const String function = PopArgAsTextOrEmpty(args);
            if (formName.IsEmpty() ||
                !dialogs.OpenBuiltInDialog(formName.view(), args, index == 48, function.view(), callerViewName))
                SetFalse(result);
            return 1;
        }
        case 49: {
            if (n != 1) return 0;
            const String formName = PopArgAsTextOrEmpty(args);
            dialogs.CloseBuiltInDialog(formName.view());
            return 1;
        }
        case 50:
        case 51:
            if (n < 2) return 0;
            StartWindowsCommonDialog(dialogs.GetBrowser(), args, result);
            return 1;
        case 52: {
            if (n < 1) return 0;
            const String viewName = PopArgAsTextOrEmpty(args);
            if (viewName.IsEmpty() || !dialogs.BringDialogToTop(viewName.view())) SetFalse(result);
            return 1;
        }
        case 53: {
            if (n < 2) return 0;
            const String viewName = PopArgAsTextOrEmpty(args);
            CNValue* out = PopArgUnchecked(args);
            int32_t above = 0;
            if (viewName.IsEmpty() || !dialogs.GetDialogZOrder(viewName.view(), above)) {
                SetFalse(result);
                return 1;
            }
            if (out) out->SetNumber(above);
            return 1;
        }
        default:
            return 0;
    }
}

}  // namespace browser
