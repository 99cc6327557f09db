// Shared libraries with the C library this test is linked with: loading by path, symbols and
// functions, keeping and unloading, moving; and the refusals: a bare name is never searched
// for, a missing file fails with a reason.
#include "platform/shared_library.h"

#include <gtest/gtest.h>
#include <link.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

// The absolute path of the loaded C library; empty when it is not found.
std::string LoadedCLibraryPath() {
    std::string found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const char* name = info->dlpi_name;
            if (name && name[0] == '/' && std::strstr(name, "/libc.so")) {
                *static_cast<std::string*>(data) = name;
                return 1;
            }
            return 0;
        },
        &found);
    return found;
}

TEST(SharedLibrary, LoadsByPathFindsSymbolsKeepsAndUnloads) {
    const std::string libc = LoadedCLibraryPath();
    ASSERT_FALSE(libc.empty());

    platform::SharedLibrary library;
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.FindSymbol("strlen"), nullptr);
    EXPECT_EQ(library.Keep(), nullptr);

    ASSERT_TRUE(library.Load(libc)) << library.GetError();
    EXPECT_TRUE(library.GetError().empty());
    EXPECT_NE(library.GetHandle(), nullptr);
    auto length = library.FindFunction<size_t (*)(const char*)>("strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("plug"), 4u);
    EXPECT_EQ(library.FindSymbol("NoSuchSymbolAnywhere"), nullptr);
    EXPECT_EQ(library.FindSymbol(nullptr), nullptr);

    platform::SharedLibrary moved(std::move(library));
    EXPECT_FALSE(library.IsLoaded());
    ASSERT_TRUE(moved.IsLoaded());
    void* handle = moved.GetHandle();
    EXPECT_EQ(moved.Keep(), handle);
    EXPECT_FALSE(moved.IsLoaded());
    moved.Unload();  // nothing held: nothing happens

    // A library that is loaded already gives the same handle again.
    platform::SharedLibrary again;
    ASSERT_TRUE(again.Load(libc));
    EXPECT_EQ(again.GetHandle(), handle);
    again.Unload();
    EXPECT_FALSE(again.IsLoaded());
}

TEST(SharedLibrary, RefusesBareNamesAndMissingFiles) {
    // dlopen would find "libc.so.6" in the system's folders; a bare name is not a path.
    for (const char* path : {"libc.so.6", "", "/no/such/folder/library.so", "./no_such_library.so"}) {
        SCOPED_TRACE(path);
        platform::SharedLibrary library;
        EXPECT_FALSE(library.Load(path));
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_FALSE(library.GetError().empty());
    }
}

}  // namespace
