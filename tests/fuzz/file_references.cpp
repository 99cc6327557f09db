// Fuzz driver: a project's file references resolved against its folder by every open kind (the
// first line of the input), and the rest read as the project's INI file for the section named
// on its second line, into a root that takes every property.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "browser/files/project_file_references.h"
#include "core/object.h"
#include "core/value.h"
#include "fuzz_support.h"

namespace {

class AnyRoot : public CNObject {
public:
    void Destroy() override {}
    bool SetProperty(std::u16string_view, const CNValue&) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = fuzz::DriverFolder("file_references");
    platform::String base = platform::String::FromUtf8(folder.string() + "/");
    base.Replace(u'/', u'\\');
    const platform::String text = fuzz::TextOf(data, size);
    const std::u16string_view all = text.view();
    const size_t line = all.find(u'\n');
    const std::u16string_view reference = all.substr(0, line);
    const std::u16string_view rest = line == std::u16string_view::npos ? std::u16string_view() : all.substr(line + 1);
    for (const int32_t kind : {0, 1, browser::ProjectFileReferences::kOpenKindLogin}) {
        browser::ProjectFileReferences references;
        references.SetLocation(kind, base);
        (void)references.ResolvePath(reference);
    }
    {
        std::ofstream out(folder / "project.ini", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const size_t second = rest.find(u'\n');
    browser::ProjectFileReferences references;
    references.SetLocation(0, base);
    AnyRoot root;
    references.LoadIniFile(u"project.ini", platform::String(rest.substr(0, second)), false, nullptr, &root);
    return 0;
}
