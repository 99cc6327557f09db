// The file and folder built-ins over CQGlobal's file operations, which check each path's drive
// first. A function writes its outputs only when it succeeds; failures are the result false.
// Not here: path arithmetic or the operations themselves (util/file_ops.h).
#include "builtins/file_builtins.h"

#include <vector>

#include "builtins/builtin_args.h"
#include "builtins/string_builtins_element.h"
#include "builtins/system_builtins.h"
#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "util/global.h"

namespace builtins {
namespace {

using platform::String;

// The result false; a success leaves the true the caller handed in.
int32_t Done(CNValue& result, bool ok) {
    if (!ok) result.SetBool(0);
    return 1;
}

bool EndsWithSeparator(const String& path) { return !path.IsEmpty() && path.view().back() == u'\\'; }

// ---- Sizes, times and existence.

int32_t GetFileSize(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String path = PopArgTextOrEmpty(args);
    CNValue* output = PopArgValue(args);
    int64_t size = 0;
    if (path.IsEmpty() || !CQGlobal::GetFileSize(path, size)) return Done(result, false);
    if (output) output->SetNumber(static_cast<double>(size));
    return 1;
}

int32_t GetFileLastWriteTime(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String path = PopArgTextOrEmpty(args);
    CNValue* output = PopArgValue(args);
    platform::FileTime time;
    if (path.IsEmpty() || !CQGlobal::GetFileWriteTime(path, time)) return Done(result, false);
    if (output) output->SetTime(time.ticks);
    return 1;
}

int32_t IsFileExist(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    result.SetBool(CQGlobal::FileExists(PopArgText(args)) ? 1 : 0);
    return 1;
}

int32_t IsFolderExist(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    result.SetBool(CQGlobal::FolderExists(PopArgText(args)) ? 1 : 0);
    return 1;
}

// ---- Files.

int32_t CopyFile(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String source = PopArgText(args);
    const String target = PopArgText(args);
    const bool skipSame = detail::PopOptionalBool(args, false);
    if (EndsWithSeparator(target)) return Done(result, CQGlobal::CopyFileToFolder(source, target, skipSame));
    if (skipSame && CQGlobal::IsSameWriteTime(source, target)) return 1;
    return Done(result, CQGlobal::CopyFileChecked(source, target, false));
}

int32_t MoveFile(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String source = PopArgText(args);
    const String target = PopArgText(args);
    const bool skipSame = detail::PopOptionalBool(args, false);
    if (EndsWithSeparator(target)) return Done(result, CQGlobal::MoveFileToFolder(source, target, skipSame));
    if (skipSame && CQGlobal::IsSameWriteTime(source, target)) return 1;
    return Done(result, CQGlobal::MoveFileReplacing(source, target));
}

int32_t RenameFile(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String path = PopArgText(args);
    const String newName = PopArgText(args);
    return Done(result, CQGlobal::RenameFile(path, newName));
}

int32_t DeleteFile(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    return Done(result, CQGlobal::DeleteFileForce(PopArgText(args)));
}

int32_t CopyFileTime(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String source = PopArgText(args);
    const String target = PopArgText(args);
    return Done(result, CQGlobal::SetFileModifyTime(source, target));
}

// ---- Folders.

int32_t MakeFolder(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    return Done(result, CQGlobal::CreateDirectoryTree(PopArgText(args)));
}

int32_t CopyFolder(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String source = PopArgText(args);
    const String target = PopArgText(args);
    const bool skipSame = detail::PopOptionalBool(args, false);
    return Done(result, CQGlobal::CopyFolderTree(source, target, skipSame));
}

int32_t MoveFolder(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String source = PopArgText(args);
    const String target = PopArgText(args);
    const bool skipSame = detail::PopOptionalBool(args, false);
    return Done(result, CQGlobal::MoveFolderTree(source, target, skipSame));
}

int32_t RenameFolder(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String folder = PopArgText(args);
    const String newName = PopArgText(args);
    return Done(result, CQGlobal::RenameFolder(folder, newName));
}

int32_t DeleteFolder(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String folder = PopArgText(args);
    if (!CQGlobal::DeleteFolderTree(folder)) return Done(result, false);
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForReading(folder);
    return Done(result, mapped.IsOk() && platform::RemoveFolder(mapped.path));
}

int32_t BrowseFolder(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const String folder = PopArgText(args);
    CNValue* folderNames = PopArgValue(args);
    CNValue* fileNames = PopArgValue(args);
    const String pattern = detail::PopOptionalText(args, u"");
    std::vector<String> folders;
    std::vector<String> files;
    if (!CQGlobal::FindFiles(folder, folders, files, pattern)) return Done(result, false);
    if (folderNames) SetTextArray(*folderNames, folders);
    if (fileNames) SetTextArray(*fileNames, files);
    return 1;
}

constexpr CommonFunctionEntry kEntries[] = {
    {CommonMethod::GetFileSize, Exactly(2), GetFileSize},
    {CommonMethod::GetFileLastWriteTime, Exactly(2), GetFileLastWriteTime},
    {CommonMethod::IsFileExist, Exactly(1), IsFileExist},
    {CommonMethod::IsFolderExist, Exactly(1), IsFolderExist},
    {CommonMethod::CopyFile, AtLeast(2), CopyFile},
    {CommonMethod::MoveFile, AtLeast(2), MoveFile},
    {CommonMethod::RenameFile, AtLeast(2), RenameFile},
    {CommonMethod::DeleteFile, Exactly(1), DeleteFile},
    {CommonMethod::CopyFileTime, AtLeast(2), CopyFileTime},
    {CommonMethod::MakeFolder, Exactly(1), MakeFolder},
    {CommonMethod::CopyFolder, AtLeast(2), CopyFolder},
    {CommonMethod::MoveFolder, AtLeast(2), MoveFolder},
    {CommonMethod::RenameFolder, AtLeast(2), RenameFolder},
    {CommonMethod::DeleteFolder, Exactly(1), DeleteFolder},
    {CommonMethod::BrowseFolder, AtLeast(3), BrowseFolder},
};

}  // namespace

std::span<const CommonFunctionEntry> GetFileFunctions() { return kEntries; }

}  // namespace builtins
