// The root's file, program, configuration and map methods: one dispatcher over their names.
// Programs are started with an argument vector, never through a shell; files the project opens
// go through the project browser's path resolution. Not here: the map-value text helpers of
// other objects (method_params.cpp), the configuration store itself (config_store.h).
#include "browser/root/root_methods_files.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "browser/methods/method_args.h"
#include "browser/methods/project_commands.h"
#include "browser/methods/running_project.h"
#include "browser/root/root_client_browser.h"
#include "platform/path_mapper.h"
#include "platform/process.h"
#include "platform/string_format.h"
#include "project/config_store.h"
#include "project/project.h"
#include "project/project_xml.h"
#include "util/global.h"

using platform::String;
using Escape = CNValue::LiteralEscape;

namespace browser {

namespace {

enum class FileMethod {
    OpenFile,
    AddResourceFile,
    OpenBrowser,
    CloseBrowser,
    OpenApplicationFile,
    PrintApplicationFile,
    LoadTextFile,
    SaveTextFile,
    SaveCsvFile,
    LoadCsvFile,
    GetConfig,
    SetConfig,
    SaveConfig,
    ClearConfig,
    LoadConfig,
    Map,
    MapKeys,
    MapGet,
    MapSet,
    MapDel,
    MapStr,
    MapStrTo,
    MapMerge,
};

const std::unordered_map<std::u16string_view, FileMethod>& FileMethodNames() {
    static const std::unordered_map<std::u16string_view, FileMethod> names = {
        {u"OpenFile", FileMethod::OpenFile},
        {u"AddResourceFile", FileMethod::AddResourceFile},
        {u"OpenBrowser", FileMethod::OpenBrowser},
        {u"CloseBrowser", FileMethod::CloseBrowser},
        {u"OpenApplicationFile", FileMethod::OpenApplicationFile},
        {u"PrintApplicationFile", FileMethod::PrintApplicationFile},
        {u"LoadTextFile", FileMethod::LoadTextFile},
        {u"SaveTextFile", FileMethod::SaveTextFile},
        {u"SaveCsvFile", FileMethod::SaveCsvFile},
        {u"LoadCsvFile", FileMethod::LoadCsvFile},
        {u"GetConfig", FileMethod::GetConfig},
        {u"SetConfig", FileMethod::SetConfig},
        {u"SaveConfig", FileMethod::SaveConfig},
        {u"ClearConfig", FileMethod::ClearConfig},
        {u"LoadConfig", FileMethod::LoadConfig},
        {u"MAP", FileMethod::Map},
        {u"MAPKEYS", FileMethod::MapKeys},
        {u"MAPGET", FileMethod::MapGet},
        {u"MAPSET", FileMethod::MapSet},
        {u"MAPDEL", FileMethod::MapDel},
        {u"MAPSTR", FileMethod::MapStr},
        {u"MAPSTRTO", FileMethod::MapStrTo},
        {u"MAPMERGE", FileMethod::MapMerge},
    };
    return names;
}

constexpr std::u16string_view kMapString = u"&mapstr;";
// The program that OpenBrowser starts, from the running program's folder.
constexpr std::u16string_view kBrowserProgramName = u"trellane-browser";

// The key of a map element: the text before its first ':'; false for an element without one.
bool SplitMapElement(const String& element, String& key, String& stored) {
    const int colon = element.Find(u':');
    if (colon < 0) return false;
    key = element.Left(colon);
    stored = element.Mid(colon + 1);
    return true;
}

// What a map keeps for a whole value: a "&mapstr;" text as it stands, else the encoded literal
// (marked when the value is a map itself).
String StoredFormOfValue(const CNValue* value) {
    if (!value) return CNPProject::EncodeMapText(CNValue().ToLiteral(Escape::Escaped).view(), false);
    if (value->GetElementCount() == 1 && value->IsStringAt(0)) {
        String text = value->GetText(0);
        if (text.StartsWith(kMapString)) return text;
    }
    return CNPProject::EncodeMapText(value->ToLiteral(Escape::Escaped).view(), value->IsMapValue());
}

// The same for one element of a key/value list (never marked as a map).
String StoredFormOfElement(const CNValue& list, uint32_t i) {
    if (list.IsStringAt(i)) {
        String text = list.GetText(i);
        if (text.StartsWith(kMapString)) return text;
    }
    const CNValue::ELEMENT* element = list.GetElement(i);
    return CNPProject::EncodeMapText(element ? element->ToLiteral(Escape::Escaped).view() : std::u16string_view(),
                                     false);
}

// Reads a stored text back into the result (a "&mapstr;" text stays a text).
void DecodeStored(const String& stored, CNValue& result) {
    if (stored.StartsWith(kMapString)) {
        result.SetString(stored.view());
        return;
    }
    bool isMap = false;
    const String literal = CNPProject::DecodeMapText(stored.view(), isMap);
    result.ParseLiteral(literal.view(), Escape::Escaped);
    if (isMap) result.SetMapValue(true);
}

void SetTexts(CNValue& value, const std::vector<String>& texts) {
    value.SetArraySize(static_cast<uint32_t>(texts.size()));
    for (uint32_t i = 0; i < texts.size(); ++i) value.SetStringAt(texts[i].view(), i);
}

void Map(ArgumentList& args, CNValue& result) {
    std::vector<String> elements;
    if (args.size() == 1) {
        const CNValue* list = PopArgUnchecked(args);
        const uint32_t count = list ? list->GetElementCount() : 0;
        if (count < 2) {
            result.Clear();
            return;
        }
        for (uint32_t i = 0; i + 1 < count; i += 2)
            elements.push_back(list->GetText(i) + u":" + StoredFormOfElement(*list, i + 1));
    } else {
        const size_t pairs = args.size() / 2;
        if (pairs == 0) {
            result.Clear();
            return;
        }
        for (size_t i = 0; i < pairs; ++i) {
            const String key = PopArgAsText(args);
            const CNValue* value = PopArgUnchecked(args);
            elements.push_back(key + u":" + StoredFormOfValue(value));
        }
    }
    SetTexts(result, elements);
    result.SetMapValue(true);
}

void MapKeys(const CNValue* map, CNValue& result) {
    const uint32_t count = map ? map->GetElementCount() : 0;
    result.SetArraySize(count);
    for (uint32_t i = 0; i < count; ++i) {
        String key, stored;
        if (SplitMapElement(map->GetTextOrEmpty(i), key, stored)) result.SetStringAt(key.view(), i);
    }
}

void MapGet(const CNValue* map, const String& key, CNValue& result) {
    result.Clear();
    const uint32_t count = map ? map->GetElementCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        String elementKey, stored;
        if (!SplitMapElement(map->GetTextOrEmpty(i), elementKey, stored) || elementKey != key) continue;
        DecodeStored(stored, result);
        return;
    }
}

void MapSet(CNValue* map, const String& key, const CNValue* value, CNValue& result) {
    result.SetBool(1);
    if (!map) return;
    const String element = key + u":" + StoredFormOfValue(value);
    const uint32_t count = map->GetElementCount();
    for (uint32_t i = 0; i < count; ++i) {
        String elementKey, stored;
        if (SplitMapElement(map->GetTextOrEmpty(i), elementKey, stored) && elementKey == key) {
            map->SetStringAt(element.view(), i);
            map->SetMapValue(true);
            map->WriteBack();
            return;
        }
    }
    const CNValue old(*map);
    map->SetArraySize(count + 1);
    for (uint32_t i = 0; i < count; ++i) map->SetElementAt(old.GetElement(i), i);
    map->SetStringAt(element.view(), count);
    map->SetMapValue(true);
    map->WriteBack();
}

void MapDel(CNValue* map, const String& key, CNValue& result) {
    const uint32_t count = map ? map->GetElementCount() : 0;
    if (count == 0) {
        result.SetBool(0);
        return;
    }
    std::vector<String> kept;
    bool found = false;
    for (uint32_t i = 0; i < count; ++i) {
        String text = map->GetTextOrEmpty(i), elementKey, stored;
        if (!SplitMapElement(text, elementKey, stored)) continue;
        if (elementKey == key) {
            found = true;
            continue;
        }
        kept.push_back(std::move(text));
    }
    if (!found) {
        result.SetBool(0);
        return;
    }
    // Exactly the kept elements: never more slots written than made, no empty slots left over.
    const bool wasMap = map->IsMapValue();
    SetTexts(*map, kept);
    map->SetMapValue(wasMap);
    map->WriteBack();
    result.SetBool(1);
}

void MapStr(const CNValue* value, CNValue& result) {
    const CNValue empty{};
    const CNValue& source = value ? *value : empty;
    result.SetString(
        (String(kMapString) + CNPProject::EncodeMapText(source.ToLiteral(Escape::Escaped).view(), source.IsMapValue()))
            .view());
}

void MapStrTo(const CNValue* value, CNValue& result) {
    if (!value || value->GetElementCount() != 1 || !value->IsStringAt(0)) {
        result.Clear();
        return;
    }
    const String text = value->GetText(0);
    if (!text.StartsWith(kMapString)) {
        result.Clear();
        return;
    }
    bool isMap = false;
    const String literal = CNPProject::DecodeMapText(text.view().substr(kMapString.size()), isMap);
    result.ParseLiteral(literal.view(), Escape::Escaped);
    if (isMap) result.SetMapValue(true);
}

// The show code of a show text has no counterpart for the desktop's opener; only the outcome
// of the start is reported. 2 names a missing file, 31 a file nothing could open.
uint32_t OpenNow(const String& file, const String& parameters) {
    const bool isAddress = file.Find(u"://") > 0;
    if (!isAddress && !CQGlobal::FileExists(file)) return 2;
    String target = file;
    if (!isAddress) {
        const platform::MappedPath mapped = platform::GetPathMapper().ResolveForReading(file);
        if (mapped.IsOk()) target = String::FromUtf8(mapped.path);
    }
    if (parameters.IsEmpty()) return platform::OpenWithDesktop(target) ? 42 : 31;
    std::vector<String> arguments{target};
    const std::vector<String> split = platform::SplitCommandLine(u"x " + std::u16string(parameters.view()));
    arguments.insert(arguments.end(), split.begin() + 1, split.end());
    platform::Process process;
    if (!process.Start(arguments)) return 31;
    process.Detach();
    return 42;
}

void OpenApplicationFile(CNPRootClientBrowser& root, RunningProject* browser, ArgumentList& args, CNValue& result) {
    const String file = PopArgAsText(args);
    const int32_t limit = PopArgAsIntOr(args, 10);
    const String parameters = PopArgAsTextOrEmpty(args);
    const String show = PopArgAsTextOrEmpty(args);
    if (!browser) {
        result.SetBool(0);
        return;
    }
    const String resolved = browser->ResolvePath(file.view());
    if (limit != 0) {
        if (!browser->QueueShellCommand(resolved, parameters, String(u"open"), show, limit)) {
            root.SetLastErrorText(platform::Format(u"Error:%s", String(u"OpenApplicationFile")));
            result.SetBool(0);
        }
        return;
    }
    if (file.IsEmpty()) return;
    const uint32_t code = OpenNow(resolved, parameters);
    if (code <= 32) {
        root.SetLastErrorText(platform::Format(u"Error:%s:%u", String(u"OpenApplicationFile"), code));
        result.SetBool(0);
    }
}

// The project browser's configuration store; null without one.
CONFIGS* Configs(RunningProject* browser) { return browser ? &browser->GetConfigs() : nullptr; }

const String& ConfigFile(CNPRootClientBrowser& root) { return root.GetSettings().configFile; }

// The path resolved against the project's location; the path itself without a project browser.
String ResolveRootPath(CNPRootClientBrowser& root, std::u16string_view path) {
    RunningProject* browser = root.GetProjectBrowser();
    return browser ? browser->ResolvePath(path) : String(path);
}

// The login guard of the file methods, then their path argument resolved; false (result false)
// when the login is refused.
bool GuardedPath(CNPRootClientBrowser& root, std::u16string_view name, ArgumentList& args, CNValue& result,
                 String& path) {
    if (!root.RequireServerLogin(name)) {
        result.SetBool(0);
        return false;
    }
    path = ResolveRootPath(root, PopArgAsText(args).view());
    return true;
}

}  // namespace

