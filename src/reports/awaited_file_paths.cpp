// The bounded, locked list of local paths a client asked pushed files for.
#include "reports/awaited_file_paths.h"

#include <algorithm>

namespace reports {

void AwaitedFilePaths::Expect(const platform::String& path) {
    if (path.IsEmpty()) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::find(m_paths.begin(), m_paths.end(), path) != m_paths.end()) return;
    if (m_paths.size() == kLimit) m_paths.pop_front();
    m_paths.push_back(path);
}

bool AwaitedFilePaths::IsExpected(const platform::String& path) const {
    if (path.IsEmpty()) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::find(m_paths.begin(), m_paths.end(), path) != m_paths.end();
}

}  // namespace reports
