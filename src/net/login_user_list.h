// CNLoginUserList: the ordered list of login users that the user functions of the login
// connection carry (name, password, two numbers passed through unchanged).
// Not here: the requests that send or fill it (login_server.h) or the scripts' view of it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/string.h"

struct LOGINUSER {
    platform::String name;      // unique within a list, compared exactly
    platform::String password;  // empty in records read from the server
    uint32_t value1 = 0;
    uint32_t value2 = 0;
};

class CNLoginUserList {
public:
    // True when a record of that name exists at an index other than skipIndex (-1 skips none).
    bool HasUser(std::u16string_view name, int32_t skipIndex = -1) const;
    // False (nothing added) when the name is already listed; else appends the record.
    bool AddUser(std::u16string_view name, std::u16string_view password, uint32_t value1, uint32_t value2);
    // False when no record has that name; else replaces its password.
    bool SetPassword(std::u16string_view name, std::u16string_view password);
    // False when no record has that name; else removes it (the later records move up).
    bool RemoveUser(std::u16string_view name);

    // 0 for an empty list.
    size_t GetCount() const { return m_users.size(); }
    // The record at index; the caller keeps index below GetCount().
    const LOGINUSER& GetAt(size_t index) const { return m_users[index]; }
    // Removes every record.
    void RemoveAll() { m_users.clear(); }

private:
    std::vector<LOGINUSER> m_users;
};
