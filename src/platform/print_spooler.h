// Files handed to the system's print spooler: the spooler program (a setting, "lp" by default)
// started with an argument vector, never through a shell. Not here: printing pages we draw
// ourselves (print_job.h).
#pragma once

#include <string_view>

#include "platform/string.h"

namespace platform {

// The settings key (below HKEY_CURRENT_USER) and value that name the spooler program.
inline constexpr std::u16string_view kPrintSpoolerRegistryKey = u"SOFTWARE\\Quillmore\\Trellane6 Browser Vav6\\Print";
inline constexpr std::u16string_view kPrintSpoolerValue = u"SpoolerProgram";
inline constexpr std::u16string_view kDefaultPrintSpooler = u"lp";

// The spooler program the settings name; "lp" when they name none (or an empty text).
String GetPrintSpoolerProgram();

// Starts the spooler program with "--" and the file's POSIX path (mapped from a Windows-form
// path) and does not wait for it. False when the file is empty, its path cannot be mapped, or
// the program cannot be started.
bool PrintFileWithSpooler(const String& file);

}  // namespace platform
