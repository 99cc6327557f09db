// Project file references and the project INI reader: path resolution by open kind and prefix,
// references to local, embedded and remote files, sections of a real INI file into root
// properties and initial values, and the initial-value table.
#include "browser/files/project_file_references.h"
#include "core/object.h"
#include "core/value.h"
#include "files_test_support.h"
#include "util/resource_file_ops.h"

namespace {

using browser::ProjectFileReferences;
using platform::String;

// The root as the INI reader sees it: it records every property set on it.
class RecordingRoot : public CNObject {
public:
    void Destroy() override {}
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        sets.emplace_back(String(name), value.GetTextOrEmpty());
        return true;
    }
    std::vector<std::pair<String, String>> sets;
};

TEST(FilesReferences, ResolvePathByOpenKindAndPrefix) {
    struct Case {
        int32_t kind;
        const char16_t* path;
        const char16_t* resolved;
    };
    const Case cases[] = {
        {0, u"img\\a.png", u"c:\\proj\\img\\a.png"},
        {0, u"[utf8]data.csv", u"[utf8]c:\\proj\\data.csv"},
        {0, u"d:\\other\\a.png", u"d:\\other\\a.png"},
        {0, u"[ansi]d:\\x.txt", u"[ansi]d:\\x.txt"},
        {0, u"\\\\server\\share\\a", u"\\\\server\\share\\a"},
        {0, u"http://h/a.png", u"http://h/a.png"},
        {0, u"/data/plant/abs.csv", u"/data/plant/abs.csv"},  // a POSIX absolute path stands
        {0, u"[utf8]/data/a.csv", u"[utf8]/data/a.csv"},
        {0, u"//server/share/a", u"//server/share/a"},
        {0, u"\\a.csv", u"c:\\proj\\\\a.csv"},  // one leading backslash is no root of its own
        {0, u"../up.csv", u"c:\\proj\\../up.csv"},
        {2, u"img\\a.png", u"c:\\proj\\img\\a.png"},
        {2, u"d:\\x.txt", u"c:\\proj\\d:\\x.txt"},  // a login project puts its folder before every path
        {2, u"[utf8]a.txt", u"[utf8]c:\\proj\\a.txt"},
    };
    for (const Case& c : cases) {
        ProjectFileReferences references;
        references.SetLocation(c.kind, u"c:\\proj\\");
        EXPECT_EQ(references.ResolvePath(c.path), String(c.resolved)) << String(c.path).ToUtf8();
    }
}

TEST(FilesReferences, ReferencesBecomeLocalFiles) {
    filestest::ScopedCacheFolder cache;
    filestest::WriteFile(cache.Root() / "form.txt", "text");
    filestest::RoutingHttpServer server;
    server.Set("/pics/remote.png", {200, "remote", ""});

    ProjectFileReferences references;
    references.SetLocation(0, filestest::TempFolder().WindowsForm());  // a folder that is gone
    EXPECT_TRUE(references.ResolveFileReference(u"form.txt").IsEmpty());

    const String base = String::FromUtf8(cache.Root().string()) + u"/";
    references.SetLocation(0, base);
    EXPECT_EQ(references.ResolveFileReference(u"form.txt"), base + u"form.txt");
    EXPECT_EQ(references.ResolveFileReference(u"[utf8]form.txt"), u"[utf8]" + base + u"form.txt");
    EXPECT_EQ(references.ResolveFileReference(server.Url("/pics/remote.png").view()),
              cache.WindowsForm() + u"remote.png");
    EXPECT_EQ(filestest::ReadFile(cache.Path() / "remote.png"), "remote");

    // Kind 2 without a login server has nowhere to fetch a relative file from.
    // A URL stays a URL: the project's folder goes only before relative references.
    references.SetLocation(ProjectFileReferences::kOpenKindLogin, u"c:\\proj\\");
    EXPECT_TRUE(references.ResolveFileReference(u"form.txt").IsEmpty());
    std::filesystem::remove(cache.Path() / "remote.png");
    EXPECT_EQ(references.ResolveFileReference(server.Url("/pics/remote.png").view()),
              cache.WindowsForm() + u"remote.png");
}

