// browser::RunningProject: the running project as the root methods, the dialogs and the menu
// commands see it. To what the views see (ProjectBase) it adds the named and hidden views, the
// project window's codes, shell requests, the login road, the configuration store and the menu
// candidates, each a pure virtual operation that the project browser implements. Not here: the
// project browser itself (CNPProjectBrowser), whose header these callers do not include.
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/methods/project_commands.h"
#include "browser/views/project_base.h"
#include "core/value.h"
#include "platform/string.h"

class CNPForm;
class CNPHiddenViewBrowsers;
class CNPLoginServer;
class CNPRootClient;
class CNPViewBrowser;
class CONFIGS;

namespace browser {

class LoginUi;

class RunningProject : public ProjectBase {
public:
    // ---- Project state.

    virtual bool IsProjectRunning() const = 0;
    // The folder the project was opened from; empty before an opening.
    virtual const platform::String& GetBaseFolder() const = 0;
    virtual CONFIGS& GetConfigs() = 0;
    // The untranslated copy of a root with custom properties; null when none was made.
    virtual CNPRootClient* GetPristineRoot() const = 0;
    // Stores the root's ShowWaitCursor flag.
    virtual void SetWaitCursorFlag(bool on) = 0;
    // Result untouched when nothing is found.
    virtual void GetMenuCandidate(CNValue& result, const CNValue* filters, const CNValue* attributeNames) = 0;

    // ---- Views and dialogs.

    // A named view (a dialog's or a view control's); null for an unknown name.
    virtual CNPViewBrowser* FindNamedView(const platform::String& name) const = 0;
    virtual CNPHiddenViewBrowsers& GetHiddenViews() = 0;
    // Opens the form into a new hidden view; false (nothing kept) when the project has no such form.
    virtual bool OpenHiddenForm(const platform::String& name) = 0;
    // Marks the built-in dialog of that name for closing; false when it is not open.
    virtual bool CloseBuiltInDialog(std::u16string_view dialogName) = 0;

    // ---- The project window.

    // True while the project window exists.
    virtual bool HasProjectWindow() const = 0;
    // Queues the code on the project window; false (argument dropped) without a window.
    virtual bool PostProjectCommand(uint32_t code, ProjectCommandArgument argument) = 0;
    // The common dialog's report from its own thread, waiting until handled; false (result
    // dropped) without a project window.
    virtual bool DeliverCommonDialogResult(CommonDialogResult result) = 0;
    // Refuses (false) when maximum requests wait already; else queues the request to run the file.
    virtual bool QueueShellCommand(const platform::String& file, const platform::String& parameters,
                                   const platform::String& verb, const platform::String& showMode, int32_t maximum) = 0;

    // ---- Login.

    virtual CNPLoginServer* GetLoginServer() const = 0;
    // Where messages, questions and the login dialog go.
    virtual LoginUi& GetLoginUi() = 0;
    // Logs the stub in; false without root or stub, or when the stub refuses.
    virtual bool Login(bool keepLogin, bool failOver) = 0;
    // "RCLogin" in the main view; null when it could not be opened.
    virtual CNPForm* ShowLoginForm() = 0;
    // "RCLogin" as a dialog; false when no dialog could be opened.
    virtual bool OpenLoginFormDialog() = 0;
    // "RCMsg" as a dialog with the text; false when no dialog could be opened.
    virtual bool ShowLoginMessage(const platform::String& text, int32_t option) = 0;

    // The current folder that a common-dialog result restores.
    platform::String m_savedFolder;
};

}  // namespace browser
