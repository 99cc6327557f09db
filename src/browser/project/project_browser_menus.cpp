// CNPProjectBrowser: the main window's menu operations, the theme list and the menu owners.
#include <vector>

#include "browser/methods/command_state.h"
#include "browser/project/project_browser.h"
#include "core/value.h"
#include "objects/panel_object.h"
#include "project/root_client.h"
#include "project/stretch_mode.h"
#include "script/script_engine.h"
#include "util/global.h"

void CNPProjectBrowser::OnZoomIn() { SetMouseMode(GetMouseMode() == 1 ? 0 : 1); }

void CNPProjectBrowser::OnShowComment() {
    SetCommentDisplay(GetCommentDisplay() ? 0 : 1);
    if (CNPRootClient* root = GetRoot()) {
        SetCommentChildLevel(root->GetSettings().showCommentChildLevel);
        SetCommentProperty(root->GetSettings().showCommentProperty);
    }
}

bool CNPProjectBrowser::Logout() { return m_loginServer ? m_loginServer->Logout() : false; }

void CNPProjectBrowser::OnOpenDebugDialog() {
    if (m_script) m_script->OpenDebugger();
}

void CNPProjectBrowser::OnOnlineDebug() {
    if (m_script) m_script->Enable(!m_script->IsEnabled());
}

bool CNPProjectBrowser::GetCommandState(int32_t commandId, int32_t& enabled, int32_t& checked) {
    return browser::GetCommandState(*this, commandId, enabled, checked, false);
}

void CNPProjectBrowser::OnThemeCommand(uint32_t commandId) {
    if (commandId < project::kFirstThemeCommand) return;
    std::vector<platform::String> names;
    CQGlobal::Instance().GetThemeNames(names);
    const uint32_t index = commandId - project::kFirstThemeCommand;
    CNPRootClient* root = GetRoot();
    if (!root || index >= names.size()) return;
    const CNValue value(names[index].view());
    root->SetProperty(u"VisualTheme", value);
}

void CNPProjectBrowser::OnUpdateThemeMenuCommand(uint32_t, project::CommandUpdate& update) { update.enabled = true; }

void CNPProjectBrowser::SetPopupMenuTarget(bool set, CNPObject* object) {
    m_popupMenuOwner.SetCurrentObject(set ? 1 : 0, object);
}

void CNPProjectBrowser::SetMainMenuTarget(bool set, CNPObject* object) {
    const bool wasOwner = m_mainMenuOwner.GetCurrentObject() == object;
    m_mainMenuOwner.SetCurrentObject(set ? 1 : 0, object);
    if (set || !wasOwner || !object) return;
    CNPRootClient* root = GetRoot();
    if (root && root->GetSettings().showMenu && m_mainWindow)
        ReloadMainMenu();
    else
        RemoveMainMenu();
}

void CNPProjectBrowser::OnPopupMenuCommand(uint32_t commandId) {
    if (CNPObject* owner = m_popupMenuOwner.GetCurrentObject()) owner->OnMenuCommand(static_cast<int32_t>(commandId));
}

void CNPProjectBrowser::OnUpdatePopupMenuCommand(uint32_t commandId, project::CommandUpdate& update) {
    if (CNPObject* owner = m_popupMenuOwner.GetCurrentObject())
        owner->OnUpdateMenuCommand(static_cast<int32_t>(commandId), update.enabled, update.checked);
}

void CNPProjectBrowser::OnScriptMenuCommand(uint32_t commandId) {
    if (CNPObject* owner = m_mainMenuOwner.GetCurrentObject()) owner->OnMenuCommand(static_cast<int32_t>(commandId));
}

void CNPProjectBrowser::OnUpdateScriptMenuCommand(uint32_t commandId, project::CommandUpdate& update) {
    if (CNPObject* owner = m_mainMenuOwner.GetCurrentObject())
        owner->OnUpdateMenuCommand(static_cast<int32_t>(commandId), update.enabled, update.checked);
}

// The zoom and stretch commands act only while a view is active; without one they do nothing
// rather than reach through a null view.
void CNPProjectBrowser::SetActiveViewZoom(double zoom) {
    if (CNPView* view = GetActiveView()) view->SetZoomRatio(zoom);
}

void CNPProjectBrowser::SetActiveViewStretch(int32_t stretch) {
    CNPView* view = GetActiveView();
    if (!view) return;
    view->SetStretchMode(stretch);
    SetDefaultStretchText(StretchModeToText(view->GetStretchMode()));
}

void CNPProjectBrowser::SetScriptEngine(script::ScriptEngine* engine) { m_script = engine; }

CNScript* CNPProjectBrowser::GetScript() { return m_script; }
