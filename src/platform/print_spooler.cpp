// The print spooler hand-off; see print_spooler.h.
#include "platform/print_spooler.h"

#include "platform/path_mapper.h"
#include "platform/process.h"
#include "platform/registry_store.h"

namespace platform {

String GetPrintSpoolerProgram() {
    RegistryValue value;
    if (GetRegistryStore().QueryValue(RegistryRoot::CurrentUser, kPrintSpoolerRegistryKey, kPrintSpoolerValue, value) ==
        RegistryStatus::Ok) {
        const String program(RegistryValueText(value));
        if (!program.IsEmpty()) return program;
    }
    return String(kDefaultPrintSpooler);
}

bool PrintFileWithSpooler(const String& file) {
    if (file.IsEmpty()) return false;
    const MappedPath mapped = GetPathMapper().ResolveForReading(file);
    if (!mapped.IsOk() || mapped.path.empty()) return false;
    // "--" ends the options: a file whose name begins with '-' stays a file.
    Process process;
    if (!process.Start({GetPrintSpoolerProgram(), String(u"--"), Utf8ToUtf16(mapped.path)})) return false;
    process.Detach();
    return true;
}

}  // namespace platform
