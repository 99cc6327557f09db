// Reading the appended project's trailer: a chain of 644-byte entry headers, each after its data,
// walked from the end of the file towards its start. Every header and every data block is checked
// against the file's bounds, and names that would leave the extraction folder are passed over.
#include "browser/shell/appended_project.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "objects/object_folders.h"
#include "platform/file_descriptor.h"
#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "util/global.h"

namespace browser {

namespace {

using platform::String;

constexpr int64_t kNameBlockSize = 512;
constexpr int64_t kHeaderSize = 644;
constexpr size_t kMagicChars = 64;
constexpr size_t kCopyBlockSize = 4096;
constexpr std::u16string_view kMagic = u"0148324963183415621935140445295260213712064827540742265557244009";
constexpr std::u16string_view kEndMarkerName = u"031119740607200212112003";
static_assert(kMagic.size() == kMagicChars);

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

bool ReadAt(FILE* file, int64_t position, void* buffer, size_t size) {
    return position >= 0 && platform::SeekStream(file, position, platform::SeekOrigin::Begin) &&
           std::fread(buffer, 1, size, file) == size;
}

// UTF-16LE text of up to bytes/2 characters, ending at the first NUL.
String TextOf(const unsigned char* data, size_t bytes) {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        const char16_t ch = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (ch == 0) break;
        text += ch;
    }
    return String(std::move(text));
}

bool HasMagic(const unsigned char* header) {
    for (size_t i = 0; i < kMagicChars; ++i) {
        const char16_t ch = static_cast<char16_t>(header[2 * i] | (header[2 * i + 1] << 8));
        if (ch != kMagic[i]) return false;
    }
    return true;
}

uint32_t SizeOf(const unsigned char* header) {
    const unsigned char* p = header + 640;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// A name that stays inside its folder: not empty, not absolute (a leading separator or a drive)
// and without a ".." component. Both separators count, as the path mapper takes both.
bool IsContainedName(const String& name) {
    if (name.IsEmpty()) return false;
    const char16_t first = name.GetAt(0);
    if (first == u'\\' || first == u'/') return false;
    if (name.GetLength() >= 2 && name.GetAt(1) == u':') return false;
    String pieces = name;
    pieces.Replace(u'/', u'\\');
    for (const String& piece : pieces.Split(u'\\')) {
        if (piece == u"..") return false;
    }
    return true;
}

FilePtr OpenForWriting(const String& path) {
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForWriting(path);
    if (!mapped.IsOk()) return nullptr;
    return FilePtr(platform::OpenStream(mapped.path, "wb"));
}

bool CopyData(FILE* from, int64_t start, uint32_t size, FILE* to) {
    if (!platform::SeekStream(from, start, platform::SeekOrigin::Begin)) return false;
    std::array<unsigned char, kCopyBlockSize> buffer;
    uint32_t left = size;
    while (left > 0) {
        const size_t chunk = left < kCopyBlockSize ? left : kCopyBlockSize;
        if (std::fread(buffer.data(), 1, chunk, from) != chunk || std::fwrite(buffer.data(), 1, chunk, to) != chunk)
            return false;
        left -= static_cast<uint32_t>(chunk);
    }
    return true;
}

}  // namespace

bool ReadAppendedProject(const std::string& programFile, const String& dataFolder, String& path) {
    path.Empty();
    const FilePtr program(platform::OpenStream(programFile, "rb"));
    if (!program) return false;
    if (!platform::SeekStream(program.get(), 0, platform::SeekOrigin::End)) return false;
    const int64_t fileSize = platform::TellStream(program.get());
    if (fileSize < kNameBlockSize + kHeaderSize) return true;  // too short to hold a trailer

    std::array<unsigned char, kNameBlockSize> nameBlock;
    if (!ReadAt(program.get(), fileSize - kNameBlockSize, nameBlock.data(), nameBlock.size())) return true;
    const String projectName = TextOf(nameBlock.data(), nameBlock.size());
    // Only ".xml" of the project's own name goes: the data folder's text is left as it is.
    String folderName = projectName;
    folderName.Replace(u".xml", u"");
    const String folder = dataFolder + folderName;

    std::array<unsigned char, kHeaderSize> header;
    int64_t position = fileSize - kNameBlockSize - kHeaderSize;
    int counted = 0;
    int extracted = 0;
    while (ReadAt(program.get(), position, header.data(), header.size()) && HasMagic(header.data())) {
        const String entryName = TextOf(header.data() + 128, 512);
        const uint32_t size = SizeOf(header.data());
        if (size == 0 && entryName == String(kEndMarkerName)) break;
        // A project name that climbs out, or a block that would begin before the file does,
        // ends the chain as a missing magic would.
        if (!IsContainedName(projectName) || size > position) break;
        const int64_t dataStart = position - size;
        if (++counted == 1) CQGlobal::CreateDirectoryTree(folder + u"\\");

        String name = entryName;
        name.Replace(u'/', u'\\');
        if (IsContainedName(name)) {
            const String output = folder + u"\\" + name;
            const String outputFolder = CQGlobal::GetParentFolder(output);
            if (outputFolder != folder) CQGlobal::CreateDirectoryTree(outputFolder + u"\\");
            const FilePtr target = OpenForWriting(output);
            if (!target) return false;
            if (!CopyData(program.get(), dataStart, size, target.get())) return false;
            ++extracted;
        }
        position = dataStart - kHeaderSize;
    }
    if (extracted > 0) path = folder + u"\\" + projectName;
    return true;
}

bool ReadAppendedProject(String& path) {
    path.Empty();
    const String program = CQGlobal::Instance().m_programPath;
    const String dataFolder = GetAppDataFolder();
    if (program.IsEmpty() || dataFolder.IsEmpty()) return false;
    return ReadAppendedProject(program.ToUtf8(), dataFolder, path);
}

}  // namespace browser
