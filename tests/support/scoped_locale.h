// Test support: switches the C library's locale of one category for a scope and puts the old
// one back at its end, also when a fatal assertion leaves the test early. For tests only; not
// thread-safe, like setlocale itself.
#pragma once

#include <clocale>
#include <string>

namespace testsupport {

class ScopedLocale {
public:
    // ok() is false when `name` is not installed; the locale is then left as it was.
    ScopedLocale(int category, const char* name) : m_category(category) {
        if (const char* old = std::setlocale(category, nullptr)) m_old = old;
        m_ok = std::setlocale(category, name) != nullptr;
    }
    ~ScopedLocale() {
        if (!m_old.empty()) std::setlocale(m_category, m_old.c_str());
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool ok() const { return m_ok; }

private:
    int m_category;
    std::string m_old;  // setlocale's answer is overwritten by the next call: kept as a copy
    bool m_ok = false;
};

}  // namespace testsupport
