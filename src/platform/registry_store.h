// The settings store that stands in for the registry: hives, key paths and typed values
// (text, 32-bit numbers, binary blocks, each with its byte size) kept in one text file under
// the program's config folder. Several processes may use the same file: every change locks it,
// reads it afresh and replaces it atomically. Not a general database: no deletion, no watching.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/string.h"

namespace platform {

// The five hives. Each is its own tree of keys in the store.
enum class RegistryRoot : uint8_t { CurrentUser, LocalMachine, ClassesRoot, Users, CurrentConfig };

// The kind of a value, with the numbers the registry gives them. Any other number may be stored
// as it is (its data is then kept as bytes).
enum class RegistryType : uint32_t { None = 0, String = 1, ExpandString = 2, Binary = 3, Dword = 4 };

struct RegistryValue {
    RegistryType type = RegistryType::None;
    std::vector<uint8_t> data;  // little-endian numbers; texts as UTF-16LE with their terminator

    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// A REG_SZ value of the text: UTF-16LE with a terminator, (length + 1) * 2 bytes.
RegistryValue MakeRegistryString(std::u16string_view text);
// A REG_DWORD value of 4 bytes.
RegistryValue MakeRegistryDword(uint32_t value);
// A REG_BINARY value of the bytes (empty data gives an empty value).
RegistryValue MakeRegistryBinary(const void* data, size_t size);

// The value's data read as UTF-16LE text up to its first terminator or its end (an odd last byte
// dropped), at most maxChars characters; empty for empty data. The type is not looked at.
std::u16string RegistryValueText(const RegistryValue& value, size_t maxChars = SIZE_MAX);

// The hive's full name ("HKEY_CURRENT_USER"); never empty.
std::u16string_view RegistryRootName(RegistryRoot root);
// The hive of a full name, ASCII case ignored; nullopt for any other text.
std::optional<RegistryRoot> RegistryRootFromName(std::u16string_view name);

enum class RegistryStatus {
    Ok,
    NoKey,         // the key does not exist (or the key path is not valid)
    NoValue,       // the key exists but has no value of that name
    StoreFailure,  // the file could not be read, parsed, locked or written
};

// Key paths are '\'-separated names below a hive; empty names (a leading, trailing or doubled
// '\') are skipped, and an empty path is the hive itself, which always exists but holds no
// values (setting one there gives NoKey, reading one NoValue). Key and value
// names are compared without regard to ASCII case and keep the case they were created with.
class RegistryStore {
public:
    // The program's store: "<config folder>/registry.dat", the folder looked up anew on every
    // call, so a changed XDG_CONFIG_HOME takes effect at once.
    RegistryStore() = default;
    // A store in the given file; the lock file is the same path with ".lock" added.
    explicit RegistryStore(std::string filePath);

    // The file this store uses now; empty when the config folder has no location.
    std::string GetFilePath() const;

    // Ok when the key exists; NoKey when it does not; StoreFailure when the file cannot be read.
    RegistryStatus OpenKey(RegistryRoot root, std::u16string_view keyPath) const;
    // Creates the key and its missing parents (Ok when it already existed); StoreFailure when
    // the file cannot be read or written (the store is then unchanged).
    RegistryStatus CreateKey(RegistryRoot root, std::u16string_view keyPath);
    // The value's type and data into out; NoKey, NoValue or StoreFailure leave out untouched.
    RegistryStatus QueryValue(RegistryRoot root, std::u16string_view keyPath, std::u16string_view name,
                              RegistryValue& out) const;
    // Sets the value in an existing key (replacing one of the same name); NoKey when the key
    // does not exist, StoreFailure when the file cannot be written. The store is unchanged then.
    // A value equal to the one held (type and data) is Ok without writing the file.
    RegistryStatus SetValue(RegistryRoot root, std::u16string_view keyPath, std::u16string_view name,
                            const RegistryValue& value);

private:
    std::string m_filePath;  // empty: the program's store
};

// The program's store (see RegistryStore()).
RegistryStore& GetRegistryStore();

// The program's own key below HKEY_CURRENT_USER.
inline constexpr std::u16string_view kProgramRegistryKey = u"SOFTWARE\\Quillmore\\Trellane6 Browser Vav6";

}  // namespace platform
