// Registry values, processes, privileges and the image printing program of CQGlobal: one-shot
// reads and writes, the small value objects that remember where a setting lives, starting and
// closing other programs. The store itself is platform/registry_store.h, processes are
// platform/process.h; no state is kept here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"
#include "platform/string.h"

namespace util {

// A rectangle as REGRECT stores it: four signed 32-bit values, 16 bytes.
struct RegistryRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    friend bool operator==(const RegistryRect&, const RegistryRect&) = default;
};

namespace detail {

// How each value object reads and writes its kind of value. Decode returns false when the stored
// data does not give a value; it may have written part of cached (as a short read does).
struct RegDwordCodec {
    using Value = uint32_t;
    static bool Decode(const platform::RegistryValue& stored, Value& cached);
    static platform::RegistryValue Encode(const Value& value);
    static constexpr bool kSkipNeedsRead = false;
};
struct RegStringCodec {
    using Value = platform::String;
    static bool Decode(const platform::RegistryValue& stored, Value& cached);
    static platform::RegistryValue Encode(const Value& value);
    static constexpr bool kSkipNeedsRead = false;
};
struct RegWStringCodec {
    using Value = std::u16string;
    static bool Decode(const platform::RegistryValue& stored, Value& cached);
    static platform::RegistryValue Encode(const Value& value);
    static constexpr bool kSkipNeedsRead = false;
};
struct RegStringListCodec {
    using Value = std::vector<platform::String>;
    static bool Decode(const platform::RegistryValue& stored, Value& cached);
    static platform::RegistryValue Encode(const Value& value);
    static constexpr bool kSkipNeedsRead = true;  // an unread list is always written
};
struct RegBinary8Codec {
    using Value = std::array<uint32_t, 2>;
    static bool Decode(const platform::RegistryValue& stored, Value& cached);
    static platform::RegistryValue Encode(const Value& value);
    static constexpr bool kSkipNeedsRead = false;
};
struct RegRectCodec {
    using Value = RegistryRect;
    static bool Decode(const platform::RegistryValue& stored, Value& cached);
    static platform::RegistryValue Encode(const Value& value);
    static constexpr bool kSkipNeedsRead = false;
};

// The common scheme of the value objects: a full value path split into key path and value name,
// a cached value and a default, a read flag (set once a read or write succeeded) and an always
// flag (every get reads again, every assignment writes). Registry failures are silent.
template <typename Codec>
class RegistryValueObject {
public:
    using Value = typename Codec::Value;

    // Root HKEY_CURRENT_USER, empty path and name, value and default empty, both flags clear.
    RegistryValueObject() = default;
    // Splits the path ("\SOFTWARE\A\Name": key SOFTWARE\A, value Name) and reads once.
    RegistryValueObject(std::u16string_view fullPath, Value defaultValue, bool always,
                        platform::RegistryRoot root = platform::RegistryRoot::CurrentUser);

    // Reads the store now: the value read, or the default (not stored) when the read fails.
    Value Read();
    // The cached value when it was read and the always flag is clear; else a new Read.
    Value Get();

    const platform::String& GetKeyPath() const { return m_keyPath; }
    const platform::String& GetValueName() const { return m_valueName; }
    platform::RegistryRoot GetRoot() const { return m_root; }
    bool IsRead() const { return m_read; }
    bool IsAlways() const { return m_always; }

protected:
    // Caches and writes the value, unless it equals the cached one and the always flag is clear.
    void Assign(const Value& value);
    // What Get resolves to, without a copy: the cached value after a good read, else the default.
    const Value& Current();
    // Reads into the cached value; false (cached value kept) when the read fails.
    bool ReadNow();

    platform::RegistryRoot m_root = platform::RegistryRoot::CurrentUser;
    platform::String m_valueName;
    platform::String m_keyPath;
    Value m_value{};
    Value m_default{};
    bool m_read = false;
    bool m_always = false;
};

}  // namespace detail

class RegistryOps {
public:
    using RegistryRoot = platform::RegistryRoot;

    // A REG_DWORD setting (4 bytes).
    class REGDWORD : public detail::RegistryValueObject<detail::RegDwordCodec> {
    public:
        using RegistryValueObject::RegistryValueObject;
        REGDWORD& operator=(uint32_t value) {
            Assign(value);
            return *this;
        }
    };

    // A REG_SZ setting, (length + 1) * 2 bytes.
    class REGSTRING : public detail::RegistryValueObject<detail::RegStringCodec> {
    public:
        using RegistryValueObject::RegistryValueObject;
        REGSTRING& operator=(const platform::String& value) {
            Assign(value);
            return *this;
        }
    };

    // A list of texts in one REG_SZ value, joined by line feeds; read back split and trimmed.
    class REGSTRINGLIST : public detail::RegistryValueObject<detail::RegStringListCodec> {
    public:
        using RegistryValueObject::RegistryValueObject;
        // Copies the current list (Get's rules) into out.
        void Get(std::vector<platform::String>& out) { out = Current(); }
        REGSTRINGLIST& operator=(const std::vector<platform::String>& value) {
            Assign(value);
            return *this;
        }
    };

    // Two unsigned 32-bit values as 8 bytes of REG_BINARY; a read takes the first 8 bytes.
    class REGBINARY8 : public detail::RegistryValueObject<detail::RegBinary8Codec> {
    public:
        using RegistryValueObject::RegistryValueObject;
        REGBINARY8& operator=(const Value& value) {
            Assign(value);
            return *this;
        }
    };

