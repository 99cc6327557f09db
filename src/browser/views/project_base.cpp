// The view-wide modes, the active view and dialog, and the neutral answers of the requests that
// the project browser overrides. Not here: form opening (views/form_opening.cpp).
#include "browser/views/project_base.h"

#include "browser/views/form_index.h"
#include "browser/views/view.h"
#include "project/root_client.h"

namespace browser {

ProjectBase::ProjectBase() = default;
ProjectBase::~ProjectBase() = default;

int32_t ProjectBase::GetMouseMode() { return m_mouseMode; }
int32_t ProjectBase::SetMouseMode(int32_t mode) { return m_mouseMode = mode; }
int32_t ProjectBase::GetProjectFlagA() { return 0; }
bool ProjectBase::IsFixedScrollBarMode() { return false; }
int32_t ProjectBase::GetSecondMode() { return m_secondMode; }
int32_t ProjectBase::SetSecondMode(int32_t value) { return m_secondMode = value; }
bool ProjectBase::IsDesignMode() { return false; }
int32_t ProjectBase::GetProjectFlagB() { return 0; }

platform::Window* ProjectBase::GetMainWindow() { return nullptr; }
platform::Window* ProjectBase::GetMainViewFrameWindow() { return nullptr; }
CNPFramesetWnd* ProjectBase::GetMainFrameset() { return nullptr; }
CNPView* ProjectBase::GetMainView() { return nullptr; }
bool ProjectBase::IsTaskbarIconMode() { return false; }
bool ProjectBase::IsWaitCursor() { return false; }
void ProjectBase::UpdateTitle() {}
bool ProjectBase::SetFullScreenMode(int32_t, bool) { return false; }

bool ProjectBase::SetActiveView(CNPView* view) {
    if (view == nullptr || view == m_activeView) return false;
    if (m_activeView != nullptr) m_prevActiveViewName = m_activeViewName;
    m_activeView = view;
    m_activeViewName = view->GetName();
    CNPRootClient* root = GetRoot();
    if (root != nullptr) {
        CNValue name(m_activeViewName.view());
        root->CallEvent(u"OnActiveViewChanged", {&name});
    }
    // The active dialog is the view's outer view, which in the browser is the view itself.
    CNPView* outer = view->GetOuterView();
    m_prevActiveDialogName = m_activeDialogName;
    m_activeDialogName = outer ? outer->GetName() : platform::String();
    if (root != nullptr) {
        CNValue name(m_activeDialogName.view());
        root->CallEvent(u"OnActiveDialogChanged", {&name});
    }
    return true;
}

void ProjectBase::ForgetView(CNPView* view) {
    if (view != nullptr && view == m_activeView) m_activeView = nullptr;
}

CNPRootClient* ProjectBase::GetRoot() { return nullptr; }
CNScript* ProjectBase::GetScript() { return nullptr; }
objects::TagServerInterface* ProjectBase::GetTagServer() { return nullptr; }
CNBindScriptParser* ProjectBase::CreateBindParser(std::u16string_view, bool) { return nullptr; }
platform::String ProjectBase::ResolveFileReference(std::u16string_view, int32_t) { return {}; }
platform::String ProjectBase::ResolvePath(std::u16string_view) { return {}; }
platform::String ProjectBase::GetLanguage() { return {}; }
platform::String ProjectBase::Translate(std::u16string_view, std::u16string_view) { return {}; }

// The block the service objects resolve their own settings against when they connect.
SERVERSETTINGS* ProjectBase::GetServerSettings() {
    CNPRootClient* root = GetRoot();
    return root ? &root->GetSettings().server : nullptr;
}

util::NumberFormatOps::NUMBERFORMATTABLE* ProjectBase::GetNumberFormats() {
    CNPRootClient* root = GetRoot();
    return root ? root->GetNumberFormats() : nullptr;
}
util::DateTimeTableOps::DATETIMEFORMATTABLE* ProjectBase::GetDateTimeFormats() {
    CNPRootClient* root = GetRoot();
    return root ? root->GetDateTimeFormats() : nullptr;
}
util::BlinkOps::BLINKFORMATTABLE* ProjectBase::GetBlinkFormats() {
    CNPRootClient* root = GetRoot();
    return root ? root->GetBlinkFormats() : nullptr;
}

int32_t ProjectBase::GetLoginState() { return 0; }
bool ProjectBase::IsLoggedIn() { return false; }
bool ProjectBase::GetServerTime(platform::OleDate&) { return false; }
bool ProjectBase::SendInfoMessage(std::u16string_view, int32_t) { return false; }
bool ProjectBase::CallDialogMethod(std::u16string_view, CNValue::ArgumentList&, CNValue&, std::u16string_view) {
    return false;
}
int32_t ProjectBase::GetBrowserInstanceId() { return 0; }
void ProjectBase::BeginAnimation(int32_t) {}
void ProjectBase::EndAnimation(int32_t) {}

void ProjectBase::SetPopupMenuTarget(bool, CNPObject*) {}
void ProjectBase::SetMainMenuTarget(bool, CNPObject*) {}
int32_t ProjectBase::GetMenuCommandId(std::u16string_view) { return 0; }
bool ProjectBase::PostFrameCommand(int32_t) { return false; }
bool ProjectBase::GetCommandState(int32_t, int32_t&, int32_t&) { return false; }
void ProjectBase::OnPopupMenuCommand(uint32_t) {}
void ProjectBase::OnUpdatePopupMenuCommand(uint32_t, project::CommandUpdate&) {}
void ProjectBase::OnThemeMenuCommand(uint32_t) {}
void ProjectBase::OnUpdateThemeMenuCommand(uint32_t, project::CommandUpdate&) {}

bool ProjectBase::HandleTabKey(uint32_t keyCode) {
    CNPView* view = m_activeView;
    CNPForm* form = view ? view->GetForm() : nullptr;
    return form ? form->OnKeyTab(keyCode) : false;
}

std::vector<const platform::XmlDocument*> ProjectBase::GetFormDocuments() { return {}; }

const platform::XmlDocument* ProjectBase::GetLateFormDocument() { return nullptr; }

}  // namespace browser
