// RecursiveLock over the standard recursive mutex. Kept out of line so that
// the headers above it need not know how the lock is made.
#include "platform/critical_section.h"

namespace platform {

RecursiveLock::RecursiveLock() = default;
RecursiveLock::~RecursiveLock() = default;

void RecursiveLock::Enter() { m_mutex.lock(); }
void RecursiveLock::Leave() { m_mutex.unlock(); }
bool RecursiveLock::TryEnter() { return m_mutex.try_lock(); }

}  // namespace platform