    // A rectangle as 16 bytes of REG_BINARY.
    class REGRECT : public detail::RegistryValueObject<detail::RegRectCodec> {
    public:
        using RegistryValueObject::RegistryValueObject;
        REGRECT& operator=(const RegistryRect& value) {
            Assign(value);
            return *this;
        }
    };

    // As REGSTRING, the text held as a standard wide string.
    class REGWSTRING : public detail::RegistryValueObject<detail::RegWStringCodec> {
    public:
        using RegistryValueObject::RegistryValueObject;
        // The current text (Get's rules) without a copy; valid until the next call on this object.
        const char16_t* Get() { return Current().c_str(); }
        // The same, copied.
        void Get(std::u16string& out) { out = Current(); }
        REGWSTRING& operator=(const std::u16string& value) {
            Assign(value);
            return *this;
        }
    };

    // As REGDWORD.
    class REGWDWORD : public detail::RegistryValueObject<detail::RegDwordCodec> {
    public:
        using RegistryValueObject::RegistryValueObject;
        REGWDWORD& operator=(uint32_t value) {
            Assign(value);
            return *this;
        }
    };

    // ---- One-shot calls: true on success; otherwise error holds "Unable to Access the Registry
    // Path :- <key path>" or "Unable to Access the Registry Key :- <key path> :: <value name>".

    // The hive of "HKEY_CURRENT_USER" and its kin (ASCII case ignored); defaultRoot otherwise.
    static RegistryRoot ParseRegistryRoot(std::u16string_view name, RegistryRoot defaultRoot);
    // Reads a value of at most 256 bytes (127 characters and the terminator) as text.
    static bool RegReadString(RegistryRoot root, const platform::String& keyPath, const platform::String& valueName,
                              platform::String& text, platform::String& error);
    // Creates the key when needed and writes a REG_SZ value.
    static bool RegWriteString(RegistryRoot root, const platform::String& keyPath, const platform::String& valueName,
                               const platform::String& text, platform::String& error);
    // Reads a value of at most 4 bytes into number (a shorter one fills its low bytes).
    static bool RegReadDword(RegistryRoot root, const platform::String& keyPath, const platform::String& valueName,
                             uint32_t& number, platform::String& error);
    // Creates the key when needed and writes a REG_DWORD value.
    static bool RegWriteDword(RegistryRoot root, const platform::String& keyPath, const platform::String& valueName,
                              uint32_t number, platform::String& error);

    // ---- Processes and privileges

    // Starts the command line (split by the Windows rules, never through a shell) in the working
    // folder (empty: the current one). With wait, waits up to timeoutMs (-1: without limit):
    // exitCode gets the exit code, or -1 when the process timed out (killed first when
    // terminateOnTimeout is set), was ended by a signal or could not be observed; without wait it
    // gets 0. The show flag has no effect here. False when the process could not be started.
    static bool RunProcess(const platform::String& commandLine, const platform::String& workingFolder, bool wait,
                           int32_t timeoutMs, bool show, bool terminateOnTimeout, int32_t* exitCode);
    // "SHOWNORMAL" 1, "HIDE" 0, "MAXIMIZE" 3, "MINIMIZE" 6 (ASCII case ignored); 1 for anything else.
    static int ParseShowCommand(std::u16string_view name);
    // Asks the process to end and waits up to timeoutMs: 1 when it ended, 2 when it had to be
    // killed, 0 when it does not exist, may not be signalled or could not be killed.
    static int CloseProcessById(uint32_t processId, int32_t timeoutMs);
    // As CloseProcessById; the window (a native window id) cannot be reached from here, so the
    // process is asked to end as a whole.
    static int CloseProcessWindow(uintptr_t window, uint32_t processId, int32_t timeoutMs);
    // True: the platform checks privileges.
    static bool IsWindowsNT();
    // Whether the process may already do what the privilege allows: "SeSystemtimePrivilege" needs
    // the capability to set the clock, "SeShutdownPrivilege" the one to reboot or logind's consent.
    // Nothing is gained here. False for any other name.
    static bool EnablePrivilege(std::u16string_view privilegeName);

    // ---- Image printing

    // The image printing program's arguments: "printimage.exe", "/file:<file>", then for each of
    // printer, paper, orientation, title, footer and document name that is not empty
    // "/printer:", "/paper:", "/orient:", "/title:", "/footer:" or "/doc:" with its value, and
    // "/del" with the delete flag. Each is one argument, so no value can add an option.
    static std::vector<platform::String> BuildPrintImageArguments(
        const platform::String& file, const platform::String& printer, const platform::String& paper,
        const platform::String& orientation, const platform::String& title, const platform::String& footer,
        const platform::String& documentName, bool deleteFile);
    // Starts the image printing program with those arguments, without waiting. The program is
    // the one the program settings map "printimage.exe" to, else "trellane-printimage" from the
    // program's folder or the PATH. False when it could not be started.
    static bool PrintImageFile(const platform::String& file, const platform::String& printer,
                               const platform::String& paper, const platform::String& orientation,
                               const platform::String& title, const platform::String& footer,
                               const platform::String& documentName, bool deleteFile);
};

}  // namespace util
