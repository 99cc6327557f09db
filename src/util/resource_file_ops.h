// Embedded resource files of CQGlobal: the "sys:" icons and sounds that the program carries, written
// once per run into the resource folder so that objects needing a real file get one, and the main
// frame's filling of the table of those files. Not here: the embedded bytes (src/resources/).
#pragma once

#include <cstdint>
#include <span>

#include "platform/string.h"

class CQGlobal;

namespace util {

class ResourceFileOps {
public:
    // The name of the project's text with its four-character prefix ("sys:alarm1.wav"; the caller
    // has checked the prefix). Writes the file into the folder on the first request of the run and
    // sets path to it; later requests only set path. False on any failure (a name not in the
    // table, which is case-sensitive, an unknown extension, a missing resource, a file that cannot
    // be written): path is then empty. *error, when given, becomes 0 on success and 1 on failure.
    bool ExtractResourceFile(platform::String& path, const platform::String& name, const platform::String& folder,
                             int32_t* error);

protected:
    ResourceFileOps() = default;
    ~ResourceFileOps() = default;
};

// The resource numbers: the icons count from 227 on in table order, leaving out the sounds' 252-254.
inline constexpr uint32_t kFirstIconResourceId = 227;
inline constexpr uint32_t kAlarmSoundResourceIds[3] = {252, 253, 254};

// The 148 file names of the built-in file table, in the order they are added.
std::span<const char16_t* const> GetResourceFileNames();

// Fills the instance's resource-file table with the 148 entries, each with its resource number
// and the extracted flag clear; entries already there are reset.
void FillResourceFileTable(CQGlobal& global);

}  // namespace util
