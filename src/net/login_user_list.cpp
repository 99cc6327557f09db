// CNLoginUserList: lookups by exact name over a small ordered vector.
// The lists are short (the server's users), so a linear search is all it needs.
#include "net/login_user_list.h"

#include <algorithm>

bool CNLoginUserList::HasUser(std::u16string_view name, int32_t skipIndex) const {
    for (size_t i = 0; i < m_users.size(); ++i) {
        if (static_cast<int64_t>(i) == skipIndex) continue;
        if (m_users[i].name.view() == name) return true;
    }
    return false;
}

bool CNLoginUserList::AddUser(std::u16string_view name, std::u16string_view password, uint32_t value1,
                              uint32_t value2) {
    if (HasUser(name, -1)) return false;
    m_users.push_back(LOGINUSER{platform::String(name), platform::String(password), value1, value2});
    return true;
}

bool CNLoginUserList::SetPassword(std::u16string_view name, std::u16string_view password) {
    for (LOGINUSER& user : m_users) {
        if (user.name.view() == name) {
            user.password = platform::String(password);
            return true;
        }
    }
    return false;
}

bool CNLoginUserList::RemoveUser(std::u16string_view name) {
    const auto it = std::find_if(m_users.begin(), m_users.end(),
                                 [name](const LOGINUSER& user) { return user.name.view() == name; });
    if (it == m_users.end()) return false;
    m_users.erase(it);
    return true;
}