TEST(FilesReferences, SystemNamesAreWrittenOutAndNeverDownloaded) {
    filestest::ScopedCacheFolder cache;
    CQGlobal& global = CQGlobal::Instance();
    const String savedFolder = global.m_resourceFolder;
    util::FillResourceFileTable(global);
    global.m_resourceFolder = cache.WindowsForm();
    ProjectFileReferences references;
    references.SetLocation(ProjectFileReferences::kOpenKindLogin, u"http://127.0.0.1:1/");
    const String path = references.ResolveFileReference(u"sys:alarm1.wav");
    EXPECT_FALSE(path.IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(filestest::Native(path)));
    EXPECT_TRUE(references.ResolveFileReference(u"sys:no-such.wav").IsEmpty());
    EXPECT_TRUE(references.ResolveFileReference(u"SYS:alarm1.wav").IsEmpty());  // the prefix is case-sensitive
    global.m_resourceFolder = savedFolder;
}

TEST(FilesReferences, IniSectionSetsRootPropertiesAndInitialValues) {
    filestest::TempFolder folder;
    filestest::WriteFile(folder.Path() / "project.ini",
                         "Title=before\n"
                         "[Setup]\n"
                         "  RefreshRate = 200  \n"
                         "// Commented=1\n"
                         "; Skipped=1\n"
                         "form1.lamp.Color = red\n"
                         "a.b.c.Text=x=y\n"
                         "=novalue\n"
                         "no separator\n"
                         "[Other]\n"
                         "Late=1\n"
                         "[Setup]\n"
                         "Again=1\n");
    struct Case {
        const char16_t* section;
        std::vector<std::pair<String, String>> rootSets;
        size_t objectCount;
    };
    const Case cases[] = {
        {u"[Setup]", {{u"RefreshRate", u"200"}}, 2},
        {u"[Other]", {{u"Late", u"1"}}, 0},
        {u"[Missing]", {}, 0},
        {u"[setup]", {}, 0},  // the section text is compared exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.section).ToUtf8());
        ProjectFileReferences references;
        references.SetLocation(0, folder.WindowsForm());
        RecordingRoot root;
        references.LoadIniFile(u"project.ini", c.section, false, nullptr, &root);
        EXPECT_EQ(root.sets, c.rootSets);
        EXPECT_EQ(references.GetInitialValues().size(), c.objectCount);
    }

    ProjectFileReferences references;
    references.SetLocation(0, folder.WindowsForm());
    RecordingRoot root;
    references.LoadIniFile(u"project.ini", u"[Setup]", false, nullptr, &root);
    const browser::InitialValues* lamp = references.FindInitialValues(u"form1.lamp");
    ASSERT_NE(lamp, nullptr);
    ASSERT_EQ(lamp->size(), 1u);
    EXPECT_EQ((*lamp)[0]->propertyName, u"Color");
    EXPECT_EQ((*lamp)[0]->value, u"red");
    const browser::InitialValues* deep = references.FindInitialValues(u"a.b.c");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ((*deep)[0]->propertyName, u"Text");
    EXPECT_EQ((*deep)[0]->value, u"x=y");

    references.LoadIniFile(u"missing.ini", u"[Setup]", false, nullptr, &root);  // nothing happens
    EXPECT_EQ(root.sets.size(), 1u);
    references.ClearInitialValues();
    EXPECT_TRUE(references.GetInitialValues().empty());
}

TEST(FilesReferences, InitialValuesAppendPerObjectPath) {
    ProjectFileReferences references;
    references.AddInitialValue(u"form.a.Value", u"1");
    references.AddInitialValue(u"form.a.Value", u"2");
    references.AddInitialValue(u"form.A.Value", u"3");  // object paths are case-sensitive
    references.AddInitialValue(u"NoDot", u"4");
    references.AddInitialValue(u"form.a.", u"5");  // an empty property name is kept as given
    ASSERT_EQ(references.GetInitialValues().size(), 2u);
    const browser::InitialValues* a = references.FindInitialValues(u"form.a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->size(), 3u);
    EXPECT_EQ((*a)[1]->value, u"2");
    EXPECT_EQ((*a)[2]->propertyName, u"");
    EXPECT_EQ(references.FindInitialValues(u"NoDot"), nullptr);
}

}  // namespace
