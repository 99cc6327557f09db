// CNPProjectBrowser: closing the running project (worker, views, binds, engine, stub, root tree
// and suite, in that order, then an empty "MainView"), the named views and the hidden forms.
// Not here: opening (project_browser_open.cpp), the shutdown request (project_browser.cpp).
#include "browser/debugger/debugger_opener.h"
#include "browser/project/project_browser.h"
#include "browser/root/root_client_browser.h"
#include "browser/root/root_methods_window.h"
#include "net/login_server.h"
#include "objects/bind_tag_server.h"
#include "project/form.h"
#include "project/root_client.h"
#include "project/stretch_mode.h"
#include "script/script_engine.h"

void CNPProjectBrowser::CloseProject() {
    if (!m_running.load()) return;
    // The worker reads the tree: it ends before anything it reads goes.
    CQThreadStandard::Stop(true);
    SetRunning(false);
    SetProjectInitialized(false);
    CNPRootClient* root = GetRoot();
    if (root) {
        root->BeforeTerminate(true);
        root->Terminate(true);
    }
    m_dialogs.CloseAllDialogs(false);
    browser::UnregisterRootHotKeys();
    while (!m_views.empty()) {
        const platform::String name = m_views.begin()->first;
        if (!CloseDialogView(name, true)) m_views.erase(name);
    }
    m_views.clear();
    DisconnectTagsAndReleaseBinds();

    if (m_frameset) {
        m_frameset->SetFormOfAllViews(nullptr);
        m_frameset->ReleaseAllChildViews();
    }
    if (m_detachedMainView) {
        m_detachedMainView->SetCurrentForm(nullptr);
        m_detachedMainView->ReleaseChildViews();
    }
    m_hiddenViewBrowser.SetCurrentForm(nullptr);
    m_hiddenViewBrowser.ReleaseChildViews();

    DeleteEngineAndStub();
    if (root) DestroyRootTree(root);
    m_projectXml.ReleaseDom();
    DeleteSuite();

    if (m_frameset) m_frameset->ResetAllViews();
    if (m_detachedMainView) m_detachedMainView->ResetState();
    m_hiddenViewBrowser.ResetState();
    m_hiddenViews.DeleteAll();
    ForgetView(GetActiveView());
    // The next project's suite starts suspended and its stub logged out: its first login must
    // be seen as a change.
    m_tagServersLogged = false;
    m_objectsLogged = false;
    RebuildMainFrameset();
}

bool CNPProjectBrowser::EndDebuggerStop() { return m_debuggerOpener && m_debuggerOpener->EndStop(); }

bool CNPProjectBrowser::DeferWhileScriptRuns(std::function<void()> again) {
    script::ScriptEngine* engine = m_script;
    if (!engine || !engine->IsRunning()) return false;
    engine->StopRunning(std::move(again));
    return true;
}

void CNPProjectBrowser::DeleteEngineAndStub() {
    m_binds.SetScript(nullptr);
    m_debuggerOpener.reset();
    if (m_script) {
        script::ScriptEngine* engine = m_script;
        SetScriptEngine(nullptr);
        engine->Terminate();
    }
    if (CNPLoginServer* server = m_loginServer) {
        SetLoginServer(nullptr);
        m_fileReferences.SetLoginServer(nullptr);
        server->Logout();
        server->Delete();
    }
}

void CNPProjectBrowser::DeleteSuite() {
    m_binds.SetTagServer(nullptr);
    if (objects::TagServerInterface* suite = m_tagServer) {
        SetTagServerSuite(nullptr);
        suite->Delete();
    }
}

void CNPProjectBrowser::DestroyRootTree(CNPRootClient* root) {
    m_binds.SetRoot(nullptr);
    root->RemoveAllChildren();
    SetRoot(nullptr);
    if (CNPRootClientBrowser* pristine = m_pristineRoot) {
        m_pristineRoot = nullptr;
        pristine->RemoveAllChildren();
        pristine->Release();
    }
}

void CNPProjectBrowser::RebuildMainFrameset() {
    if (!m_frameset) {
        // Without a main window the main view is replaced by a fresh one.
        m_mainView = nullptr;
        m_detachedMainView.reset();
        AdoptMainView();
        return;
    }
    m_mainView = nullptr;
    m_frameset->DestroyFrames();
    m_frameset->InitDefaults();
    if (m_frameset->CreateFromDefinition(u"MainView", 0, platform::String())) {
        AdoptMainView();
        ResizeFrameset();
    }
}

bool CNPProjectBrowser::CloseDialogView(const platform::String& name, bool closeWindow) {
    if (m_dialogs.CloseDialog(name, closeWindow)) return true;
    const auto it = m_views.find(name);
    if (it == m_views.end()) return false;
    CNPViewBrowser* view = it->second;
    ForgetView(view);
    m_views.erase(it);
    if (view) {
        CloseViewForm(view);
        view->ReleaseChildViews();
    }
    return true;
}

void CNPProjectBrowser::CloseViews() {
    for (auto& [name, view] : m_views) {
        if (view) view->RequestClose();
    }
}

bool CNPProjectBrowser::OpenHiddenForm(const platform::String& name) {
    auto* view = new CNPHiddenViewBrowser();
    view->SetProject(this);
    view->Attach(nullptr, nullptr, nullptr);
    if (!OpenFormInView(view, name.view(), name.view(), project::StretchMode::kDefault, nullptr, true, true, nullptr)) {
        view->Delete();
        return false;
    }
    m_hiddenViews.Add(view);
    return true;
}
