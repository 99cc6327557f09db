// Form requests and the form history of the browser's view: queueing, opening the newest request
// at the fast tick with its veto events, dropping superseded requests, and the back and forward
// lists. Not here: finding and building the form (form_opening.cpp).
#include "browser/views/view_browser.h"

#include "browser/views/project_base.h"
#include "project/form.h"
#include "project/root_client.h"
#include "project/stretch_mode.h"

using platform::String;

void CNPViewBrowser::QueueFormRequest(CNPObject* form, bool addToHistory, std::u16string_view basedFormName,
                                      std::u16string_view formName, int32_t stretch, bool setDefaultStretch) {
    browser::FormRequest request;
    request.form = dynamic_cast<CNPForm*>(form);
    request.addToHistory = addToHistory;
    request.basedFormName = String(basedFormName);
    request.formName = String(formName);
    request.stretch = stretch;
    request.setDefaultStretch = setDefaultStretch;
    m_requests.push_back(std::move(request));
    browser::RequestFormCounter::Add();
    m_requestsPending = 1;
}

void CNPViewBrowser::DropFormRequests() {
    CNPObject* root = GetRoot();
    while (!m_requests.empty()) {
        browser::FormRequest request = std::move(m_requests.back());
        m_requests.pop_back();
        browser::RequestFormCounter::Remove();
        // The form was never shown: it leaves the tree without terminate events.
        if (request.form != nullptr && root != nullptr) root->RemoveChild(request.form);
    }
    m_requestsPending = 0;
}

bool CNPViewBrowser::ProcessFormRequests() {
    if (m_requests.empty()) return false;
    browser::FormRequest& request = m_requests.back();
    CNPForm* form = request.form;
    CNPObject* root = GetRoot();

    if (form == nullptr) {
        m_currentFolder = String();
    } else {
        // A form without a language of its own speaks the project's (an empty language says so).
        if (form->GetSettings().language.IsEmpty()) form->TranslatePropertiesRecursive(u"", true);
        // The open events may veto the form or change its stretch mode and open parameter.
        const String viewName = GetName();
        CNValue viewValue(viewName.view());
        CNValue basedValue(request.basedFormName.view());
        CNValue isOpen(true);
        const String stretchText = StretchModeToText(request.stretch);
        CNValue stretchValue(stretchText.view());
        CNValue formNameValue(request.formName.view());
        CNValue& openParam = form->GetOpenParameter();
        if (root != nullptr) {
            root->CallEvent(u"OnBeforeOpenForm",
                            {&viewValue, &basedValue, &isOpen, &stretchValue, &openParam, &formNameValue});
            if (isOpen.GetBool() == 0) {
                DropFormRequests();
                return false;
            }
            if (stretchValue.GetText() != stretchText)
                request.stretch = ParseStretchMode(stretchValue.GetText().view());
        }
        if (IsControlView()) {
            if (CNPObject* control = GetOwnerControl()) {
                const String text = StretchModeToText(request.stretch);
                CNValue controlStretch(text.view());
                CNValue controlOpen(true);
                control->CallEvent(u"OnBeforeOpenForm",
                                   {&basedValue, &controlOpen, &controlStretch, &openParam, &formNameValue});
                if (controlOpen.GetBool() == 0) {
                    DropFormRequests();
                    return false;
                }
                if (controlStretch.GetText() != text) {
                    request.stretch = ParseStretchMode(controlStretch.GetText().view());
                }
            }
        }
        m_currentBasedFormName = request.basedFormName;
        m_stretchMode = request.stretch;
        SetZoomRatio(0);
        if (request.setDefaultStretch && m_project != nullptr) {
            m_project->SetDefaultStretchText(StretchModeToText(request.stretch));
        }
        if (request.addToHistory) {
            PushFormHistory(request.basedFormName.view(), request.formName.view(), request.stretch,
                            form->GetOpenParameter());
        }
        m_currentFolder = form->GetFolderName();
        ReleaseFocusObject();
    }

    m_requests.pop_back();
    browser::RequestFormCounter::Remove();
    DropFormRequests();

    CNPForm* old = m_currentForm;
    if (old != nullptr) {
        old->RefreshBindsRecursive(0, 0);
        old->DestroyWindows();
        HideToolTip(0);
    }
    SetCurrentForm(form);
    if (old != nullptr) {
        if (m_project != nullptr) {
            m_project->ReleaseForm(old);
        } else if (root != nullptr) {
            root->RemoveChild(old);
        }
    }
    ReleaseChildViews();

    if (form != nullptr) {
        if (m_project != nullptr && m_project->GetMainView() == this) m_project->UpdateTitle();
        const String viewName = GetName();
        CNValue viewValue(viewName.view());
        CNValue basedValue(m_currentBasedFormName.view());
        CNValue formValue;
        formValue.SetObject(form);
        const String formName = form->GetName();
        CNValue formNameValue(formName.view());
        if (root != nullptr) root->CallEvent(u"OnAfterOpenForm", {&viewValue, &basedValue, &formValue, &formNameValue});
        if (IsControlView()) {
            if (CNPObject* control = GetOwnerControl()) {
                control->CallEvent(u"OnAfterOpenForm", {&basedValue, &formValue, &formNameValue});
                CNValue::ArgumentList none;
                CNValue result;
                control->CallMethod(u"SystemAfterOpenForm", none, result);
            }
        }
        form->CallEvent(u"OnBeforeInitialize", {});
        form->BuildBindsRecursive();
    }
    MarkDirty(1);
    m_fullPaint = 1;
    return true;
}

