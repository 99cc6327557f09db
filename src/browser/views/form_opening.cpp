// Finding a form definition in the project documents, building it under the root, resolving its
// stretch code and queueing it on a view; releasing forms; history moves; the forms of the
// frames. Members of browser::ProjectBase, kept beside the views they serve. Not here: the
// request queue (view_browser_forms.cpp).
#include <functional>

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

constexpr int kMaxSearchDepth = 200;  // no hostile file exhausts the stack

bool IsObj(const XmlNode& node, std::u16string_view clid) {
    return node.Type() == platform::XmlNodeType::Element && node.Name() == u"OBJ" &&
           node.Attribute(u"clid").view() == clid;
}

struct FormMatch {
    XmlNode exact;    // the wanted language
    XmlNode neutral;  // no LocaleLanguage
    XmlNode other;    // another language
    String exactParent, neutralParent, otherParent;
    bool Found() const { return !exact.IsNull(); }
};

// Depth first among the OBJ descendants of node, through any element between them (FORMROOT holds
// the project's folders and forms); stops at the first exact match.
void FindForm(const XmlNode& node, const String& parentName, std::u16string_view name, const String& language,
              FormMatch& match, int depth) {
    if (depth > kMaxSearchDepth || match.Found()) return;
    const platform::XmlNodeList children = node.ChildNodes();
    for (size_t i = 0; i < children.Length() && !match.Found(); ++i) {
        const XmlNode child = children.Item(i);
        if (child.Type() != platform::XmlNodeType::Element) continue;
        if (IsObj(child, u"Form") && child.Attribute(u"Name").view() == name) {
            String lang;
            const bool hasLang = child.GetAttribute(u"LocaleLanguage", lang);
            if (language.IsEmpty() || (hasLang && lang == language)) {
                match.exact = child;
                match.exactParent = parentName;
                return;
            }
            if (!hasLang && match.neutral.IsNull()) {
                match.neutral = child;
                match.neutralParent = parentName;
            } else if (hasLang && match.other.IsNull()) {
                match.other = child;
                match.otherParent = parentName;
            }
        }
        FindForm(child, child.Attribute(u"Name"), name, language, match, depth + 1);
    }
}

XmlNode BestForm(const FormMatch& match, String& parentName) {
    if (!match.exact.IsNull()) return parentName = match.exactParent, match.exact;
    if (!match.neutral.IsNull()) return parentName = match.neutralParent, match.neutral;
    parentName = match.otherParent;
    return match.other;
}

// The first folder element of that name, depth first.
XmlNode FindFolder(const XmlNode& node, std::u16string_view name, int depth) {
    if (depth > kMaxSearchDepth) return {};
    const platform::XmlNodeList children = node.ChildNodes();
    for (size_t i = 0; i < children.Length(); ++i) {
        const XmlNode child = children.Item(i);
        if (IsObj(child, u"Folder") && child.Attribute(u"Name").view() == name) return child;
        if (child.Type() == platform::XmlNodeType::Element) {
            if (XmlNode found = FindFolder(child, name, depth + 1)) return found;
        }
    }
    return {};
}

XmlNode FindFormIn(const XmlNode& scope, const String& scopeName, std::u16string_view name, const String& language,
                   String& parentName) {
    FormMatch match;
    FindForm(scope, scopeName, name, language, match, 0);
    return BestForm(match, parentName);
}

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

    const std::vector<const platform::XmlDocument*> documents = GetFormDocuments();
    XmlNode element;
    String parentName;
    if (!folder.IsEmpty()) {
        for (const platform::XmlDocument* document : documents) {
            if (document == nullptr) continue;
            const XmlNode folderNode = FindFolder(document->DocumentElement(), folder.view(), 0);
            if (folderNode.IsNull()) continue;
            element = FindFormIn(folderNode, folder, formPart.view(), language, parentName);
            if (!element.IsNull()) break;
        }
    }
    if (element.IsNull() && !hasFolder) {
        for (const platform::XmlDocument* document : documents) {
            if (document == nullptr) continue;
            const XmlNode top = document->DocumentElement();
            element = FindFormIn(top, top.Attribute(u"Name"), formPart.view(), language, parentName);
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
