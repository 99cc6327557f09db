// The root's methods for forms, views and zoom. The engine presets the result to true; a method
// that fails sets false and is still handled; too few arguments decline the call.
// Not here: the view lookups (root_views.cpp) or the opening of forms (the project browser's).
#include "browser/root/root_methods_forms.h"

#include "browser/methods/method_args.h"
#include "browser/methods/running_project.h"
#include "browser/root/root_client_browser.h"
#include "browser/root/root_method_ids.h"
#include "browser/root/root_views.h"
#include "browser/views/view_browser.h"
#include "project/form.h"
#include "project/frameset_wnd.h"
#include "project/stretch_mode.h"
#include "util/global.h"

namespace browser {

namespace {

using platform::String;

// A method that ran and failed: the result false, still handled.
RootAnswer False(CNValue& result) {
    result.SetBool(0);
    return RootAnswer::Handled;
}

// The stretch code of an OpenForm text: an empty text is the form's own stretch.
int32_t OpenFormStretch(const String& text) {
    return text.IsEmpty() ? project::StretchMode::kForm : ParseStretchMode(text.view());
}

RootAnswer OpenForm(CNPRootClientBrowser& root, CNValue::ArgumentList& args, CNValue& result) {
    if (args.empty()) return RootAnswer::Declined;
    const String form = PopArgAsText(args);
    const int32_t stretch = args.empty() ? project::StretchMode::kForm : OpenFormStretch(PopArgAsText(args));
    const CNValue* parameter = args.empty() ? nullptr : PopArg(args);
    RunningProject* browser = root.GetProjectBrowser();
    if (browser == nullptr || browser->OpenFormInView(browser->GetActiveView(), form.view(), form.view(), stretch,
                                                      parameter, true, true, nullptr) == nullptr)
        return False(result);
    return RootAnswer::Handled;
}

RootAnswer GetForm(CNPRootClientBrowser& root, CNValue::ArgumentList& args, CNValue& result) {
    if (args.empty()) return RootAnswer::Declined;
    String name = PopArgAsText(args);
    name.Replace(u'.', u'_');
    const int32_t index = root.FindChildIndex(name.view());
    result.SetObject(index >= 0 ? root.GetChild(index) : nullptr);
    return RootAnswer::Handled;
}

RootAnswer OpenViewForm(CNPRootClientBrowser& root, CNValue::ArgumentList& args, CNValue& result) {
    if (args.size() < 2) return RootAnswer::Declined;
    CNPView* view = root.FindView(PopArgAsText(args).view());
    if (view == nullptr) return False(result);
    RootAnswer answer = RootAnswer::Declined;
    if (CNPRootClientBrowser::ForwardToViewControl(view, u"OpenForm", args, result, answer)) return answer;
    String based = PopArgAsText(args);
    String form = args.empty() ? String() : PopArgAsText(args);
    if (form.IsEmpty()) form = based;
    if (based.IsEmpty()) based = form;
    const int32_t stretch = args.empty() ? project::StretchMode::kForm : ParseStretchMode(PopArgAsText(args).view());
    const CNValue* parameter = args.empty() ? nullptr : PopArg(args);
    RunningProject* browser = root.GetProjectBrowser();
    if (browser == nullptr ||
        browser->OpenFormInView(view, based.view(), form.view(), stretch, parameter, true, true, nullptr) == nullptr)
        return False(result);
    return RootAnswer::Handled;
}

// The view of the optional first argument by FindView; null (result false) when none. A view
// control's view answers through forwarded (true) with its answer.
CNPView* OptionalView(CNPRootClientBrowser& root, std::u16string_view name, CNValue::ArgumentList& args,
                      CNValue& result, bool& forwarded, RootAnswer& answer) {
    forwarded = false;
    const String viewName = args.empty() ? String() : PopArgAsText(args);
    CNPView* view = root.FindView(viewName.view());
    if (view == nullptr) {
        result.SetBool(0);
        return nullptr;
    }
    forwarded = CNPRootClientBrowser::ForwardToViewControl(view, name, args, result, answer);
    return view;
}

RootAnswer HistoryMethod(CNPRootClientBrowser& root, RootMethod method, std::u16string_view name,
                         CNValue::ArgumentList& args, CNValue& result) {
    if (method == RootMethod::ClearFormHistory && args.empty()) return RootAnswer::Declined;
    bool forwarded = false;
    RootAnswer answer = RootAnswer::Handled;
    CNPView* view = OptionalView(root, name, args, result, forwarded, answer);
    if (view == nullptr) return RootAnswer::Handled;
    if (forwarded) return answer;
    RunningProject* browser = root.GetProjectBrowser();
    auto* viewBrowser = dynamic_cast<CNPViewBrowser*>(view);
    switch (method) {
        case RootMethod::OpenHomeForm: {
            const CNPRootClient::PROJECTSETTINGS& settings = root.GetSettings();
            if (browser->OpenFormInView(view, settings.defaultForm.view(), settings.defaultForm.view(),
                                        settings.stretch, nullptr, true, true, nullptr) == nullptr)
                return False(result);
            return RootAnswer::Handled;
        }
        case RootMethod::OpenPrevForm:
            return browser->OpenPrevForm(view) == nullptr ? False(result) : RootAnswer::Handled;
        case RootMethod::OpenNextForm:
            return browser->OpenNextForm(view) == nullptr ? False(result) : RootAnswer::Handled;
        case RootMethod::IsHavePrevForm:
            result.SetBool(viewBrowser != nullptr && viewBrowser->GetBackCount() >= 2 ? 1 : 0);
            return RootAnswer::Handled;
        case RootMethod::IsHaveNextForm:
            result.SetBool(viewBrowser != nullptr && viewBrowser->GetForwardCount() > 0 ? 1 : 0);
            return RootAnswer::Handled;
        case RootMethod::ClearFormHistory:
            if (viewBrowser == nullptr) return False(result);
            viewBrowser->ClearHistory();
            return RootAnswer::Handled;
        default:
            return RootAnswer::Declined;
    }
}

RootAnswer CurrentFormName(CNPRootClientBrowser& root, bool based, std::u16string_view name,
                           CNValue::ArgumentList& args, CNValue& result) {
    if (args.empty()) return RootAnswer::Declined;
    CNPView* view = root.FindView(PopArgAsText(args).view());
    RootAnswer answer = RootAnswer::Declined;
    if (CNPRootClientBrowser::ForwardToViewControl(view, name, args, result, answer)) return answer;
    CNPObject* form = view != nullptr ? view->GetCurrentForm() : nullptr;
    String text;
    if (form != nullptr) text = based ? view->GetCurrentBasedFormName() : form->GetName();
    result.SetString(text.view());
    return RootAnswer::Handled;
}

RootAnswer HistoryEntries(CNPRootClientBrowser& root, bool back, CNValue::ArgumentList& args, CNValue& result) {
    if (args.empty()) return RootAnswer::Declined;
    auto* view = dynamic_cast<CNPViewBrowser*>(root.FindView(PopArgAsText(args).view()));
    const int32_t index = PopArgAsIntOr(args, -1);
    CNValue* output = args.empty() ? nullptr : PopArg(args);
    if (view == nullptr) {
        result.SetString(u"");
        return RootAnswer::Handled;
    }
    const std::vector<FormHistoryEntry>& list = back ? GetBackHistory(*view) : GetForwardHistory(*view);
    if (index == -1) {
        result.SetArraySize(static_cast<uint32_t>(list.size()));
        for (uint32_t i = 0; i < list.size(); ++i) result.SetStringAt(list[i].formName.view(), i);
        return RootAnswer::Handled;
    }
    // Any other negative index is the newest entry.
    const size_t steps = index < 0 ? 0 : static_cast<size_t>(index);
    if (steps >= list.size()) {
        result.SetString(u"");
        return RootAnswer::Handled;
    }
    const FormHistoryEntry& entry = list[list.size() - 1 - steps];
    result.SetString(entry.formName.view());
    if (output != nullptr) output->SetString(entry.basedFormName.view());
    return RootAnswer::Handled;
}

RootAnswer HistoryCount(CNPRootClientBrowser& root, bool back, CNValue::ArgumentList& args, CNValue& result) {
    const String viewName = args.empty() ? String() : PopArgAsText(args);
    auto* view = dynamic_cast<CNPViewBrowser*>(root.FindView(viewName.view()));
    size_t count = 0;
    if (view != nullptr) count = back ? view->GetBackCount() : view->GetForwardCount();
    result.SetNumber(static_cast<double>(count));
    return RootAnswer::Handled;
}

RootAnswer Separator(CNPRootClientBrowser& root, bool set, CNValue::ArgumentList& args, CNValue& result) {
    if (args.size() != 5) return RootAnswer::Declined;
    const String framesetName = PopArgAsText(args);
    const bool isColumn = PopArgAsText(args).CompareNoCase(u"col") == 0;
    const int32_t index = PopArgAsInt(args);
    const String property = PopArgAsText(args);
    CNValue* value = PopArg(args);
    RunningProject* browser = root.GetProjectBrowser();
    CNPFramesetWnd* main = browser != nullptr ? browser->GetMainFrameset() : nullptr;
    CNPFramesetWnd* frameset = main != nullptr ? main->FindFrameset(framesetName.view()) : nullptr;
    if (frameset == nullptr || value == nullptr) return False(result);
    const bool done = set ? frameset->SetSeparatorProperty(isColumn, index, property.view(), *value)
                          : frameset->GetSeparatorProperty(isColumn, index, property.view(), *value);
    return done ? RootAnswer::Handled : False(result);
}

RootAnswer FormCall(CNPRootClientBrowser& root, std::u16string_view name, CNValue::ArgumentList& args,
                    CNValue& result) {
    RunningProject* browser = root.GetProjectBrowser();
    CNPView* view = browser != nullptr ? browser->GetActiveView() : nullptr;
    CNPObject* form = view != nullptr ? view->GetCurrentForm() : nullptr;
    if (form == nullptr || !form->CallMethod(name, args, result)) return False(result);
    return RootAnswer::Handled;
}

// The view of the first argument by name only; null (result false) when none.
CNPView* NamedView(CNPRootClientBrowser& root, CNValue::ArgumentList& args, CNValue& result) {
    CNPView* view = root.FindViewByName(PopArgAsText(args).view());
    if (view == nullptr) result.SetBool(0);
    return view;
}

RootAnswer ZoomMethod(CNPRootClientBrowser& root, RootMethod method, std::u16string_view name,
                      CNValue::ArgumentList& args, CNValue& result) {
    const bool twoArguments =
        method != RootMethod::ResetZoom && method != RootMethod::ViewResetZoom && method != RootMethod::GetZoom;
    if (args.size() < (twoArguments ? 2u : 1u)) return RootAnswer::Declined;
    CNPView* view = NamedView(root, args, result);
    if (view == nullptr) return RootAnswer::Handled;
    const bool setZoom = method == RootMethod::SetZoom || method == RootMethod::ViewSetZoom;
    if (setZoom && view->GetFrameWnd() == nullptr) return False(result);
    RootAnswer answer = RootAnswer::Declined;
    if (CNPRootClientBrowser::ForwardToViewControl(view, name, args, result, answer)) return answer;
    switch (method) {
        case RootMethod::ResetZoom:
        case RootMethod::ViewResetZoom:
            view->SetZoomRatio(0.0);
            return RootAnswer::Handled;
        case RootMethod::GetZoom: {
            const double ratio = view->GetZoomRatio();
            result.SetNumber(ratio == 0.0 ? 1.0 : ratio);
            return RootAnswer::Handled;
        }
        case RootMethod::SetStretch:
        case RootMethod::ViewSetStretch:
            view->SetStretchMode(ParseStretchMode(PopArgAsText(args).view()));
            return RootAnswer::Handled;
        default:
            break;
    }
    const double ratio = PopArgAsNumber(args);
    const bool aboutCentre = PopArgAsBool(args, true);
    const int32_t x = PopArgAsIntOr(args, 0);
    const int32_t y = PopArgAsIntOr(args, 0);
    CNPForm* form = view->GetForm();
    if (form == nullptr) return False(result);
    view->SetZoomRatio(ratio);
    if (aboutCentre) {
        const platform::Rect r = form->GetRect();
        view->SetZoomCenter(static_cast<int32_t>((int64_t{r.left} + r.right) / 2),
                            static_cast<int32_t>((int64_t{r.top} + r.bottom) / 2));
    } else if (x != 0 || y != 0) {
        view->SetZoomCenter(x, y);
    }
    form->Invalidate(0);
    return RootAnswer::Handled;
}

// The root's translatable properties again from the untranslated copy, for the current language.
void TranslateRoot(CNPRootClientBrowser& root) {
    RunningProject* browser = root.GetProjectBrowser();
    CNPRootClient* pristine = browser != nullptr ? browser->GetPristineRoot() : nullptr;
    if (pristine == nullptr) return;
    CNValue list;
    if (!root.GetPropertyByName(CNPObject::kPropertyCurrent, u"TranslationProp", list)) return;
    const String names = list.GetTextOrEmpty();
    if (names.IsEmpty()) return;
    const String language = browser->GetLanguage();
    std::vector<String> items;
    CQGlobal::SplitString(names.view(), u",", items, {.trim = true, .skipEmpty = true});
    for (const String& item : items) {
        CNValue original;
        if (!pristine->GetPropertyByName(CNPObject::kPropertyCurrent, item.view(), original)) continue;
        const String translated = browser->Translate(original.GetTextOrEmpty().view(), language.view());
        root.SetPropertyByName(item.view(), CNValue(translated.view()));
    }
}

}  // namespace

RootAnswer CallRootFormMethod(CNPRootClientBrowser& root, int32_t index, std::u16string_view name,
                              CNValue::ArgumentList& args, CNValue& result) {
    RunningProject* browser = root.GetProjectBrowser();
    const auto method = static_cast<RootMethod>(index);
    switch (method) {
        case RootMethod::OpenForm:
            return OpenForm(root, args, result);
        case RootMethod::GetForm:
            return GetForm(root, args, result);
        case RootMethod::OpenViewForm:
            return OpenViewForm(root, args, result);
        case RootMethod::OpenHomeForm:
        case RootMethod::OpenPrevForm:
        case RootMethod::OpenNextForm:
        case RootMethod::IsHavePrevForm:
        case RootMethod::IsHaveNextForm:
        case RootMethod::ClearFormHistory:
            return HistoryMethod(root, method, name, args, result);
        case RootMethod::GetCurrentForm:
            return CurrentFormName(root, false, name, args, result);
        case RootMethod::GetCurrentBasedForm:
            return CurrentFormName(root, true, name, args, result);
        case RootMethod::GetPrevForm:
            return HistoryEntries(root, true, args, result);
        case RootMethod::GetNextForm:
            return HistoryEntries(root, false, args, result);
        case RootMethod::GetPrevFormCount:
            return HistoryCount(root, true, args, result);
        case RootMethod::GetNextFormCount:
            return HistoryCount(root, false, args, result);
        case RootMethod::SetSeparetorProperty:
            return Separator(root, true, args, result);
        case RootMethod::GetSeparetorProperty:
            return Separator(root, false, args, result);
        case RootMethod::OpenHiddenForm:
            if (args.empty()) return RootAnswer::Declined;
            return browser != nullptr && browser->OpenHiddenForm(PopArgAsText(args)) ? RootAnswer::Handled
                                                                                     : False(result);
        case RootMethod::PrintScreenshot:
        case RootMethod::TakeScreenshot:
            return FormCall(root, name, args, result);
        case RootMethod::RefreshScreen:
            if (browser != nullptr && browser->GetActiveView() != nullptr) browser->GetActiveView()->MarkRedrawAll();
            return RootAnswer::Handled;
        case RootMethod::StartMouseSelection:
        case RootMethod::StopMouseSelection:
            if (browser != nullptr) browser->SetMouseMode(method == RootMethod::StartMouseSelection ? 3 : 0);
            return RootAnswer::Handled;
        case RootMethod::ZoomIn:
            if (args.empty()) return RootAnswer::Declined;
            {
                const bool on = PopArgAsBool(args, false);
                if (browser != nullptr) browser->SetMouseMode(on ? 1 : 0);
            }
            return RootAnswer::Handled;
        case RootMethod::SetZoomInRatio:
            if (args.empty()) return RootAnswer::Declined;
            {
                const double ratio = PopArgAsNumber(args);
                if (browser != nullptr) browser->SetZoomInRatio(ratio);
            }
            return RootAnswer::Handled;
        case RootMethod::GetZoomInRatio:
            result.SetNumber(browser != nullptr ? browser->GetZoomInRatio() : 1.5);
            return RootAnswer::Handled;
        case RootMethod::ResetZoom:
        case RootMethod::ViewResetZoom:
        case RootMethod::SetZoom:
        case RootMethod::ViewSetZoom:
        case RootMethod::GetZoom:
        case RootMethod::SetStretch:
        case RootMethod::ViewSetStretch:
            return ZoomMethod(root, method, name, args, result);
        case RootMethod::GetActiveViewName:
        case RootMethod::GetActiveDialogName: {
            if (args.empty()) return RootAnswer::Declined;
            const bool previous = PopArgAsBool(args, false);
            String text;
            if (browser != nullptr) {
                if (method == RootMethod::GetActiveViewName)
                    text = previous ? browser->GetPrevActiveViewName() : browser->GetActiveViewName();
                else
                    text = previous ? browser->GetPrevActiveDialogName() : browser->GetActiveDialogName();
            }
            result.SetString(text.view());
            return RootAnswer::Handled;
        }
        case RootMethod::TranslateRoot:
            TranslateRoot(root);
            return RootAnswer::Handled;
        default:
            return RootAnswer::NotMine;
    }
}

}  // namespace browser
