// Plug-in libraries with the real test plug-ins built beside this test (gauge, dial, noquery,
// nullquery) copied into a folder of the test's own, and the settings store in another: what
// loads and what does not, the message, the merge and sort of the classes and their creation,
// the settings values, the listing and the tests of one library file.
#include "core/plugin_libraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/class_registry.h"
#include "core/object.h"
#include "core/object_class_registrations.h"
#include "platform/path_mapper.h"
#include "registry_test_support.h"
#include "support/build_paths.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "util/global.h"

namespace fs = std::filesystem;
using platform::RegistryRoot;
using platform::String;
using registry_test::ClassIds;
using registry_test::RecordingSink;

namespace {

const char* const kTestPlugins[] = {"gauge.so", "dial.so", "noquery.so", "nullquery.so"};

// Every category with its class ids and orders, in the registry's current order.
using Snapshot = std::vector<std::pair<std::string, std::vector<std::pair<std::string, int32_t>>>>;

Snapshot TakeSnapshot(const CPanelControls& registry) {
    Snapshot snapshot;
    for (const CPanelControls::Category& category : registry.GetEntryAddress()) {
        auto& [name, classes] =
            snapshot.emplace_back(category.name.ToUtf8(), std::vector<std::pair<std::string, int32_t>>{});
        for (const CPanelControls::ClassEntry& entry : category.classes)
            classes.emplace_back(entry.classId.ToUtf8(), entry.order);
    }
    return snapshot;
}

Snapshot Sorted(Snapshot snapshot) {
    for (auto& [name, classes] : snapshot) {
        std::stable_sort(classes.begin(), classes.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    }
    return snapshot;
}

// The settings store and a plug-in folder holding the four test plug-ins.
class PluginFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_config.path().empty());
        ASSERT_FALSE(m_folder.path().empty());
        for (const char* name : kTestPlugins) fs::copy_file(fs::path(testsupport::kTestPluginDir) / name, Path(name));
    }

    std::string Path(const std::string& name) const { return m_folder.path() + "/" + name; }

    // Writes the values given; a value not given is not stored (the key is made by the first).
    static void SetSettings(const std::optional<String>& directory, const std::optional<String>& registered) {
        const String key(core::kPluginRegistryKey);
        String error;
        if (directory) {
            ASSERT_TRUE(CQGlobal::RegWriteString(RegistryRoot::CurrentUser, key, u"Directory", *directory, error));
        }
        if (registered) {
            ASSERT_TRUE(CQGlobal::RegWriteString(RegistryRoot::CurrentUser, key, u"Registered", *registered, error));
        }
    }

    // Files next to the plug-ins that must never load: a copy under a name with the wrong suffix
    // case, without a suffix or with "..", one in a subfolder, a link, a folder and a text file.
    void AddDecoys() {
        fs::copy_file(Path("gauge.so"), Path("gauge.SO"));
        fs::copy_file(Path("gauge.so"), Path("gauge"));
        fs::copy_file(Path("gauge.so"), Path("gauge..so"));
        fs::create_directory(Path("sub"));
        fs::copy_file(Path("gauge.so"), Path("sub/gauge.so"));
        fs::create_symlink(Path("gauge.so"), Path("link.so"));
        fs::create_directory(Path("folder.so"));
        std::ofstream(Path("notalib.so")) << "not a library\n";
        std::ofstream(Path("readme.txt")) << "plug-ins\n";
    }

    // A text of exactly length characters that names the plug-in folder ("/." steps and a
    // trailing "/" are dropped by the path rules).
    String PaddedFolder(size_t length) const {
        std::string text = m_folder.path();
        while (text.size() + 2 <= length) text += "/.";
        if (text.size() < length) text += "/";
        return String::FromUtf8(text);
    }

    testsupport::TempDir m_config{"plugin_settings"};
    testsupport::ScopedEnv m_configHome{"XDG_CONFIG_HOME", m_config.path().c_str()};
    testsupport::TempDir m_folder{"plugin_folder"};
};

// The built-in classes registered, as at start-up, and a sink for the message boxes.
class PluginLoading : public PluginFolder {
protected:
    void SetUp() override {
        PluginFolder::SetUp();
        ASSERT_EQ(CPanelControls::PeekInstance(), nullptr) << "another case left the program's registry behind";
        ASSERT_TRUE(core::RegisterObjectClasses());
        m_registry = CPanelControls::PeekInstance();
        m_builtIn = TakeSnapshot(*m_registry);
    }
    void TearDown() override {
        core::UnregisterObjectClasses();
        CPanelControls::DeleteInstance();  // plug-in classes keep it alive
    }

