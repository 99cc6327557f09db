// The replace-by-rename writers of replace_file.h over the platform's replacement commit and
// the text streams of TextFileOps.
#include "util/replace_file.h"

#include <atomic>
#include <random>
#include <string>

#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "platform/string_format.h"
#include "util/file_ops.h"
#include "util/text_file_ops.h"

namespace util {

platform::String ReplacementNameFor(const platform::String& target) {
    static std::atomic<uint32_t> s_serial{std::random_device{}()};
    return platform::Format(u"%s.new.#&%08X#", target, s_serial.fetch_add(0x9E3779B9u));
}

bool ReplaceFileWith(const platform::String& fresh, const platform::String& target) {
    const platform::MappedPath from = platform::GetPathMapper().ResolveForReading(fresh);
    const platform::MappedPath to = platform::GetPathMapper().ResolveForWriting(target);
    if (!from.IsOk()) return false;
    if (!to.IsOk()) {
        platform::RemoveFile(from.path);
        return false;
    }
    // The replacement keeps the target's permissions, not the new file's own.
    return platform::CommitReplacement(from.path, to.path, std::nullopt);
}

bool WriteWholeFileReplacing(const platform::String& path, const void* bytes, size_t size) {
    if (path.IsEmpty() || (size > 0 && bytes == nullptr)) return false;
    const platform::String fresh = ReplacementNameFor(path);
    // An explicit prefix, so that a local name starting with '[' is not read as one.
    std::unique_ptr<TextStream> stream =
        TextFileOps::OpenTextFile(u"[ansi]" + fresh, "wxb", TextFileOps::kEncodingAnsi, nullptr, nullptr, nullptr);
    if (!stream) return false;
    const bool written = size == 0 || stream->WriteRaw(bytes, size) == size;
    if (!stream->Close() || !written) {
        stream.reset();
        FileOps::DeleteFileForce(fresh);
        return false;
    }
    return ReplaceFileWith(fresh, path);
}

bool WriteTextFileReplacing(const platform::String& path, std::u16string_view text, uint32_t defaultCode) {
    const platform::String target(TextFileOps::SkipEncodingPrefix(path.c_str()));
    if (target.IsEmpty()) return false;
    const platform::String fresh = ReplacementNameFor(target);
    uint32_t code = defaultCode;
    std::unique_ptr<TextStream> file = TextFileOps::OpenTextFile(TextFileOps::GetEncodingPrefix(path.view()) + fresh,
                                                                 "wxt", defaultCode, &code, nullptr, nullptr);
    if (!file) return false;
    const bool written = TextFileOps::FilePutString(file.get(), code, text) >= 0;
    // A write or close that failed is a failed save, not a saved file.
    if (!file->Close() || !written) {
        file.reset();
        FileOps::DeleteFileForce(fresh);
        return false;
    }
    return ReplaceFileWith(fresh, target);
}

}  // namespace util
