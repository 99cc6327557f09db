// Writing a file by replacement: the new content goes to a fresh file beside the target, which
// is then renamed over the target in one step. The rename replaces a link planted at the target
// instead of writing through it, and a failed write leaves the old file as it was. Every writer
// of whole files that may already exist goes through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace util {

// A new name beside target for the file that will replace it ("<target>.new.#&XXXXXXXX#").
platform::String ReplacementNameFor(const platform::String& target);

// Syncs the finished file fresh and renames it over target (platform::CommitReplacement, which
// never follows a link at the target), keeping target's permissions when it is a plain file;
// fresh is removed when that fails.
bool ReplaceFileWith(const platform::String& fresh, const platform::String& target);

// Writes the bytes as the whole file at path (no prefix read from it) by replacement: a file
// received from a server lands here, never through a link planted at the path and never in a
// folder made for it. False, the path untouched, when any step fails.
bool WriteWholeFileReplacing(const platform::String& path, const void* bytes, size_t size);

// Writes text (line feeds as CR LF) in the code the path's encoding prefix or defaultCode
// chooses, as TextFileOps::OpenTextFile does, to a new file made exclusively beside the target,
// then ReplaceFileWith. False, the target untouched, when any step fails.
bool WriteTextFileReplacing(const platform::String& path, std::u16string_view text, uint32_t defaultCode);

}  // namespace util
