// CQGlobal's process operations: running a command line, closing a process, the privilege checks
// and starting the image printing program. The process work itself is platform/process.h.
#include "util/registry_ops.h"

#include "platform/process.h"
#include "util/global.h"

namespace util {

namespace {

using platform::String;

constexpr char16_t kImagePrinterName[] = u"printimage.exe";
constexpr char kImagePrinterProgram[] = "trellane-printimage";

// Our own image printer when the settings map none: beside the program file, else on the PATH.
String DefaultImagePrinter() {
    const String& folder = CQGlobal::Instance().m_programFolder;
    if (!folder.IsEmpty()) {
        String besideProgram = folder;
        if (!besideProgram.EndsWith(u"/")) besideProgram += u'/';
        besideProgram += String(kImagePrinterProgram);
        if (platform::IsExecutableFile(besideProgram.ToUtf8())) return besideProgram;
    }
    return String(kImagePrinterProgram);
}

}  // namespace

bool RegistryOps::RunProcess(const String& commandLine, const String& workingFolder, bool wait, int32_t timeoutMs,
                             bool /*show*/, bool terminateOnTimeout, int32_t* exitCode) {
    platform::ProcessOptions options;
    options.workingFolder = workingFolder;
    platform::Process process;
    if (!process.Start(platform::SplitCommandLine(commandLine.view()), options)) return false;
    if (!wait) {
        if (exitCode) *exitCode = 0;
        return true;  // the reaper takes the child
    }
    int code = -1;
    const platform::WaitResult result = process.Wait(timeoutMs < 0 ? -1 : timeoutMs, code);
    if (result == platform::WaitResult::TimedOut) {
        code = -1;
        if (terminateOnTimeout) process.Kill();
    } else if (result == platform::WaitResult::Failed) {
        code = -1;
    }
    if (exitCode) *exitCode = code;
    return true;
}

int RegistryOps::ParseShowCommand(std::u16string_view name) {
    struct Entry {
        std::u16string_view name;
        int command;
    };
    static constexpr Entry kCommands[] = {{u"SHOWNORMAL", 1}, {u"HIDE", 0}, {u"MAXIMIZE", 3}, {u"MINIMIZE", 6}};
    for (const Entry& entry : kCommands)
        if (platform::CompareNoCase(name, entry.name) == 0) return entry.command;
    return 1;
}

int RegistryOps::CloseProcessById(uint32_t processId, int32_t timeoutMs) {
    if (processId == 0 || processId > static_cast<uint32_t>(INT32_MAX)) return 0;
    return static_cast<int>(platform::CloseProcess(static_cast<pid_t>(processId), timeoutMs));
}

int RegistryOps::CloseProcessWindow(uintptr_t /*window*/, uint32_t processId, int32_t timeoutMs) {
    return CloseProcessById(processId, timeoutMs);
}

bool RegistryOps::IsWindowsNT() { return true; }

bool RegistryOps::EnablePrivilege(std::u16string_view privilegeName) {
    if (platform::CompareNoCase(privilegeName, u"SeSystemtimePrivilege") == 0)
        return platform::HasCapability(platform::Capability::SetSystemTime);
    if (platform::CompareNoCase(privilegeName, u"SeShutdownPrivilege") == 0)
        return platform::HasCapability(platform::Capability::Shutdown) || platform::CanPowerOffThroughLogind();
    return false;
}

std::vector<String> RegistryOps::BuildPrintImageArguments(const String& file, const String& printer,
                                                          const String& paper, const String& orientation,
                                                          const String& title, const String& footer,
                                                          const String& documentName, bool deleteFile) {
    std::vector<String> arguments{String(kImagePrinterName), String(u"/file:") + file};
    const std::pair<const char16_t*, const String*> options[] = {
        {u"/printer:", &printer}, {u"/paper:", &paper},   {u"/orient:", &orientation},
        {u"/title:", &title},     {u"/footer:", &footer}, {u"/doc:", &documentName}};
    for (const auto& [option, value] : options)
        if (!value->IsEmpty()) arguments.push_back(String(option) + *value);
    if (deleteFile) arguments.emplace_back(u"/del");
    return arguments;
}

bool RegistryOps::PrintImageFile(const String& file, const String& printer, const String& paper,
                                 const String& orientation, const String& title, const String& footer,
                                 const String& documentName, bool deleteFile) {
    std::vector<String> arguments =
        BuildPrintImageArguments(file, printer, paper, orientation, title, footer, documentName, deleteFile);
    if (platform::ResolveProgram(arguments[0]).empty()) arguments[0] = DefaultImagePrinter();
    platform::Process process;
    if (!process.Start(arguments)) return false;
    process.Detach();
    return true;
}

}  // namespace util
