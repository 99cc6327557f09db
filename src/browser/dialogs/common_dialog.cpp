// The script-started file, folder and font dialogs. The call only queues the dialog on a call
// target of the browser's own: widgets exist only on the UI thread, so the dialog runs there,
// later, in its own modal loop, and its answer goes the project window's result road. Not here:
// the form dialogs.
#include "browser/dialogs/common_dialog.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "browser/dialogs/folder_dialog.h"
#include "browser/methods/method_args.h"
#include "browser/methods/running_project.h"
#include "core/object.h"
#include "platform/common_dialog.h"
#include "platform/file_system.h"
#include "platform/font_record.h"
#include "platform/path_mapper.h"
#include "platform/ui_call_target.h"
#include "project/root_client.h"
#include "util/global.h"

namespace browser {

namespace {

using platform::String;

// A project's paths may be Windows paths; the dialogs take native ones.
String NativePath(const String& path) {
    if (path.IsEmpty()) return path;
    const platform::MappedPath mapped = platform::GetPathMapper().Map(path);
    return mapped.IsOk() ? String::FromUtf8(mapped.path) : path;
}

// The dialogs of one browser. UI thread only. A host outlives its browser while one of its
// dialogs still shows: closing the call target from inside its own running call is not safe.
struct Host {
    RunningProject* browser = nullptr;  // null once forgotten
    int32_t pending = 0;                // queued or showing
    int32_t running = 0;                // showing
    // Last, so it goes first: the calls it drops still count down the fields above.
    platform::UiCallTarget target;
};

std::vector<std::unique_ptr<Host>>& Hosts() {
    static std::vector<std::unique_ptr<Host>> hosts;
    return hosts;
}

// Ends the forgotten hosts that run nothing (their queued calls are dropped with them).
void SweepHosts() {
    std::vector<std::unique_ptr<Host>>& hosts = Hosts();
    hosts.erase(std::remove_if(hosts.begin(), hosts.end(),
                               [](const std::unique_ptr<Host>& host) { return !host->browser && host->running == 0; }),
                hosts.end());
}

Host* FindHost(const RunningProject& browser) {
    for (const std::unique_ptr<Host>& host : Hosts())
        if (host->browser == &browser) return host.get();
    return nullptr;
}

// One queued dialog. It holds the target so that its address cannot be taken by another object
// before the answer: the answer goes only to the same object at the same place.
struct Pending {
    Host* host = nullptr;
    CommonDialogRequest request;
    CNObject* target = nullptr;
    String targetPath;

