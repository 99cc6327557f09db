// The login dialog's fields, their checks and the saved login. The password cipher is the one of
// the encrypted project files, under a login key kept in the settings (see LoginKey), so that
// installations sharing the key read each other's saved passwords; the store file itself is private to the user (mode
// 0600).
#include "browser/dialogs/login_dialog.h"

#include <string>

#include "builtins/blowfish_buffer.h"
#include "platform/code_page.h"
#include "platform/login_form.h"
#include "platform/string_format.h"
#include "util/global.h"

namespace {

// The login key: 12 ASCII letters and digits, the settings value "LoginKey" beside the saved
// login, with the build's key as its default. Installations that must read each other's saved
// values share the key; a value of another length falls back to the default.
#ifdef TRELLANE_LOGIN_KEY
constexpr std::string_view kDefaultLoginKey = TRELLANE_LOGIN_KEY;
#else
constexpr std::string_view kDefaultLoginKey = "Tr6qLgn4Kx92";
#endif
static_assert(kDefaultLoginKey.size() == 12);

platform::String ValuePath(std::u16string_view name) {
    return platform::String(CNPLoginDialog::kSettingsKey) + u"\\" + platform::String(name);
}

std::string LoginKey() {
    const platform::String defaultKey = platform::String::FromUtf8(kDefaultLoginKey);
    CQGlobal::REGSTRING key(ValuePath(u"LoginKey").view(), defaultKey, true);
    const std::string text = key.Get().ToUtf8();
    return text.size() == kDefaultLoginKey.size() ? text : std::string(kDefaultLoginKey);
}

}  // namespace

bool CNPLoginDialog::ParsePort(std::u16string_view text, uint32_t& port) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t')) ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
    if (begin == end) return false;
    uint64_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        value = value * 10 + static_cast<uint64_t>(text[i] - u'0');
        if (value > UINT32_MAX) return false;
    }
    port = static_cast<uint32_t>(value);
    return true;
}

platform::String CNPLoginDialog::EncryptPassword(const platform::String& password) {
    platform::CodePageConverter ansi(CQGlobal::GetAnsiCodePage());
    std::string bytes;
    if (!ansi.FromUtf16(password.view(), bytes)) return platform::String();
    return platform::String::FromUtf8(BlowfishEncryptToHexString(LoginKey(), bytes));
}

platform::String CNPLoginDialog::DecryptPassword(const platform::String& cipherText) {
    const std::string hex = cipherText.ToUtf8();
    const std::string plain = BlowfishDecryptHexString(LoginKey(), hex);
    platform::CodePageConverter ansi(CQGlobal::GetAnsiCodePage());
    std::u16string text;
    if (plain.empty() || !ansi.ToUtf16(plain, text)) return platform::String();
    return platform::String(std::move(text));
}

void CNPLoginDialog::LoadSettings() {
    CQGlobal::REGSTRING node(ValuePath(u"LoginNode").view(), platform::String(), true);
    CQGlobal::REGDWORD port(ValuePath(u"LoginPanelPort").view(), kDefaultPort, true);
    CQGlobal::REGSTRING project(ValuePath(u"LoginProject").view(), platform::String(), true);
    CQGlobal::REGSTRING user(ValuePath(u"LoginUser").view(), platform::String(), true);
    CQGlobal::REGDWORD savePassword(ValuePath(u"LoginSavePwd").view(), 0, true);
    m_node = node.Get();
    m_port = port.Get();
    m_project = project.Get();
    m_user = user.Get();
    m_savePassword = savePassword.Get() != 0;
    if (m_savePassword) {
        CQGlobal::REGSTRING param(ValuePath(u"LoginParam").view(), platform::String(), true);
        m_password = DecryptPassword(param.Get());
    }
}

void CNPLoginDialog::SaveSettings() {
    // Each value object creates the key when it writes and is missing.
    CQGlobal::REGSTRING node(ValuePath(u"LoginNode").view(), platform::String(), true);
    CQGlobal::REGDWORD port(ValuePath(u"LoginPanelPort").view(), kDefaultPort, true);
    CQGlobal::REGSTRING project(ValuePath(u"LoginProject").view(), platform::String(), true);
    CQGlobal::REGSTRING user(ValuePath(u"LoginUser").view(), platform::String(), true);
    CQGlobal::REGSTRING param(ValuePath(u"LoginParam").view(), platform::String(), true);
    CQGlobal::REGDWORD savePassword(ValuePath(u"LoginSavePwd").view(), 0, true);
    node = m_node;
    port = m_port;
    project = m_project;
    user = m_user;
    param = m_savePassword ? EncryptPassword(m_password) : platform::String();
    savePassword = m_savePassword ? 1u : 0u;
}

bool CNPLoginDialog::DoModal() {
    platform::LoginFormFields fields;
    fields.node = m_node;
    fields.port = platform::Format(u"%u", m_port);
    fields.project = m_project;
    fields.user = m_user;
    fields.password = m_password;
    fields.savePassword = m_savePassword;
    const platform::LoginFormCheck check = [](const platform::LoginFormFields& edited) {
        uint32_t port = 0;
        return ParsePort(edited.port.view(), port) ? platform::String()
                                                   : platform::String(u"Please enter an unsigned integer.");
    };
    if (!platform::RunLoginForm(fields, check)) return false;
    uint32_t port = m_port;
    if (!ParsePort(fields.port.view(), port)) return false;
    m_node = fields.node;
    m_port = port;
    m_project = fields.project;
    m_user = fields.user;
    m_password = fields.password;
    m_savePassword = fields.savePassword;
    return true;
}
