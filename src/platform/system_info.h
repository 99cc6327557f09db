// What the system built-ins ask of the machine: the millisecond counter, the host's short name,
// its IPv4 addresses (from the network interfaces), the printers CUPS knows, the primary
// screen's size, the program's folder, a warning beep and drive volume data.
// Not here: paths or file operations (path_mapper.h, file_system.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/string.h"

namespace platform {

// The computer's name: the host name up to its first '.', upper-cased (ASCII) and cut to 15
// characters; false, name unchanged, when the system gives none.
bool GetComputerNameText(String& name);

// The IPv4 addresses of the interfaces that are up, in dotted form: the other interfaces' first,
// loopback ones only when there is nothing else. False, list unchanged, when the interfaces
// cannot be read; an empty list when none has an IPv4 address.
bool GetIPv4Addresses(std::vector<std::string>& addresses);

// The names of the printers the CUPS client lists ("lpstat -e"); false, list unchanged, when
// there is no client, it fails or it lists none.
bool GetPrinterNames(std::vector<String>& names);

// The primary screen's size in pixels; 0 and 0 when there is no screen (no GUI session).
void GetPrimaryScreenSize(int32_t& width, int32_t& height);

// Sounds the warning beep when a GUI session is running; nothing otherwise.
void PlayWarningBeep();

// The program's own executable file (POSIX, every link resolved); empty when it cannot be read.
std::string GetExecutablePath();
// The folder of the program's own executable (POSIX); empty when it cannot be read.
std::string GetExecutableFolder();

struct VolumeInfo {
    uint64_t freeBytes = 0;  // available to this user
    uint64_t totalBytes = 0;
    String label;         // empty: the file systems here carry no label we can read
    uint32_t serial = 0;  // the file system id, cut to 32 bits
};
// The volume holding the POSIX folder; false, info unchanged, when it cannot be queried.
bool GetVolumeInfo(const std::string& folder, VolumeInfo& info);

}  // namespace platform
