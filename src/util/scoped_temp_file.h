// ScopedTempFile: a temporary file of ours, made exclusively in the per-user temporary folder
// and removed when the holder goes, also on every failure path of its user.
#pragma once

#include "platform/string.h"
#include "util/file_ops.h"

namespace util {

class ScopedTempFile {
public:
    explicit ScopedTempFile(const platform::String& prefix) : m_path(FileOps::GetTempFileName(prefix)) {}
    ~ScopedTempFile() {
        if (!m_path.IsEmpty()) FileOps::DeleteFileForce(m_path);
    }
    ScopedTempFile(const ScopedTempFile&) = delete;
    ScopedTempFile& operator=(const ScopedTempFile&) = delete;

    // Empty when no file could be made.
    const platform::String& Path() const { return m_path; }

private:
    platform::String m_path;
};

}  // namespace util
