// The registry, mail, program, message-box, clipboard, print-text, path and theme built-ins
// (ids 149 to 151, 155 to 158, 162 to 167 and 174) and the program launcher they start programs
// through. Programs get an argument vector, never a shell. Not here: the user-interface services
// (ui_services.h), file encryption or Wake-on-LAN.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "builtins/builtin_dispatch.h"
#include "platform/string.h"

namespace builtins {

struct LaunchRequest {
    std::vector<platform::String> arguments;  // arguments[0] names the program
    bool wait = false;
    int32_t timeoutMs = 0;                     // with wait; negative: without limit
    std::optional<std::string> standardInput;  // written to the program's standard input
};

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts the program. False when it cannot be started. exitCode: 0 without waiting, the
    // program's code when it ended in time, -1 after a time-out (the program is ended then).
    virtual bool Launch(const LaunchRequest& request, int32_t& exitCode) = 0;
};

// The launcher in use (the one set, else one over platform processes); never null.
ProgramLauncher& GetProgramLauncher();
// Sets the launcher (null: back to the default); returns the previous one (null for the default).
ProgramLauncher* SetProgramLauncher(ProgramLauncher* launcher);

// The setting (DWORD below the program's key) that puts the mail password on the command line;
// missing or 0: the password goes to the mail program's standard input.
inline constexpr std::u16string_view kMailPasswordOnCommandLineSetting = u"MailPasswordOnCommandLine";

struct MailArguments {
    platform::String loginType, encoding, pop3Server, smtpServer, account, password;
    int32_t pop3Port = 0, smtpPort = 0;
    bool spa = false, ssl = false;
    platform::String from, to, cc, bcc, subject, message, attachedFiles;
};

// The mail program's arguments: "qm_sendmail.exe", then one argument per switch with its value
// as it is, "/outputfolder:" empty, then "/spa" and "/ssl" when set. Without passwordOnCommandLine
// "/password:" stays empty (the password goes to standard input). Never empty.
std::vector<platform::String> BuildSendMailArguments(const MailArguments& mail, bool passwordOnCommandLine);

// The family's entries for the dispatcher; never empty.
std::span<const CommonFunctionEntry> GetShellFunctions();

}  // namespace builtins
