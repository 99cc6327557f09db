// Finding a form definition in the project documents, building it under the root, resolving its
// stretch code and queueing it on a view; releasing forms; history moves; the forms of the
// frames. Members of browser::ProjectBase, kept beside the views they serve. Not here: the
// request queue (view_browser_forms.cpp).
#include <algorithm>
#include <functional>

#include "browser/views/form_index.h"
#include "browser/views/project_base.h"
#include "browser/views/view_browser.h"
#include "project/form.h"
#include "project/frameset_wnd.h"
#include "project/root_client.h"
#include "project/stretch_mode.h"

using platform::String;
using platform::XmlNode;

namespace browser {

namespace {

// The form's "Stretch" as a code; NONE when it has none.
int32_t FormStretch(CNPForm* form) {
    CNValue value;
    if (!form->GetPropertyByName(CNPObject::kPropertyCurrent, u"Stretch", value)) return 0;
    return value.IsNumberAt(0) ? static_cast<int32_t>(value.GetNumber()) : ParseStretchMode(value.GetText().view());
}

int32_t RootStretch(CNPRootClient* root) {
    CNValue value;
    if (root == nullptr || !root->GetPropertyByName(CNPObject::kPropertyCurrent, u"Stretch", value)) return 0;
    return value.IsNumberAt(0) ? static_cast<int32_t>(value.GetNumber()) : ParseStretchMode(value.GetText().view());
}

}  // namespace

int32_t ResolveStretchCode(int32_t code, CNPForm* form, CNPRootClient* root, int32_t current) {
    auto once = [&](int32_t c) {
        switch (c) {
            case 5:
                return RootStretch(root);
            case 6:
                return form ? FormStretch(form) : 0;
            case 8:
                return current;
            default:
                return c;
        }
    };
    if (code == 7) {
        int32_t c = form ? FormStretch(form) : 0;
        if (c == 5) c = RootStretch(root);
        if (c == 8) c = current;
        return (c < 0 || c > 4) ? 1 : c;
    }
    const int32_t first = once(code);
    const int32_t second = once(first);
    // A code that still names another source after two steps becomes STRETCH_FULL.
    return (second < 0 || second > 4) ? 1 : second;
}

const FormIndex& ProjectBase::FormIndexOf(const platform::XmlDocument& document,
                                          const std::vector<const platform::XmlDocument*>& current) {
    std::erase_if(m_formIndexes, [&current](const auto& kept) {
        return std::find(current.begin(), current.end(), kept.first) == current.end();
    });
    const XmlNode top = document.DocumentElement();
    const auto kept = std::find_if(m_formIndexes.begin(), m_formIndexes.end(),
                                   [&document](const auto& entry) { return entry.first == &document; });
    if (kept != m_formIndexes.end()) {
        if (!kept->second->IsOf(top)) kept->second = std::make_unique<FormIndex>(top);
        return *kept->second;
    }
    m_formIndexes.emplace_back(&document, std::make_unique<FormIndex>(top));
    return *m_formIndexes.back().second;
}

CNPForm* ProjectBase::OpenFormInView(CNPView* view, std::u16string_view basedFormName, std::u16string_view formName,
                                     int32_t stretch, const CNValue* openParameter, bool addToHistory,
                                     bool setDefaultStretch, int32_t* resolvedStretch) {
    CNPRootClient* root = GetRoot();
    auto* browserView = dynamic_cast<CNPViewBrowser*>(view);
    if (root == nullptr || view == nullptr) return nullptr;
    const String language = root->GetLanguageName();

    String folder;
    String formPart(basedFormName);
    const int dot = formPart.Find(u'.');
    const bool hasFolder = dot >= 0;
    if (hasFolder) {
        folder = formPart.Left(dot);
        formPart = formPart.Mid(dot + 1);
        formPart.Replace(u".", u"_");
    } else if (browserView != nullptr) {
        folder = browserView->GetCurrentFolder();
    }

    std::vector<const platform::XmlDocument*> documents = GetFormDocuments();
    // The late document joins the list when a search first runs past the others.
    bool lateAsked = false;
    const auto documentAt = [&](size_t i) -> bool {
        if (i == documents.size() && !lateAsked) {
            lateAsked = true;
            if (const platform::XmlDocument* late = GetLateFormDocument()) documents.push_back(late);
        }
        return i < documents.size();
    };
    XmlNode element;
    String parentName;
    if (!folder.IsEmpty()) {
        for (size_t i = 0; documentAt(i); ++i) {
            if (documents[i] == nullptr) continue;
            const FormIndex& index = FormIndexOf(*documents[i], documents);
            FormIndex::Scope scope;
            if (!index.FindFolder(folder.view(), scope)) continue;
            element = index.FindForm(scope, formPart.view(), language, parentName);
            if (!element.IsNull()) break;
        }
    }
    if (element.IsNull() && !hasFolder) {
        for (size_t i = 0; documentAt(i); ++i) {
            if (documents[i] == nullptr) continue;
            const FormIndex& index = FormIndexOf(*documents[i], documents);
            element = index.FindForm(index.Whole(), formPart.view(), language, parentName);
            if (!element.IsNull()) {
                folder = parentName;
                break;
            }
        }
    }
    if (element.IsNull()) return nullptr;

    const String name(formName.empty() ? formPart.view() : formName);
    CNObject* built = LoadObjectFromNode(0, element, root, view->GetFrameWnd(), view, &name, nullptr);
    auto* form = dynamic_cast<CNPForm*>(built);
    if (form == nullptr) {
        if (built != nullptr) root->RemoveChild(built);
        return nullptr;
    }
    LoadObjectChildren(0, element, form, view->GetFrameWnd(), view);

    const int32_t resolved = ResolveStretchCode(stretch, form, root, view->GetStretchMode());
    if (resolvedStretch != nullptr) *resolvedStretch = resolved;
    form->SetFolderName(folder);
    if (openParameter != nullptr) form->SetOpenParameter(*openParameter);
    view->QueueFormRequest(form, addToHistory, basedFormName, formPart.view(), resolved, setDefaultStretch);
    return form;
}

void ProjectBase::ReleaseForm(CNPForm* form) {
    if (form == nullptr) return;
    form->BeforeTerminate(true);
    form->Terminate(true);
    form->DeleteExpressionsRecursive(true);
    form->ClearAllTagsRecursive();
    form->ReleaseBindsRecursive();
    CNPRootClient* root = GetRoot();
    if (root != nullptr) root->RemoveChild(form);
}

bool ProjectBase::CloseViewForm(CNPView* view) {
    if (view == nullptr) return false;
    if (CNPForm* form = view->GetForm()) {
        view->SetCurrentForm(nullptr);
        ReleaseForm(form);
    }
    return true;
}

namespace {

CNPForm* OpenHistoryEntry(ProjectBase& project, CNPViewBrowser* view, const FormHistoryEntry* entry) {
    if (entry == nullptr) return nullptr;
    // The entry may move again while the form opens: take copies.
    const FormHistoryEntry copy = *entry;
    CNPForm* form = project.OpenFormInView(view, copy.basedFormName.view(), copy.formName.view(), copy.stretch,
                                           &copy.openParameter, false, true, nullptr);
    return form;
}

}  // namespace

CNPForm* ProjectBase::OpenPrevForm(CNPView* view) {
    auto* browserView = dynamic_cast<CNPViewBrowser*>(view);
    return browserView ? OpenHistoryEntry(*this, browserView, browserView->HistoryBack()) : nullptr;
}

CNPForm* ProjectBase::OpenNextForm(CNPView* view) {
    auto* browserView = dynamic_cast<CNPViewBrowser*>(view);
    return browserView ? OpenHistoryEntry(*this, browserView, browserView->HistoryForward()) : nullptr;
}

bool ProjectBase::OpenFramesetForms(CNPFramesetWnd* frameset) {
    if (frameset == nullptr) return true;
    for (const auto& frame : frameset->GetFrames()) {
        if (frame->frameset) {
            OpenFramesetForms(frame->frameset.get());
            continue;
        }
        auto* view = dynamic_cast<CNPView*>(frame->view.get());
        if (view == nullptr) continue;
        OpenFormInView(view, frame->baseFormName.view(), frame->formName.view(), frame->stretch, nullptr, true, true,
                       nullptr);
    }
    return true;
}

}  // namespace browser
