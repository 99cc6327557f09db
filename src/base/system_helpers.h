// Message boxes with formatted text, registry keys and values in the settings store, and starting
// a program, for the base library. The message box itself belongs to the user interface: it
// registers a MessageBoxService here. Not the global utility object's registry value objects.
#pragma once

#include <cstdint>

#include "platform/registry_store.h"
#include "platform/string.h"
#include "platform/string_format.h"

// What the user interface gives the base library: a message box and the program's string table.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the text with the style's buttons; returns the button pressed, 0 when it cannot show.
    virtual int ShowMessageBox(const platform::String& text, uint32_t style) = 0;
    // The string table's text of the id; false when there is none.
    virtual bool LoadResourceString(uint32_t id, platform::String& text) = 0;
};

// Sets the service (null removes it); the caller keeps it alive while it is set.
void SetMessageBoxService(MessageBoxService* service);
// Shows the text with an OK button (style 0); 0 when no service is set.
int ShowMessageBoxText(const platform::String& text);
// The string table's text of the id; false when there is none or no service is set.
bool LoadResourceText(uint32_t id, platform::String& text);

// Shows the printf-style formatted text with an OK button; the button pressed, 0 when none could show.
template <typename... Args>
int MessageBoxFormat(std::u16string_view format, const Args&... args) {
    return ShowMessageBoxText(platform::Format(format, args...));
}
// The same with the format taken from the string table; 0 when the id has no text.
template <typename... Args>
int MessageBoxResource(uint32_t stringId, const Args&... args) {
    platform::String format;
    if (!LoadResourceText(stringId, format)) return 0;
    return ShowMessageBoxText(platform::Format(format.view(), args...));
}

// An open key as RegCreateKeyWithDefault hands it out: where it is. Closing it releases nothing.
struct RegKeyHandle {
    platform::RegistryRoot root = platform::RegistryRoot::CurrentUser;
    platform::String path;
    bool open = false;
};

// 1 when the key exists, else 0.
int RegKeyExists(platform::RegistryRoot root, const platform::String& keyPath);
// Creates the key (and its parents) when missing; with a default text sets its unnamed value to it
// (REG_SZ with the terminator); with outKey hands the open key to the caller (outKey is closed
// first). 1, or 0 when a step fails.
int RegCreateKeyWithDefault(platform::RegistryRoot root, const platform::String& keyPath, RegKeyHandle* outKey,
                            const char16_t* defaultText);
// Creates or opens the key and sets the value to size bytes of data with the type; 1, or 0 when a
// step fails.
int RegWriteValue(platform::RegistryRoot root, const platform::String& keyPath, const platform::String& valueName,
                  const void* data, uint32_t size, uint32_t type);
// Creates the key when missing, then reads the value: exactly size bytes are copied into the
// buffer and give 1; a shorter value copies its bytes and gives 0; a missing value, one larger than
// size, or a failing store gives 0 with the buffer untouched.
int RegReadValue(platform::RegistryRoot root, const platform::String& keyPath, const platform::String& valueName,
                 void* buffer, uint32_t size);

// Starts the program (a path or a name, see platform::ResolveProgram) with the arguments (split by
// the Windows rules; null or empty: none) in the working folder (empty: the current one), in a
// session of its own; with wait 1 waits for it to end. 1 when it started, else 0.
int StartProcess(const char16_t* program, const char16_t* arguments, const char16_t* folder, int wait);
