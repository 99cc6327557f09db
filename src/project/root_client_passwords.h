// The password rules of the root's settings: the installation's default login password, kept in
// the settings store rather than in the code, and the masked text that every display of
// property values shows for a password. Not here: logging in, or where values are displayed.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace project {

// Where the installation's default login password lives in the settings store: this key below
// the program's own key, in the machine hive.
inline constexpr std::u16string_view kLoginSettingsSubkey = u"Login";
inline constexpr std::u16string_view kDefaultLoginPasswordValue = u"DefaultPassword";
// The text a display shows in place of a password.
inline constexpr std::u16string_view kMaskedPassword = u"****";

// The installation's default login password: the stored text, or the setting's own default
// ("wolk") when the store holds no text there or cannot be read.
platform::String GetDefaultLoginPassword();
// Stores the installation's default login password; false when the store cannot be written.
bool SetDefaultLoginPassword(const platform::String& password);

// True for a property whose value is a password: the password attribute bit, or one of the
// names PSLoginPwd and PSHTTPPwd (PSHTTPPwd has no record to carry the bit); false otherwise.
bool IsPasswordProperty(std::u16string_view name, uint32_t attributes);
// The text to display for a property value: "****" for a non-empty password, the text itself
// otherwise (an empty password stays empty).
platform::String MaskPropertyText(std::u16string_view name, uint32_t attributes, const platform::String& text);

}  // namespace project
