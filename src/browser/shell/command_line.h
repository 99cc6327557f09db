// The start-up settings of the application object and the reading of its command line: the
// eight option words, then the first plain argument as the file to open. Not here: what the
// settings start (instance limit, wait, login request: startup.h) or the frame itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/string.h"

namespace browser {

// The instance name used when the command line gives none.
inline constexpr char16_t kDefaultInstanceName[] = u"Quillmore Trellane6 Browser6";

// What the initial shell command does: a new empty document, or open the named file.
enum class StartupCommand { FileNew, FileOpen };

// The application object's settings taken from the command line.
struct StartupSettings {
    platform::String m_strInstanceName = kDefaultInstanceName;  // "InstanceName:"
    int32_t m_nInstanceMax = 0;                                 // "InstanceMax:"; 0 means no limit
    int32_t m_nStartupWaitingTime = 0;                          // "startupwaitingtime:", milliseconds
    platform::String m_strIniFile;                              // "inifile:"
    platform::String m_strIniFileSection;                       // "inifilesection:"
    platform::String m_strLogin;                                // "login:"
    platform::String m_strClientIniFile;                        // "clientinifile:"
    bool m_bHidden = false;                                     // "show:hide" was given

    StartupCommand m_shellCommand = StartupCommand::FileNew;
    platform::String m_fileName;  // the first plain argument; empty when there is none
};

// Reads the arguments after the program name, in order, into settings (fields an argument does
// not name keep their values). An argument that begins with '-' is an option; one that begins
// with '/' is an option only when an option word follows, else it is a plain (absolute POSIX)
// path. Option words match in any letter case over their own length; the value is the text
// after the word. Unknown options are ignored. Always true.
bool ParseCommandLine(const std::vector<platform::String>& arguments, StartupSettings& settings);

// The arguments after the program name of main()'s argv (UTF-8); empty for argc below 2.
std::vector<platform::String> ArgumentsFromArgv(int argc, const char* const* argv);

}  // namespace browser
