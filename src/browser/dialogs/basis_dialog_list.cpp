// browser::DialogList: bookkeeping of the open dialogs, modality and the window states it
// brings, the window operations and the opening of a form as a dialog.
// Not here: the dialog window (basis_dialog.cpp), the script methods (dialog_methods.cpp).
#include "browser/dialogs/basis_dialog_list.h"

#include <algorithm>

#include "browser/dialogs/dialog_methods.h"
#include "browser/methods/running_project.h"
#include "platform/main_window.h"
#include "platform/window.h"
#include "project/form.h"
#include "project/frameset_wnd.h"
#include "project/root_client.h"
#include "script/script_engine.h"
#include "util/text_ops.h"

namespace browser {

namespace {

platform::String BuiltInViewName(std::u16string_view dialogName) { return u"View" + std::u16string(dialogName); }

}  // namespace

DialogList::~DialogList() { CloseAllDialogs(false); }

CNPView* DialogList::FindView(std::u16string_view name) {
    if (name.empty()) return nullptr;
    if (name == u"MainView") return m_browser.GetMainView();
    if (CNPFramesetWnd* frameset = m_browser.GetMainFrameset()) {
        if (auto* view = dynamic_cast<CNPView*>(frameset->FindFrame(name))) return view;
    }
    if (CNPViewBrowser* view = FindDialogView(name)) return view;
    if (CNPView* main = m_browser.GetMainView()) {
        if (CNPView* child = main->FindChildView(name)) return child;
    }
    for (auto& [key, dialog] : m_dialogs) {
        if (CNPView* child = dialog->GetView().FindChildView(name)) return child;
    }
    return nullptr;
}

CNPBasisDialog* DialogList::FindDialog(std::u16string_view name) {
    if (name.empty()) return nullptr;
    const auto it = m_dialogs.find(platform::String(name));
    return it == m_dialogs.end() ? nullptr : it->second;
}

CNPViewBrowser* DialogList::FindDialogView(std::u16string_view name) {
    CNPBasisDialog* dialog = FindDialog(name);
    return dialog ? &dialog->GetView() : nullptr;
}

std::vector<platform::String> DialogList::GetNames() const {
    std::vector<platform::String> names;
    for (const auto& [name, dialog] : m_dialogs) names.push_back(name);
    return names;
}

bool DialogList::CloseViews(const platform::String* name) {
    if (!name) {
        for (auto& [key, dialog] : m_dialogs) dialog->GetView().RequestClose();
        return true;
    }
    CNPViewBrowser* view = FindDialogView(name->view());
    if (!view) return false;
    view->RequestClose();
    return true;
}

bool DialogList::CloseViewsMatching(std::u16string_view pattern) {
    if (pattern.empty()) return false;
    bool any = false;
    for (auto& [key, dialog] : m_dialogs) {
        if (!util::TextOps::MatchPercentPattern(key.view(), pattern)) continue;
        dialog->GetView().RequestClose();
        any = true;
    }
    return any;
}

bool DialogList::CloseDialog(const platform::String& name, bool closeWindow) {
    const auto it = m_dialogs.find(name);
    if (it == m_dialogs.end()) return false;
    CNPBasisDialog* dialog = it->second;
    CNPViewBrowser& view = dialog->GetView();
    SetDialogModal(&view, false);
    view.ReleaseFocusObject();
    m_dialogs.erase(it);
    m_browserCentring.erase(name);
    m_browser.ForgetView(&view);
    if (CNPForm* form = view.GetForm()) {
        view.SetCurrentForm(nullptr);
        m_browser.ReleaseForm(form);
    }
    view.DropFormRequests();
    view.ReleaseChildViews();
    if (closeWindow) view.OnBeforeDelete();
    // The dialog frees itself later, possibly after the project browser: it keeps no pointer.
    view.SetProject(nullptr);
    FocusMainFrameset();
    return true;
}

bool DialogList::CloseAllDialogs(bool focusMainView) {
    while (!m_dialogs.empty()) {
        const platform::String name = m_dialogs.begin()->first;
        CloseDialog(name, true);
    }
    m_modalList.clear();
    m_currentModal = nullptr;
    if (focusMainView) FocusMainFrameset();
    return true;
}

bool DialogList::CloseBuiltInDialog(std::u16string_view dialogName) {
    const platform::String name = BuiltInViewName(dialogName);
    return CloseViews(&name);
}

void DialogList::SetDialogModal(CNPView* view, bool modal) {
    if (!view) return;
    const auto listed = std::find(m_modalList.begin(), m_modalList.end(), view);
    if (!modal) {
        const bool wasListed = listed != m_modalList.end();
        if (wasListed) m_modalList.erase(listed);
        m_lastModalRequest = false;
        if (!wasListed || view != m_currentModal) return;
        // The oldest remaining entry takes over, not the most recent one.
        m_currentModal = m_modalList.empty() ? nullptr : m_modalList.front();
    } else {
        m_lastModalRequest = true;
        if (view == m_currentModal) return;
        if (listed == m_modalList.end()) m_modalList.push_back(view);
        m_currentModal = view;
    }
    ApplyModalState();
}

void DialogList::ApplyModalState() {
    CNPView* modal = m_currentModal;
    for (auto& [name, dialog] : m_dialogs) {
        const bool enabled = modal == nullptr || modal == &dialog->GetView();
        dialog->GetFrame().SetActivationLock(!enabled);
        dialog->GetFrame().SetInputLock(!enabled);
        dialog->Enable(enabled);
    }
    CNPFramesetWnd* frameset = m_browser.GetMainFrameset();
    platform::Window* mainFrame = m_browser.GetMainViewFrameWindow();
    if (frameset && mainFrame && mainFrame->GetParent())
        frameset->SetFramesLocked(modal != nullptr && modal != m_browser.GetMainView());
}

platform::Rect DialogList::BrowserRect() {
    CNPView* main = m_browser.GetMainView();
    platform::Window* frameset = main ? main->GetFramesetWnd() : nullptr;
    return frameset ? frameset->GetScreenRect() : platform::Rect{};
}

void DialogList::CentreOnBrowserAgain() {
    const platform::Rect browser = BrowserRect();
    if (browser.IsEmpty()) return;
    for (const auto& [name, centring] : m_browserCentring) {
        const auto it = m_dialogs.find(name);
        if (it == m_dialogs.end() || !it->second->IsWindow()) continue;
        CNPBasisDialog* dialog = it->second;
        const platform::Rect now = dialog->GetWindowRect();
        const platform::Size size = dialog->GetClientSize();
        const int32_t x = centring.x ? browser.left + (browser.right - browser.left - size.cx) / 2 : now.left;
        const int32_t y = centring.y ? browser.top + (browser.bottom - browser.top - size.cy) / 2 : now.top;
        dialog->Place(x, y, size.cx, size.cy);
    }
}

void DialogList::FocusMainFrameset() {
    CNPView* main = m_browser.GetMainView();
    if (!main) return;
    if (platform::Window* frameset = main->GetFramesetWnd(); frameset && frameset->IsWindow()) frameset->SetFocus();
}

bool DialogList::BringDialogToTop(std::u16string_view name) {
    if (m_currentModal) return false;
    CNPBasisDialog* dialog = FindDialog(name);
    return dialog && dialog->BringToTop();
}

bool DialogList::EnableDialogMenu(std::u16string_view name, uint32_t systemCommand, bool enable) {
    CNPBasisDialog* dialog = FindDialog(name);
    if (!dialog || !dialog->IsWindow()) return false;
    platform::DialogStyle style = dialog->GetStyle();
    if (systemCommand == kScMinimize) {
        style.minimizeBox = false;
        dialog->SetStyle(style);
    } else if (systemCommand == kScMaximize) {
        style.maximizeBox = false;
        dialog->SetStyle(style);
    } else if (systemCommand == kScClose) {
        dialog->EnableClose(enable);
    }
    return true;
}

bool DialogList::SetDialogState(std::u16string_view name, int32_t showCode) {
    CNPBasisDialog* dialog = FindDialog(name);
    if (!dialog || !dialog->IsWindow()) return false;
    if (showCode != 0) dialog->Show(showCode);
    return true;
}

bool DialogList::ShowDialog(std::u16string_view name, int32_t showCode) {
    if (name == u"MainView") {
        platform::Window* main = m_browser.GetMainWindow();
        if (!main || !main->IsWindow()) return false;
        main->Show(showCode != 0);
        if (showCode != 0) main->UpdateWindow();
        return true;
    }
    CNPBasisDialog* dialog = FindDialog(name);
    if (!dialog || !dialog->IsWindow()) return false;
    if (&dialog->GetView() == m_currentModal) SetDialogModal(&dialog->GetView(), false);
    dialog->Show(showCode);
    return true;
}

bool DialogList::SetModalDialogByName(std::u16string_view name, bool modal) {
    CNPBasisDialog* dialog = FindDialog(name);
    if (!dialog || !dialog->IsWindow()) return false;
    SetDialogModal(&dialog->GetView(), modal);
    return true;
}

bool DialogList::GetDialogZOrder(std::u16string_view name, int32_t& above) {
    CNPBasisDialog* dialog = FindDialog(name);
    if (!dialog || !dialog->IsWindow()) return false;
    // Only the windows of this project's dialogs count.
    above = 0;
    const int32_t mine = dialog->CountDialogsAbove();
    for (auto& [key, other] : m_dialogs) {
        if (other != dialog && other->IsWindow() && other->CountDialogsAbove() < mine) ++above;
    }
    return true;
}

CNPForm* DialogList::OpenDialog(METHODPARAM_OpenDialog& params, std::u16string_view parentViewName,
                                CNPView* callingView, CNPView** outView) {
    if (outView) *outView = nullptr;
    if (params.formName.IsEmpty()) params.formName = params.baseFormName;
    if (params.baseFormName.IsEmpty()) params.baseFormName = params.formName;
    if (params.baseFormName.IsEmpty()) return nullptr;
    if (params.viewName.IsEmpty()) params.viewName = params.baseFormName;

    if (CNPView* existing = FindView(params.viewName.view())) {
        if (params.alreadyOpened != 1 || existing->GetCurrentBasedFormName() != params.baseFormName) return nullptr;
        ShowDialog(params.viewName.view(), 5);
        if (params.modal) SetDialogModal(existing, true);
        if (outView) *outView = existing;
        return existing->GetForm();
    }

    CNPView* parentView = FindView(parentViewName);
    if (!parentView) parentView = m_browser.GetMainView();
    platform::Window* parentWindow = parentView ? parentView->GetFrameWnd() : nullptr;
    if (!parentWindow) return nullptr;

    auto* dialog = new CNPBasisDialog(this);
    if (!dialog->CreateDialogWindow(parentWindow, params.title)) {
        delete dialog;
        return nullptr;
    }
    CNPViewBrowser& view = dialog->GetView();
    view.SetProject(&m_browser);
    view.SetName(params.viewName.view());
    auto* folderSource = dynamic_cast<CNPViewBrowser*>(callingView ? callingView : parentView);
    if (folderSource) view.SetCurrentFolder(folderSource->GetCurrentFolder());
    CNPForm* form = m_browser.OpenFormInView(&view, params.baseFormName.view(), params.formName.view(), params.stretch,
                                             params.openParameter, true, true, nullptr);
    if (form) view.ProcessFormRequests();
    if (!form || view.GetForm() != form) {
        if (CNPForm* shown = view.GetForm()) {
            view.SetCurrentForm(nullptr);
            m_browser.ReleaseForm(shown);
        }
        view.DropFormRequests();
        view.SetProject(nullptr);
        dialog->DestroyDialog();
        return nullptr;
    }

    // Title and frame.
    dialog->SetDialogTitle(params.title, form->GetSettings().title);
    platform::DialogStyle style;
    style.systemMenu = params.dialogType != 1;
    style.dialogFrame = params.dialogType != 2;
    style.minimizeBox = style.maximizeBox = params.dialogType == 3;
    style.resizable = params.resizable != 0;
    dialog->SetStyle(style);

    // Size: the client area; the form's own size below 1.
    const platform::Rect formRect = form->GetRect();
    const int32_t width = params.width < 1 ? formRect.right - formRect.left : params.width;
    const int32_t height = params.height < 1 ? formRect.bottom - formRect.top : params.height;

    // The base rectangle of each axis.
    CNPRootClient* root = m_browser.GetRoot();
    int32_t baseX = params.basePosX == 3 ? (root ? root->GetSettings().dialogBasePosX : 0) : params.basePosX;
    int32_t baseY = params.basePosY == 3 ? (root ? root->GetSettings().dialogBasePosY : 0) : params.basePosY;
    int32_t left = params.left;
    int32_t top = params.top;
    if (m_iconicQuery && m_iconicQuery()) {
        if (baseX != 2) left = -1;
        if (baseY != 2) top = -1;
        baseX = baseY = 2;
    }
    // Dialogs are top-level windows: their bases are taken in screen coordinates.
    const auto baseRect = [&](int32_t base) -> platform::Rect {
        if (base == 1) return parentWindow->GetScreenRect();
        if (base == 2) {
            const platform::Size screen = platform::GetPrimaryScreenSize();
            return platform::Rect{0, 0, screen.cx, screen.cy};
        }
        return BrowserRect();
    };
    const platform::Rect rx = baseRect(baseX);
    const platform::Rect ry = baseRect(baseY);
    const int32_t x = left == -1 ? rx.left + (rx.right - rx.left - width) / 2 : rx.left + left;
    const int32_t y = top == -1 ? ry.top + (ry.bottom - ry.top - height) / 2 : ry.top + top;
    dialog->Place(x, y, width, height);

    m_dialogs[params.viewName] = dialog;
    const BrowserCentring centring{left == -1 && baseX == 0, top == -1 && baseY == 0};
    if (centring.x || centring.y)
        m_browserCentring[params.viewName] = centring;
    else
        m_browserCentring.erase(params.viewName);
    dialog->Show(params.showState);
    m_browser.SetActiveView(&view);
    if (params.modal && params.showState != 0) SetDialogModal(&view, true);
    if (outView) *outView = &view;
    return form;
}

CNPForm* DialogList::OpenBuiltInDialog(std::u16string_view dialogName, CNValue::ArgumentList& arguments, bool modal,
                                       std::u16string_view functionName, std::u16string_view parentViewName) {
    METHODPARAM_OpenDialog params;
    params.viewName = BuiltInViewName(dialogName);
    params.baseFormName = platform::String(dialogName);
    params.formName = u"Form" + std::u16string(dialogName);
    params.stretch = 1;
    CNPRootClient* root = m_browser.GetRoot();
    params.dialogType = root ? root->GetSettings().commonDialogType : 1;
    params.modal = modal ? 1 : 0;
    CNPForm* form = OpenDialog(params, parentViewName, nullptr, nullptr);
    if (form && !functionName.empty()) {
        if (CNScript* script = m_browser.GetScript()) {
            CNValue scratch;
            script->CallEventWithResult(form, functionName, arguments, scratch);
        }
    }
    return form;
}

void DialogList::OnProjectTick(uint32_t code) {
    std::vector<platform::String> closing;
    std::vector<CNPBasisDialog*> ticking;
    for (auto& [name, dialog] : m_dialogs) {
        if (dialog->GetView().IsClosing())
            closing.push_back(name);
        else
            ticking.push_back(dialog);
    }
    for (const platform::String& name : closing) CloseDialog(name, true);
    for (CNPBasisDialog* dialog : ticking) {
        // A tick may close other dialogs: only the ones still listed tick.
        const bool listed = std::any_of(m_dialogs.begin(), m_dialogs.end(),
                                        [dialog](const auto& entry) { return entry.second == dialog; });
        if (listed) dialog->GetView().OnProjectTick(code, 0);
    }
}

void DialogList::OnDialogMoved() { m_browser.PostProjectCommand(projectcode::kWindowMoved, ProjectCommandArgument{}); }

CNPObject* DialogList::GetRootObject() { return m_browser.GetRoot(); }

}  // namespace browser
