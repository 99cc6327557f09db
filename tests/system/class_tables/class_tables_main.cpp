// Prints every registered object class with the script methods it lists and, for each property
// of its class table that a project file can set from a plain attribute, a value to write and
// what reading it back gives here, for the conformance tests that run each class in the program.
// One line per item, fields separated by tabs:
//   class <id> <class name of the objects it makes>
//   method <name> <fewest arguments> <most arguments, 255 for any> <freely|connecting|blocking>
//   property <name> <attribute text> <text the property reads back> <type code>
//   custom <type name> <attribute text> <text it reads back>
// The custom lines give each kind a custom property definition may name (tags aside, which need
// a server), as a Label defining one property of that kind reads it back.
#include <cstdio>
#include <string>
#include <vector>

#include "app/program_startup_steps.h"
#include "browser/root/root_client_browser.h"
#include "core/class_registry.h"
#include "core/object.h"
#include "core/object_class_registrations.h"
#include "objects/panel_object.h"
#include "objects/property_types.h"
#include "platform/window.h"

namespace {

const char* RunName(core::ScriptMethodRun run) {
    switch (run) {
        case core::ScriptMethodRun::Freely:
            return "freely";
        case core::ScriptMethodRun::Connecting:
            return "connecting";
        case core::ScriptMethodRun::Blocking:
        case core::ScriptMethodRun::Refused:
            return "blocking";
    }
    return "blocking";
}

// Texts a plain attribute of the type may hold, tried in order until one reads back unlike the
// class default; empty for types that need lists or records of their own. Paths use forward
// slashes and name nothing that exists: the property holds the text, the file is not opened.
std::vector<std::u16string> Candidates(const CNObject::PROPERTYINFO& row) {
    using namespace objects::PropType;
    switch (row.type) {
        case kBool:
            return {u"T", u"F"};
        case kInteger:
            return {u"7", u"3"};
        case kNumber:
            return {u"7.5", u"2.25"};
        case kString:
        case kMultiLineString:
            return {u"conformance text"};
        case kColor:
            return {u"#102030", u"#405060"};
        case kFont:
            return {u"DejaVu Sans,-15,0,700,0,0,0,0,0", u"DejaVu Serif,-12,0,400,1,0,0,0,0"};
        case kFilePath:
            return {u"conformance/image.png", u"conformance/other.png"};
        case kFolderPath:
            return {u"conformance/folder", u"conformance/other"};
        case kTagIn:
        case kTagOut:
        case kTagInOut:
            return {u"$D11", u"$D12"};
        case kVisualTheme:
            return {u"WHITE", u"GRAY_3D"};
        case kNumberFormat:
            return {u"@NUMBER.1", u"@NUMBER.2"};
        case kDateTimeFormat:
            return {u"%Y/%m/%d", u"%H:%M"};
        case kBorderStyle:
            return {u"FLAT", u"3D_SUNK1"};
        case kLocale:
            return {u"en-US", u"en-GB"};
        case kColorPalette:
            return {u"#102030,#405060", u"#405060"};
        case kAttachedFiles:
            return {u"conformance/attached.txt", u"conformance/other.txt"};
        case kTimeZone:
            return {u"Tokyo Standard Time", u"UTC"};
        case kBlinkColor:
            return {u"#102030,#405060", u"#405060"};
        case kMenuConf:
            return {u"conformance menu", u"other menu"};
        case kFilePaths:
            return {u"conformance/a.txt,conformance/b.txt", u"conformance/c.txt"};
        case kVisualThemeConf:
            // One theme of no settings of its own, beside the built-in ones.
            return {u"[CONFORMANCE]", u"[CONFORMANCE2]"};
        case kEnum: {
            // The choices are a comma list; the last one differs from the usual default.
            std::vector<std::u16string> items;
            std::u16string item;
            for (const char16_t* c = row.choices; c && *c; ++c) {
                if (*c == u',') {
                    items.push_back(item);
                    item.clear();
                } else {
                    item += *c;
                }
            }
            if (!item.empty()) items.push_back(item);
            return {items.rbegin(), items.rend()};
        }
        default:
            return {};
    }
}

// Names whose change would move the test object out of the test's reach.
bool Skipped(const CNObject::PROPERTYINFO& row) {
    using namespace objects::PropAttr;
    if (row.attributes & (kInternal | kHidden | kPassword | kCustom)) return true;
    const std::u16string_view name = row.name ? row.name : u"";
    return name.empty() || name == u"Name" || name == u"Visible" || name == u"Enabled";
}

bool SafeText(const std::string& text) { return text.find_first_of("\"\\\t\n<>&") == std::string::npos; }

void PrintClass(const platform::String& classId) {
    CNObject* object = CPanelControls::CreateObjectByClassId(classId);
    if (!object) return;
    std::printf("class\t%s\t%s\n", classId.ToUtf8().c_str(), object->GetClassName().ToUtf8().c_str());
    core::ScriptMethodList methods;
    // The program's root is the browser's own root class, which answers the root's methods.
    if (classId == platform::String(u"Client")) {
        CNPRootClientBrowser* root = new CNPRootClientBrowser();
        root->ListScriptMethods(methods);
        root->Release();
    } else {
        object->ListScriptMethods(methods);
    }
    for (const core::ScriptMethodInfo& m : methods)
        std::printf("method\t%s\t%d\t%d\t%s\n", platform::String(m.name).ToUtf8().c_str(), m.minArguments,
                    m.maxArguments, RunName(m.run));
    // Each property's text: the first candidate that, set alone, reads back unlike the default.
    struct Chosen {
        const char16_t* name;
        std::u16string text;
        uint32_t type;
    };
    std::vector<Chosen> chosen;
    const int32_t count = object->GetPropertyCount();
    for (int32_t i = 0; i < count; ++i) {
        const CNObject::PROPERTYINFO* row = object->GetPropertyInfo(i);
        if (!row || Skipped(*row)) continue;
        CNValue before;
        if (!object->GetProperty(row->name, before)) continue;
        for (const std::u16string& candidate : Candidates(*row)) {
            CNValue after;
            if (!object->SetProperty(row->name, CNValue(platform::String(candidate))) ||
                !object->GetProperty(row->name, after) || after.GetText(0).ToUtf8() == before.GetText(0).ToUtf8())
                continue;
            chosen.push_back({row->name, candidate, row->type});
            break;
        }
        object->SetProperty(row->name, before);
    }
    object->Release();
    // What a fresh object reads back once all of them are set in table order, as a project file
    // sets its attributes.
    CNObject* fresh = CPanelControls::CreateObjectByClassId(classId);
    if (!fresh) return;
    for (const auto& [name, text, type] : chosen) fresh->SetProperty(name, CNValue(platform::String(text)));
    for (const auto& [name, text, type] : chosen) {
        CNValue read;
        if (!fresh->GetProperty(name, read)) continue;
        const std::string readText = read.GetText(0).ToUtf8();
        if (!SafeText(readText)) continue;
        std::printf("property\t%s\t%s\t%s\t%u\n", platform::String(name).ToUtf8().c_str(),
                    platform::String(text).ToUtf8().c_str(), readText.c_str(), type);
    }
    fresh->Release();
}

void PrintCustomKinds() {
    for (uint32_t type = 1; type <= objects::PropType::kMenuConf; ++type) {
        const platform::String typeName = CNPObject::CustomTypeToName(type);
        if (typeName.IsEmpty() || type == objects::PropType::kEnum || type == objects::PropType::kTagIn ||
            type == objects::PropType::kTagOut || type == objects::PropType::kTagInOut)
            continue;
        const CNObject::PROPERTYINFO row{u"Customize", u"Kind", type, nullptr, 1, 1, 0};
        const std::vector<std::u16string> candidates = Candidates(row);
        if (candidates.empty()) continue;
        CNObject* label = CPanelControls::CreateObjectByClassId(platform::String(u"Label"));
        if (!label) return;
        label->SetProperty(u"Customize",
                           CNValue(platform::String(u"Kind=[") + typeName.ToLower() + platform::String(u"]")));
        CNValue read;
        if (label->SetProperty(u"Kind", CNValue(platform::String(candidates.front()))) &&
            label->GetProperty(u"Kind", read) && SafeText(read.GetText(0).ToUtf8()))
            std::printf("custom\t%s\t%s\t%s\n", typeName.ToLower().ToUtf8().c_str(),
                        platform::String(candidates.front()).ToUtf8().c_str(), read.GetText(0).ToUtf8().c_str());
        label->Release();
    }
}

}  // namespace

int main() {
    base::StartupSequence sequence;
    app::AddProgramStartupSteps(sequence);
    if (!sequence.Run()) return 1;
    {
        platform::WidgetSession session;
        for (const core::ObjectClassRow& row : core::GetObjectClassRows()) PrintClass(platform::String(row.classId));
        PrintCustomKinds();
    }
    sequence.Shutdown();
    return 0;
}