uint32_t CNPViewBrowser::HistoryLimit() {
    if (m_historyLimit != -1) return static_cast<uint16_t>(m_historyLimit);
    CNValue value;
    CNPObject* root = GetRoot();
    if (root != nullptr && root->GetPropertyByName(CNPObject::kPropertyCurrent, u"MaxFormHistory", value)) {
        return static_cast<uint16_t>(static_cast<int64_t>(value.GetNumber()));
    }
    return static_cast<uint16_t>(-1);
}

void CNPViewBrowser::PushFormHistory(std::u16string_view basedFormName, std::u16string_view formName, int32_t stretch,
                                     const CNValue& openParameter) {
    if (!m_back.empty() && m_back.back().basedFormName.view() == basedFormName &&
        m_back.back().formName.view() == formName) {
        return;
    }
    m_back.push_back({String(basedFormName), String(formName), stretch, openParameter});
    const uint32_t limit = HistoryLimit();
    while (m_back.size() > limit) m_back.erase(m_back.begin());
    m_forward.clear();
}

const browser::FormHistoryEntry* CNPViewBrowser::HistoryBack() {
    if (m_back.size() < 2) return nullptr;
    m_forward.push_back(std::move(m_back.back()));
    m_back.pop_back();
    return &m_back.back();
}

const browser::FormHistoryEntry* CNPViewBrowser::HistoryForward() {
    if (m_forward.empty()) return nullptr;
    m_back.push_back(std::move(m_forward.back()));
    m_forward.pop_back();
    return &m_back.back();
}

void CNPViewBrowser::ClearHistory() {
    m_back.clear();
    m_forward.clear();
}

// ---- Requests about child views (and, for the history, any view of the browser).

namespace {

CNPViewBrowser* AsBrowserView(CNPViewConnectionPoint* view) { return dynamic_cast<CNPViewBrowser*>(view); }

}  // namespace

bool CNPViewBrowser::OpenFormInChildView(CNPViewConnectionPoint* childView, std::u16string_view basedFormName,
                                         std::u16string_view formName, int32_t stretch, const CNValue* openParameter,
                                         int32_t* resolvedStretch) {
    if (basedFormName.empty()) basedFormName = formName;
    if (formName.empty()) formName = basedFormName;
    CNPViewBrowser* child = AsBrowserView(childView);
    if (m_project == nullptr || child == nullptr || basedFormName.empty()) return false;
    return m_project->OpenFormInView(child, basedFormName, formName, stretch, openParameter, true, false,
                                     resolvedStretch) != nullptr;
}

bool CNPViewBrowser::CloseChildViewForm(CNPViewConnectionPoint* childView) {
    CNPViewBrowser* child = AsBrowserView(childView);
    return m_project != nullptr && child != nullptr ? m_project->CloseViewForm(child) : false;
}

bool CNPViewBrowser::OpenPrevFormInChildView(CNPViewConnectionPoint* childView) {
    CNPViewBrowser* child = AsBrowserView(childView);
    return m_project != nullptr && child != nullptr && m_project->OpenPrevForm(child) != nullptr;
}

bool CNPViewBrowser::OpenNextFormInChildView(CNPViewConnectionPoint* childView) {
    CNPViewBrowser* child = AsBrowserView(childView);
    return m_project != nullptr && child != nullptr && m_project->OpenNextForm(child) != nullptr;
}

bool CNPViewBrowser::HasPrevForm(CNPViewConnectionPoint* view) {
    CNPViewBrowser* target = AsBrowserView(view);
    return target != nullptr && target->GetBackCount() > 1;
}

bool CNPViewBrowser::HasNextForm(CNPViewConnectionPoint* view) {
    CNPViewBrowser* target = AsBrowserView(view);
    return target != nullptr && target->GetForwardCount() > 0;
}

bool CNPViewBrowser::ClearChildViewHistory(CNPViewConnectionPoint* view) {
    CNPViewBrowser* target = AsBrowserView(view);
    if (target == nullptr) return false;
    target->ClearHistory();
    return true;
}