    // The loading left exactly the built-in classes, sorted, and showed nothing.
    void ExpectNothingLoaded() {
        EXPECT_EQ(TakeSnapshot(*m_registry), Sorted(m_builtIn));
        EXPECT_TRUE(m_sink.m_boxes.empty());
    }

    CPanelControls* m_registry = nullptr;
    Snapshot m_builtIn;
    RecordingSink m_sink;
};

TEST_F(PluginLoading, SettingsThatLoadNothing) {
    AddDecoys();
    const std::string relative = fs::relative(m_folder.path(), fs::current_path()).string();
    ASSERT_NE(relative.front(), '/');
    const String folder = String::FromUtf8(m_folder.path());
    const String baseName = String::FromUtf8(fs::path(m_folder.path()).filename().string());
    struct Case {
        const char* name;
        std::optional<String> directory;
        std::optional<String> registered;
    };
    const Case cases[] = {
        {"no settings", std::nullopt, std::nullopt},
        {"folder only", folder, std::nullopt},
        {"names only", std::nullopt, String(u"gauge.so")},
        {"empty list", folder, String(u"")},
        {"empty folder", String(u""), String(u"gauge.so")},
        {"relative folder", String::FromUtf8(relative), String(u"gauge.so")},
        {"folder longer than 127 characters", PaddedFolder(128), String(u"gauge.so")},
        {"name leaving the folder", folder, String(u"../") + baseName + u"/gauge.so"},
        {"name with a separator", folder, String(u"sub/gauge.so")},
        {"name with two dots", folder, String(u"gauge..so")},
        {"suffix in capitals", folder, String(u"gauge.SO")},
        {"no suffix", folder, String(u"gauge")},
        {"link", folder, String(u"link.so")},
        {"folder", folder, String(u"folder.so")},
        {"not a library", folder, String(u"notalib.so")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own settings: a fresh store file.
        testsupport::TempDir config("plugin_case");
        testsupport::ScopedEnv home("XDG_CONFIG_HOME", config.path().c_str());
        SetSettings(c.directory, c.registered);
        LoadPluginControls();
        ExpectNothingLoaded();
    }
}

TEST_F(PluginLoading, SkippedNamesDoNotStopTheNext) {
    const char16_t* const lists[] = {u"missing.so,gauge.so", u",gauge.so", u"gauge.so,", u" gauge.so,gauge.so"};
    for (const char16_t* list : lists) {
        SCOPED_TRACE(String(list).ToUtf8());
        testsupport::TempDir config("plugin_case");
        testsupport::ScopedEnv home("XDG_CONFIG_HOME", config.path().c_str());
        SetSettings(String::FromUtf8(m_folder.path()), String(list));
        LoadPluginControls();
        EXPECT_TRUE(m_sink.m_boxes.empty());
        const CPanelControls::ClassEntry* gauge = m_registry->FindClassById(u"PluginGauge");
        ASSERT_NE(gauge, nullptr);
        EXPECT_NE(gauge->module, nullptr);
    }
}

TEST_F(PluginLoading, LibraryWithoutQueryControlsGivesOneMessage) {
    SetSettings(String::FromUtf8(m_folder.path()), String(u"noquery.so,gauge.so"));
    LoadPluginControls();
    EXPECT_EQ(m_sink.m_boxes,
              (std::vector<std::string>{"Trellane|Error getting QueryControls API from plugin noquery.so|error"}));
    EXPECT_NE(m_registry->FindClassById(u"PluginGauge"), nullptr);
}

TEST_F(PluginLoading, NullRegistryAddsNothing) {
    SetSettings(String::FromUtf8(m_folder.path()), String(u"nullquery.so"));
    LoadPluginControls();
    ExpectNothingLoaded();
}

TEST_F(PluginLoading, PluginClassSortsInByOrderAndIsCreated) {
    SetSettings(String::FromUtf8(m_folder.path()), String(u"gauge.so"));
    LoadPluginControls();
    EXPECT_TRUE(m_sink.m_boxes.empty());

    // Order 3: after "HyperLink" (order 3, registered earlier), before "EditBox" (order 4).
    const std::vector<std::string> basic = ClassIds(*m_registry, u"Basic Controls");
    ASSERT_GE(basic.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(basic.begin(), basic.begin() + 4)),
              (std::vector<std::string>{"Label", "HyperLink", "PluginGauge", "EditBox"}));
    EXPECT_EQ(basic.size(), 27u);
    // The library's new category comes after the built-in ones.
    EXPECT_EQ(m_registry->GetEntryAddress().back().name, String(u"Plugin Extras"));
    EXPECT_EQ(m_registry->GetCategoryCount(), 14);

    const CPanelControls::ClassEntry* entry = m_registry->GetClassEntry(u"Basic Controls", 2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->displayName, String(u"Gauge"));
    EXPECT_EQ(entry->order, 3);
    EXPECT_NE(entry->module, nullptr);
    EXPECT_EQ(m_registry->FindClassById(u"PluginGauge")->module, entry->module);
    EXPECT_EQ(m_registry->FindClassById(u"PluginShared")->module, entry->module);

    CNObject* object = CPanelControls::CreateObjectByClassId(u"PluginGauge");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetClassName(), String(u"PluginGauge"));
    EXPECT_EQ(object->GetRefCount(), 1);
    EXPECT_EQ(object->GetParent(), nullptr);
    // A plug-in object takes part in the tree like any other.
    CNObject* parent = CPanelControls::CreateObjectByClassId(u"Folder");
    ASSERT_NE(parent, nullptr);
    object->SetName(u"Gauge01");
    ASSERT_TRUE(parent->AddChild(object));
    EXPECT_EQ(parent->FindChild(u"Gauge01"), object);
    parent->Release();
    EXPECT_TRUE(m_sink.m_boxes.empty());
}

