// The files compiled into the program (texts now; icons and sounds later): one constant table
// made at build time by cmake/EmbedResources.cmake, found by type and number or by file name.
// Only the bytes: decoding a text, an image or a sound is the caller's business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace resources {

// One embedded file. The bytes live for the whole run and are not followed by anything the
// size does not count; callers must not rely on a terminator.
struct EmbeddedResource {
    std::string_view type;  // "TextFile", "PNG", "WAVE"
    uint32_t id = 0;        // 0 for a file that is found by name only
    std::string_view name;  // the file's own name, with its extension ("themes.ini", "alarm1.wav")
    std::span<const unsigned char> data;
};

// The resource of that type (ASCII letters compared without regard to case) and number; null
// when there is none or the number is 0.
const EmbeddedResource* FindResource(std::string_view type, uint32_t id);

// The resource with exactly that file name (case-sensitive); null when there is none or the
// name is empty.
const EmbeddedResource* FindResourceByName(std::string_view name);

// Every embedded file in the order of the build's list; empty when nothing is embedded.
std::span<const EmbeddedResource> GetResources();

}  // namespace resources
