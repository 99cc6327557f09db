// Loading a shared library file and finding its exported symbols, with the library unloaded at
// the end of the holder's scope unless it is kept for the rest of the run. Paths only: a bare
// name is never searched for in the system's library folders. Not a plug-in protocol; what a
// library must export is decided by its caller.
#pragma once

#include <string>

namespace platform {

class SharedLibrary {
public:
    SharedLibrary() = default;
    // Unloads the library unless it was kept.
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Unloads what is held, then loads the file at path with all its symbols bound at once.
    // False, holding nothing, when the path has no '/' or the file does not load; GetError then
    // says why.
    bool Load(const std::string& path);
    // False when nothing is held.
    bool IsLoaded() const { return m_handle != nullptr; }
    // The library's handle, as its classes are marked with; null when nothing is held.
    void* GetHandle() const { return m_handle; }
    // The address of the exported symbol; null when it is missing or nothing is held.
    void* FindSymbol(const char* name) const;
    // The exported function of type Function; null as FindSymbol.
    template <typename Function>
    Function FindFunction(const char* name) const {
        return reinterpret_cast<Function>(FindSymbol(name));
    }
    // Keeps the library loaded until the program ends and returns its handle (null when nothing
    // is held); the holder then holds nothing.
    void* Keep();
    // Unloads the library; nothing when nothing is held.
    void Unload();
    // Why the last Load failed; empty after a good one.
    const std::string& GetError() const { return m_error; }

private:
    void* m_handle = nullptr;
    std::string m_error;
};

}  // namespace platform