    Pending(Host* owner, CommonDialogRequest req, CNObject* object, String path)
        : host(owner), request(std::move(req)), target(object), targetPath(std::move(path)) {
        target->AddRef();
        ++host->pending;
    }
    ~Pending() {
        --host->pending;
        target->Release();
    }
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
};

// The target as an object of the browser's running project tree; null for anything else.
CNObject* TreeTarget(RunningProject& browser, const CNValue* value, String& path) {
    if (!value || !value->IsObjectAt(0)) return nullptr;
    auto* target = dynamic_cast<CNObject*>(value->GetObject(0));
    CNObject* root = browser.GetRoot();
    if (!target || !root || target->GetTopParent() != root) return nullptr;
    path = target->GetChildIndexListFrom(false);
    return root->ResolveChildIndexList(path.view()) == target ? target : nullptr;
}

void RunPending(const std::shared_ptr<Pending>& pending) {
    Host* host = pending->host;
    if (!host->browser) return;
    ++host->running;
    CommonDialogResult result = RunCommonDialog(pending->request, host->browser->GetMainWindow());
    --host->running;
    RunningProject* browser = host->browser;
    if (!browser) return;  // the browser went while the dialog showed
    // Removed, moved, or the project closed meanwhile: its path may name another object now.
    CNObject* root = browser->GetRoot();
    if (!root || root->ResolveChildIndexList(pending->targetPath.view()) != pending->target) return;
    result.target = pending->targetPath;
    browser->DeliverCommonDialogResult(std::move(result));
}

platform::FontChoice ChoiceOf(const String& fontText) {
    platform::FontChoice choice;
    if (fontText.IsEmpty()) return choice;
    platform::FontRecord font;
    CQGlobal::ParseFontSpec(font, fontText);
    choice.faceName = font.faceName;
    if (font.height != 0) choice.pointSize = CQGlobal::PixelsToPoints(font.height < 0 ? -font.height : font.height);
    choice.bold = font.weight >= 600;
    choice.italic = font.italic != 0;
    choice.underline = font.underline != 0;
    choice.strikeOut = font.strikeOut != 0;
    return choice;
}

String FontTextOf(const platform::FontChoice& choice) {
    platform::FontRecord font;
    CQGlobal::ParseFontSpec(font, u"");  // the cleared font with its defaults
    font.faceName = choice.faceName.Left(platform::FontRecord::kMaxFaceNameLength);
    font.height = -CQGlobal::PointsToPixels(choice.pointSize);
    font.weight = choice.bold ? platform::FontRecord::kWeightBold : platform::FontRecord::kWeightNormal;
    font.italic = choice.italic ? 1 : 0;
    font.underline = choice.underline ? 1 : 0;
    font.strikeOut = choice.strikeOut ? 1 : 0;
    return CQGlobal::FormatFontSpec(font);
}

}  // namespace

CommonDialogRequest ReadCommonDialogRequest(CNValue::ArgumentList& arguments) {
    CommonDialogRequest request;
    const String kind = PopArgAsTextOrEmpty(arguments);
    if (kind.EqualsNoCase(u"file")) {
        request.kind = kCommonDialogFile;
        request.open = PopArgAsBool(arguments, true);
        request.defaultExtension = PopArgAsString(arguments, u"", true);
        request.fileName = PopArgAsString(arguments, u"", true);
        request.filter = PopArgAsString(arguments, kDefaultFileFilter, true);
        request.initialDirectory = PopArgAsString(arguments, u"", true);
    } else if (kind.EqualsNoCase(u"folder")) {
        request.kind = kCommonDialogFolder;
        request.title = PopArgAsString(arguments, u"", true);
        request.initialFolder = PopArgAsString(arguments, u"", true);
    } else if (kind.EqualsNoCase(u"font")) {
        request.kind = kCommonDialogFont;
        request.fontText = PopArgAsTextOrEmpty(arguments);
    }
    return request;
}

CommonDialogResult RunCommonDialog(const CommonDialogRequest& request, platform::Window* owner) {
    CommonDialogResult result;
    switch (request.kind) {
        case kCommonDialogFile: {
            result.eventName = String(u"WINFile");
            platform::FileDialogRequest file{request.open, request.defaultExtension, request.fileName, request.filter,
                                             NativePath(request.initialDirectory)};
            String path;
            if (platform::ShowFileDialog(owner, file, path)) {
                result.result = 1;
                result.resultText = path;
            }
            break;
        }
        case kCommonDialogFolder: {
            result.eventName = String(u"WINFolder");
            CNPFolderDialog folder;
            folder.SetTitle(request.title.IsEmpty() ? std::u16string_view(u"Select the folder:")
                                                    : request.title.view());
            const String initial = NativePath(request.initialFolder);
            String path;
            if (folder.Browse(0, &path, initial.IsEmpty() ? nullptr : initial.c_str()) == 2) {
                result.result = 1;
                result.resultText = path;
            }
            break;
        }
        case kCommonDialogFont: {
            result.eventName = String(u"WINFont");
            platform::FontChoice chosen;
            if (platform::ShowFontDialog(owner, ChoiceOf(request.fontText), chosen)) {
                result.result = 1;
                result.resultText = FontTextOf(chosen);
            }
            break;
        }
        default:
            return result;
    }
    result.kind = request.kind;
    return result;
}

void StartWindowsCommonDialog(RunningProject& browser, CNValue::ArgumentList& arguments, CNValue&) {
    if (arguments.size() < 2 || !browser.IsProjectRunning() || !browser.HasProjectWindow()) return;
    String path;
    CNObject* target = TreeTarget(browser, PopArgUnchecked(arguments), path);
    if (!target) return;
    // The answer's handler on the project window restores it.
    if (const std::string folder = platform::GetCurrentFolder(); !folder.empty()) {
        browser.m_savedFolder = String::FromUtf8(folder);
    }
    CommonDialogRequest request = ReadCommonDialogRequest(arguments);
    if (request.kind == 0) return;

    SweepHosts();
    Host* host = FindHost(browser);
    if (!host) {
        auto made = std::make_unique<Host>();
        made->browser = &browser;
        if (!made->target.Open()) return;  // not the UI thread
        host = made.get();
        Hosts().push_back(std::move(made));
    }
    auto pending = std::make_shared<Pending>(host, std::move(request), target, std::move(path));
    host->target.Post([pending] { RunPending(pending); });
}

int32_t GetPendingWindowsCommonDialogs(const RunningProject& browser) {
    const Host* host = FindHost(browser);
    return host ? host->pending : 0;
}

void ForgetWindowsCommonDialogs(RunningProject& browser) {
    if (Host* host = FindHost(browser)) host->browser = nullptr;
    SweepHosts();
}

}  // namespace browser
