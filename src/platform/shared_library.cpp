// Shared libraries over dlopen, dlsym and dlclose. Libraries load with RTLD_NOW, so a missing
// symbol fails the load instead of a later call, and RTLD_LOCAL, so one library's symbols do not
// bind the next one's.
#include "platform/shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace platform {

SharedLibrary::~SharedLibrary() { Unload(); }

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_error(std::move(other.m_error)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        Unload();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_error = std::move(other.m_error);
    }
    return *this;
}

bool SharedLibrary::Load(const std::string& path) {
    Unload();
    m_error.clear();
    // dlopen looks a name without '/' up in the system's library folders; we only load files.
    if (path.find('/') == std::string::npos) {
        m_error = "not a path: " + path;
        return false;
    }
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        m_error = why ? why : "cannot load " + path;
        return false;
    }
    return true;
}

void* SharedLibrary::FindSymbol(const char* name) const {
    if (!m_handle || !name) return nullptr;
    return dlsym(m_handle, name);
}

void* SharedLibrary::Keep() { return std::exchange(m_handle, nullptr); }

void SharedLibrary::Unload() {
    if (void* handle = std::exchange(m_handle, nullptr)) dlclose(handle);
}

}  // namespace platform