TEST_F(PluginLoading, LibrariesLoadInListOrder) {
    struct Case {
        const char16_t* registered;
        const char* first;  // the library whose "PluginShared" wins
    };
    for (const Case& c : {Case{u"dial.so,gauge.so", "dial"}, Case{u"gauge.so,dial.so", "gauge"}}) {
        SCOPED_TRACE(c.first);
        core::UnregisterObjectClasses();
        CPanelControls::DeleteInstance();
        ASSERT_TRUE(core::RegisterObjectClasses());
        m_registry = CPanelControls::PeekInstance();
        testsupport::TempDir config("plugin_case");
        testsupport::ScopedEnv home("XDG_CONFIG_HOME", config.path().c_str());
        SetSettings(String::FromUtf8(m_folder.path()), String(c.registered));
        LoadPluginControls();

        const CPanelControls::ClassEntry* gauge = m_registry->FindClassById(u"PluginGauge");
        const CPanelControls::ClassEntry* dial = m_registry->FindClassById(u"PluginDial");
        const CPanelControls::ClassEntry* shared = m_registry->FindClassById(u"PluginShared");
        ASSERT_TRUE(gauge && dial && shared);
        EXPECT_NE(gauge->module, dial->module);
        EXPECT_EQ(shared->displayName.ToUtf8(), c.first);
        EXPECT_EQ(shared->module, std::string(c.first) == "dial" ? dial->module : gauge->module);
        EXPECT_EQ(ClassIds(*m_registry, u"Plugin Extras"), (std::vector<std::string>{"PluginShared", "PluginDial"}));
    }
    EXPECT_TRUE(m_sink.m_boxes.empty());
}

TEST_F(PluginLoading, FolderForms) {
    const fs::path folder(m_folder.path());
    ASSERT_TRUE(platform::GetPathMapper().SetDriveRoot(u'q', folder.parent_path().string()));
    const String path = String::FromUtf8(folder.string());
    const String forms[] = {
        path + u"\\",  // the doubled separator before the name is accepted
        path + u"/",
        String(u"q:\\") + String::FromUtf8(folder.filename().string()),
        PaddedFolder(127),
    };
    for (const String& form : forms) {
        SCOPED_TRACE(form.ToUtf8());
        testsupport::TempDir config("plugin_case");
        testsupport::ScopedEnv home("XDG_CONFIG_HOME", config.path().c_str());
        SetSettings(form, String(u"gauge.so"));
        LoadPluginControls();
        EXPECT_NE(m_registry->FindClassById(u"PluginGauge"), nullptr);
        EXPECT_TRUE(m_sink.m_boxes.empty());
    }
    platform::GetPathMapper().ClearDriveRoot(u'q');
}

// ---- The settings values and the library tests.

using PluginControls = PluginFolder;

