// The installation's default login password in the settings store, and the display masking.
#include "project/root_client_passwords.h"

#include "objects/property_types.h"
#include "platform/registry_store.h"

namespace project {
namespace {

// The setting's default: the word the installation has always shipped with.
constexpr std::u16string_view kShippedLoginPassword = u"wolk";

platform::String LoginSettingsKey() {
    return platform::String(platform::kProgramRegistryKey) + u"\\" + platform::String(kLoginSettingsSubkey);
}

}  // namespace

platform::String GetDefaultLoginPassword() {
    platform::RegistryValue stored;
    const platform::RegistryStatus status = platform::GetRegistryStore().QueryValue(
        platform::RegistryRoot::LocalMachine, LoginSettingsKey().view(), kDefaultLoginPasswordValue, stored);
    if (status != platform::RegistryStatus::Ok || stored.type != platform::RegistryType::String) {
        return platform::String(kShippedLoginPassword);
    }
    return platform::String(platform::RegistryValueText(stored));
}

bool SetDefaultLoginPassword(const platform::String& password) {
    platform::RegistryStore& store = platform::GetRegistryStore();
    const platform::String key = LoginSettingsKey();
    if (store.CreateKey(platform::RegistryRoot::LocalMachine, key.view()) != platform::RegistryStatus::Ok) {
        return false;
    }
    return store.SetValue(platform::RegistryRoot::LocalMachine, key.view(), kDefaultLoginPasswordValue,
                          platform::MakeRegistryString(password.view())) == platform::RegistryStatus::Ok;
}

bool IsPasswordProperty(std::u16string_view name, uint32_t attributes) {
    return (attributes & objects::PropAttr::kPassword) != 0 || name == u"PSLoginPwd" || name == u"PSHTTPPwd";
}

platform::String MaskPropertyText(std::u16string_view name, uint32_t attributes, const platform::String& text) {
    if (text.IsEmpty() || !IsPasswordProperty(name, attributes)) return text;
    return platform::String(kMaskedPassword);
}

}  // namespace project
