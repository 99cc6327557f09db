// The default user-interface services: message boxes through the core's sink, the clipboard
// through the platform's current clipboard, and the platform's folder picker (which answers
// false without a GUI session). Not here: the Qt side (src/platform/).
#include "builtins/ui_services.h"

#include <atomic>

#include "core/message_box_sink.h"
#include "platform/clipboard.h"
#include "platform/desktop_dialogs.h"

namespace builtins {
namespace {

class DefaultUiServices final : public UiServices {
public:
    void ShowMessageBox(const platform::String& text, const platform::String& caption) override {
        core::ShowMessageBox(text, caption, core::MessageIcon::None);
    }
    bool SetClipboardText(const platform::String& text) override {
        platform::Clipboard* clipboard = platform::GetClipboard();
        return clipboard && clipboard->SetText(platform::kClipboardUnicodeText, text);
    }
    bool GetClipboardText(platform::String& text) override {
        platform::Clipboard* clipboard = platform::GetClipboard();
        return clipboard && clipboard->GetText(platform::kClipboardUnicodeText, text);
    }
    bool BrowseFolder(const platform::String& title, const platform::String& initialFolder,
                      platform::String& folder) override {
        return platform::PickFolder(title, initialFolder, folder);
    }
};

std::atomic<UiServices*> g_services{nullptr};

}  // namespace

UiServices& GetUiServices() {
    static DefaultUiServices fallback;
    UiServices* services = g_services.load();
    return services ? *services : fallback;
}

UiServices* SetUiServices(UiServices* services) { return g_services.exchange(services); }

}  // namespace builtins