TEST_F(PluginControls, SettingsValues) {
    CNPluginControls plugins;
    struct Case {
        const char* name;
        std::optional<String> directory;
        std::optional<String> registered;
        String expectedDirectory;
        std::vector<String> expectedNames;
    };
    const String longest = PaddedFolder(127);
    const Case cases[] = {
        {"no key", std::nullopt, std::nullopt, u"", {}},
        {"127 characters", longest, String(u"a"), longest, {u"a"}},
        {"128 characters", PaddedFolder(128), String(u""), u"", {}},
        {"pieces kept as they are", String(u"/x"), String(u"a, b,,c,"), u"/x", {u"a", u" b", u"", u"c", u""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir config("plugin_case");
        testsupport::ScopedEnv home("XDG_CONFIG_HOME", config.path().c_str());
        SetSettings(c.directory, c.registered);
        String directory = u"old";
        plugins.GetPluginDirectory(directory);
        EXPECT_EQ(directory, c.expectedDirectory);
        std::vector<String> names = {u"old"};
        plugins.GetRegisteredPlugins(names);
        EXPECT_EQ(names, c.expectedNames);
    }
}

TEST_F(PluginControls, SplitTextAppends) {
    struct Case {
        const char16_t* text;
        std::vector<String> expected;  // after the piece already in the list
    };
    const Case cases[] = {
        {u"a,b", {u"a", u"b"}}, {u"a", {u"a"}}, {u"", {u""}}, {u",", {u"", u""}}, {u" a ,b ", {u" a ", u"b "}},
    };
    for (const Case& c : cases) {
        std::vector<String> list = {u"x"};
        CNPluginControls::SplitText(c.text, list, u',');
        std::vector<String> expected = {u"x"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(list, expected) << String(c.text).ToUtf8();
    }
}

TEST_F(PluginControls, RegistryTextsAndWritingTheList) {
    const String key(core::kPluginRegistryKey);
    const std::string keyText = key.ToUtf8();
    CNPluginControls plugins;
    String text;
    String error;
    EXPECT_FALSE(CNPluginControls::ReadRegistryString(RegistryRoot::CurrentUser, key, u"Directory", text, error));
    EXPECT_EQ(error.ToUtf8(), "Unable to Access the Registry Path :- " + keyText);

    // Writing never creates the key.
    error.Empty();
    EXPECT_FALSE(CNPluginControls::WriteRegistryString(RegistryRoot::CurrentUser, key, u"Registered", u"a.so", error));
    EXPECT_EQ(error.ToUtf8(), "Unable to Access the Registry Path :- " + keyText);
    EXPECT_FALSE(plugins.SetRegisteredPlugins({u"a.so"}));
    EXPECT_FALSE(CNPluginControls::ReadRegistryString(RegistryRoot::CurrentUser, key, u"Registered", text, error));
    EXPECT_EQ(error.ToUtf8(), "Unable to Access the Registry Path :- " + keyText);

    SetSettings(String(u"/plugins"), std::nullopt);
    EXPECT_FALSE(CNPluginControls::ReadRegistryString(RegistryRoot::CurrentUser, key, u"Registered", text, error));
    EXPECT_EQ(error.ToUtf8(), "Unable to Access the Registry Key :- " + keyText + " :: Registered");

    ASSERT_TRUE(plugins.SetRegisteredPlugins({u"a.so", u"b.so"}));
    ASSERT_TRUE(CNPluginControls::ReadRegistryString(RegistryRoot::CurrentUser, key, u"Registered", text, error));
    EXPECT_EQ(text, String(u"a.so,b.so"));
    std::vector<String> names;
    plugins.GetRegisteredPlugins(names);
    EXPECT_EQ(names, (std::vector<String>{u"a.so", u"b.so"}));
    ASSERT_TRUE(plugins.SetRegisteredPlugins({}));
    plugins.GetRegisteredPlugins(names);
    EXPECT_TRUE(names.empty());
}

TEST_F(PluginControls, ListPluginLibraries) {
    AddDecoys();
    CNPluginControls plugins;

    std::vector<String> names = {u"old"};
    plugins.ListPluginLibraries(names);  // no folder setting
    EXPECT_EQ(names, (std::vector<String>{u"old"}));

    SetSettings(String::FromUtf8(m_folder.path()), std::nullopt);
    plugins.ListPluginLibraries(names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<String>{u"dial.so", u"gauge.so", u"nullquery.so"}));

    for (const String& folder : {String::FromUtf8(m_folder.path() + "/missing"), String(u"relative/folder")}) {
        SetSettings(folder, std::nullopt);
        names = {u"old"};
        plugins.ListPluginLibraries(names);
        EXPECT_TRUE(names.empty()) << folder.ToUtf8();
    }
}

TEST_F(PluginControls, OneLibraryFile) {
    AddDecoys();
    CNPluginControls plugins;
    struct Case {
        std::string path;
        bool isPlugin;
        bool hasInformation;
    };
    const Case cases[] = {
        {Path("gauge.so"), true, true},      {Path("noquery.so"), false, true},
        {Path("nullquery.so"), true, false}, {Path("gauge.SO"), false, false},
        {Path("missing.so"), false, false},  {Path("notalib.so"), false, false},
        {Path("link.so"), false, false},     {Path("folder.so"), false, false},
        {"gauge.so", false, false},          {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const String path = String::FromUtf8(c.path);
        EXPECT_EQ(plugins.IsPluginLibrary(path), c.isPlugin);
        int32_t information = -1;
        EXPECT_EQ(plugins.GetPluginInformation(path, &information), c.hasInformation);
        EXPECT_EQ(information, c.hasInformation ? 2 : -1);
    }
}

}  // namespace
