#include "platform/on_demand_library.h"

#include <dlfcn.h>

namespace platform::detail {

OnDemandLibrary::OnDemandLibrary(const char* fileName) : m_fileName(fileName) {
    m_handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        const char* reason = dlerror();
        m_error = reason != nullptr ? reason : m_fileName + ": cannot be opened";
    }
}

void* OnDemandLibrary::Find(const char* name) {
    if (m_handle == nullptr) return nullptr;
    void* found = dlsym(m_handle, name);
    if (found == nullptr) m_error = m_fileName + ": no " + name;
    return found;
}

}  // namespace platform::detail
