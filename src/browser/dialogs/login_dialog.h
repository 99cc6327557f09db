// The login dialog with its saved login: node, port, project, user and password, and whether the
// password is kept for next time. The values live in the settings store under the program's
// "Custom" key; a kept password is stored enciphered under the build's login key, never plain.
// Not here: logging in with the values (the callers do that).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

class CNPLoginDialog {
public:
    // The key below HKEY_CURRENT_USER that holds the saved login.
    static constexpr std::u16string_view kSettingsKey = u"SOFTWARE\\Quillmore\\Trellane6 Browser Vav6\\Custom";
    static constexpr uint32_t kDefaultPort = 6001;

    // All texts empty; port and save flag as LoadSettings will set them.
    CNPLoginDialog() = default;

    // Fills the fields from the saved login (the defaults for missing values). The password is
    // read only when the save flag is set; a saved password that does not decipher reads empty.
    void LoadSettings();
    // Writes the fields to the saved login, creating the key when needed. Without the save flag
    // the saved password is emptied, so none remains.
    void SaveSettings();

    // Shows the dialog modally with the fields. True on OK with the fields as accepted (the port
    // must be a whole number of 0 to 4294967295, else the dialog says so and stays open); false
    // (fields unchanged) on Cancel or when no dialog can be shown.
    bool DoModal();

    // Checks and converts the port text as the dialog does; false (port untouched) for anything
    // but a whole number of 0 to 4294967295, surrounding blanks allowed.
    static bool ParsePort(std::u16string_view text, uint32_t& port);

    // The enciphered form of a password ("LoginParam"): upper-case hexadecimal text, empty for an
    // empty password. Both directions go through the program's ANSI code page.
    static platform::String EncryptPassword(const platform::String& password);
    // The password of an enciphered form; empty when it is not valid hexadecimal text or does not
    // decipher.
    static platform::String DecryptPassword(const platform::String& cipherText);

    platform::String m_node;
    uint32_t m_port = kDefaultPort;
    platform::String m_user;
    platform::String m_password;
    platform::String m_project;
    bool m_savePassword = false;
};
