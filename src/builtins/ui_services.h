// The user-interface services the built-ins need: a modal message box, the clipboard's text and
// the folder browser, behind one interface so tests can record them. The program's default goes
// to the core's message-box sink, the platform clipboard and the platform folder picker. Not a
// widget library.
#pragma once

#include "platform/string.h"

namespace builtins {

class UiServices {
public:
    virtual ~UiServices() = default;
    // Shows a modal box with one OK button and returns once it is closed.
    virtual void ShowMessageBox(const platform::String& text, const platform::String& caption) = 0;
    // Puts Unicode text on the clipboard; false when it cannot be placed.
    virtual bool SetClipboardText(const platform::String& text) = 0;
    // The clipboard's Unicode text; false (text unchanged) when there is none or no clipboard.
    virtual bool GetClipboardText(platform::String& text) = 0;
    // Lets the user pick a folder, starting at initialFolder; false (folder unchanged) when the
    // user cancels or there is no user interface.
    virtual bool BrowseFolder(const platform::String& title, const platform::String& initialFolder,
                              platform::String& folder) = 0;
};

// The services in use: the one set, else the default (the core's message-box sink, the platform
// clipboard and the platform folder picker). Never null.
UiServices& GetUiServices();
// Sets the services (null: back to the default) and returns the previous ones (null for the
// default). The caller keeps them alive while they are set.
UiServices* SetUiServices(UiServices* services);

}  // namespace builtins
