// A library the program uses but does not link, opened when first needed: the libraries behind
// sound, speech and web pages bring dozens of their own, which every start would otherwise load
// and bind before the first window. Opened by file name, so the dynamic linker searches as for a
// linked library (the binary's run path, then the system's folders); kept open to the end.
// Not here: loading a file by its path (shared_library.h).
#pragma once

#include <string>

namespace platform::detail {

class OnDemandLibrary {
public:
    explicit OnDemandLibrary(const char* fileName);
    OnDemandLibrary(const OnDemandLibrary&) = delete;
    OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

    // Why it did not open or a function is missing; empty while all is well.
    const std::string& Error() const { return m_error; }

    // The named function into `target`; false (and the reason in Error) when it is missing.
    template <typename Function>
    bool Resolve(Function*& target, const char* name) {
        target = reinterpret_cast<Function*>(Find(name));
        return target != nullptr;
    }

private:
    void* Find(const char* name);

    void* m_handle = nullptr;
    std::string m_fileName;
    std::string m_error;
};

}  // namespace platform::detail