RootAnswer CallRootFileMethod(CNPRootClientBrowser& root, std::u16string_view name, CNValue::ArgumentList& args,
                              CNValue& result) {
    const auto& names = FileMethodNames();
    const auto found = names.find(name);
    if (found == names.end()) return RootAnswer::NotMine;
    RunningProject* browser = root.GetProjectBrowser();
    const size_t argc = args.size();

    switch (found->second) {
        case FileMethod::OpenFile: {
            if (argc != 1) return RootAnswer::Declined;
            const String path = PopArgAsText(args);
            // A post that cannot be made would otherwise look like a started opening.
            if (path.IsEmpty() || !browser ||
                !browser->PostProjectCommand(projectcode::kReopen, ProjectCommandArgument(path)))
                result.SetBool(0);
            return RootAnswer::Handled;
        }
        case FileMethod::AddResourceFile: {
            if (argc != 1) return RootAnswer::Declined;
            const String path = PopArgAsText(args);
            if (path.IsEmpty() || !browser) {
                result.SetBool(0);
                return RootAnswer::Handled;
            }
            const String local = browser->ResolveFileReference(path.view(), 0);
            if (local.IsEmpty()) {
                result.SetBool(0);
                return RootAnswer::Handled;
            }
            auto document = std::make_unique<CNPXml>();
            if (!document->LoadProjectXml(local)) {
                result.SetBool(0);
                return RootAnswer::Handled;
            }
            root.GetResourceDocuments().push_back(std::move(document));
            return RootAnswer::Handled;
        }
        case FileMethod::OpenBrowser: {
            if (argc != 1) return RootAnswer::Declined;
            const String argument = PopArgAsText(args);
            // The argument is one argument of the new process, whatever quotes it holds.
            const CQGlobal& global = CQGlobal::Instance();
            if (!global.m_programFolder.IsEmpty()) {
                platform::Process process;
                if (process.Start({global.m_programFolder + u"/" + String(kBrowserProgramName), argument}))
                    process.Detach();
            }
            return RootAnswer::Handled;
        }
        case FileMethod::CloseBrowser:
            if (!browser || !browser->PostProjectCommand(projectcode::kShutdown, ProjectCommandArgument()))
                result.SetBool(0);
            return RootAnswer::Handled;
        case FileMethod::OpenApplicationFile:
            if (argc < 1) return RootAnswer::Declined;
            OpenApplicationFile(root, browser, args, result);
            return RootAnswer::Handled;
        case FileMethod::PrintApplicationFile: {
            if (argc < 1) return RootAnswer::Declined;
            const String file = PopArgAsText(args);
            const int32_t limit = PopArgAsIntOr(args, 100);
            if (!browser || !browser->QueueShellCommand(browser->ResolvePath(file.view()), String(), String(u"print"),
                                                        String(), limit))
                result.SetBool(0);
            return RootAnswer::Handled;
        }
        case FileMethod::LoadTextFile: {
            if (argc < 2) return RootAnswer::Declined;
            String path;
            if (!GuardedPath(root, name, args, result, path)) return RootAnswer::Handled;
            CNValue* output = PopArgUnchecked(args);
            const bool split = PopArgAsBool(args, false);
            if (!output || !output->LoadTextFile(path, split)) {
                result.SetBool(0);
                return RootAnswer::Handled;
            }
            output->WriteBack();
            return RootAnswer::Handled;
        }
        case FileMethod::SaveTextFile: {
            if (argc != 2) return RootAnswer::Declined;
            String path;
            if (!GuardedPath(root, name, args, result, path)) return RootAnswer::Handled;
            const CNValue* value = PopArgUnchecked(args);
            if (!value || !value->SaveTextFile(path)) result.SetBool(0);
            return RootAnswer::Handled;
        }
        case FileMethod::SaveCsvFile: {
            if (argc < 2) return RootAnswer::Declined;
            String path;
            if (!GuardedPath(root, name, args, result, path)) return RootAnswer::Handled;
            const CNValue* value = PopArgUnchecked(args);
            const bool header = PopArgAsBool(args, false);
            const CNValue* headerValue = PopArg(args);
            const bool quoteAll = PopArgAsBool(args, true);
            const bool overwrite = PopArgAsBool(args, true);
            const bool finalLineFeed = PopArgAsBool(args, true);
            char16_t separator = u',';
            if (!args.empty()) {
                const String text = PopArgAsTextOrEmpty(args);
                separator = text.IsEmpty() ? u'\0' : text.GetAt(0);
            }
            const String formatReference = PopArgAsTextOrEmpty(args);
            util::DateTimeFormatOps::DATETIMEFORMAT* format =
                root.GetDateTimeFormats()->GetDateTimeFormat(formatReference.view());
            if (!value ||
                !value->SaveCsvFile(path, header, headerValue, quoteAll, overwrite, finalLineFeed, separator, format))
                result.SetBool(0);
            return RootAnswer::Handled;
        }
        case FileMethod::LoadCsvFile: {
            if (argc < 2) return RootAnswer::Declined;
            String path;
            if (!GuardedPath(root, name, args, result, path)) return RootAnswer::Handled;
            CNValue* output = PopArgUnchecked(args);
            const bool header = PopArgAsBool(args, false);
            CNValue* headerValue = PopArg(args);
            const String startMarker = PopArgAsTextOrEmpty(args);
            const String endMarker = PopArgAsTextOrEmpty(args);
            if (!output || !output->LoadCsvFile(path, header, headerValue, startMarker.view(), endMarker.view())) {
                result.SetBool(0);
                return RootAnswer::Handled;
            }
            output->WriteBack();
            if (headerValue && header) headerValue->WriteBack();
            return RootAnswer::Handled;
        }
        case FileMethod::GetConfig: {
            if (argc < 2) return RootAnswer::Declined;
            const String section = PopArgAsText(args);
            const String key = PopArgAsText(args);
            const CNValue* fallback = PopArg(args);
            CONFIGS* configs = Configs(browser);
            const CNValue* stored = configs ? configs->GetValue(section.view(), key.view(), nullptr) : nullptr;
            if (!stored) stored = fallback;
            if (stored)
                result = *stored;
            else
                result.Clear();
            return RootAnswer::Handled;
        }
        case FileMethod::SetConfig: {
            if (argc < 3) return RootAnswer::Declined;
            const String section = PopArgAsText(args);
            const String key = PopArgAsText(args);
            const CNValue* value = PopArgUnchecked(args);
            const bool keepQuality = PopArgAsBool(args, true);
            CONFIGS* configs = Configs(browser);
            // The store gets the marked copy; the script's own value keeps its quality and flags.
            CNValue copy;
            if (value) copy = *value;
            if (!keepQuality) {
                copy.SetQuality(CNValue::kQualityBad);
                copy.SetMapValue(false);
                copy.SetKeywordFlag(false);
            }
            if (!configs || !configs->SetValue(section.view(), key.view(), copy, 1)) result.SetBool(0);
            return RootAnswer::Handled;
        }
        case FileMethod::SaveConfig: {
            CONFIGS* configs = Configs(browser);
            if (!configs || !configs->Save(ConfigFile(root))) result.SetBool(0);
            return RootAnswer::Handled;
        }
        case FileMethod::ClearConfig: {
            const String section = PopArgAsTextOrEmpty(args);
            const String key = PopArgAsTextOrEmpty(args);
            if (CONFIGS* configs = Configs(browser)) {
                if (section.IsEmpty())
                    configs->RemoveAll();
                else
                    configs->ClearValue(section.view(), key.view());
            }
            return RootAnswer::Handled;
        }
        case FileMethod::LoadConfig: {
            CONFIGS* configs = Configs(browser);
            if (!configs) {
                result.SetBool(0);
                return RootAnswer::Handled;
            }
            if (!configs->IsEmpty()) return RootAnswer::Handled;
            if (!configs->Load(ConfigFile(root))) result.SetBool(0);
            return RootAnswer::Handled;
        }
        case FileMethod::Map:
            Map(args, result);
            return RootAnswer::Handled;
        case FileMethod::MapKeys:
            if (argc < 1) return RootAnswer::Declined;
            MapKeys(PopArgUnchecked(args), result);
            return RootAnswer::Handled;
        case FileMethod::MapGet: {
            if (argc < 2) return RootAnswer::Declined;
            const CNValue* map = PopArgUnchecked(args);
            MapGet(map, PopArgAsText(args), result);
            return RootAnswer::Handled;
        }
        case FileMethod::MapSet: {
            if (argc < 3) return RootAnswer::Declined;
            CNValue* map = PopArgUnchecked(args);
            const String key = PopArgAsText(args);
            MapSet(map, key, PopArgUnchecked(args), result);
            return RootAnswer::Handled;
        }
        case FileMethod::MapDel: {
            if (argc < 2) return RootAnswer::Declined;
            CNValue* map = PopArgUnchecked(args);
            MapDel(map, PopArgAsText(args), result);
            return RootAnswer::Handled;
        }
        case FileMethod::MapStr:
            if (argc < 1) return RootAnswer::Declined;
            MapStr(PopArgUnchecked(args), result);
            return RootAnswer::Handled;
        case FileMethod::MapStrTo:
            if (argc < 1) return RootAnswer::Declined;
            MapStrTo(PopArgUnchecked(args), result);
            return RootAnswer::Handled;
        case FileMethod::MapMerge:
            if (argc < 1) return RootAnswer::Declined;
            result.MapMerge(args);
            return RootAnswer::Handled;
    }
    return RootAnswer::Declined;
}

}  // namespace browser
