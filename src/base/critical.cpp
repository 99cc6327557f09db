// CQCriticalHandle and CQCriticalLock over the platform's recursive lock.
#include "base/critical.h"

CQCriticalHandle::CQCriticalHandle() = default;
CQCriticalHandle::~CQCriticalHandle() = default;

void CQCriticalHandle::Enter() { m_section.Enter(); }
void CQCriticalHandle::Leave() { m_section.Leave(); }
bool CQCriticalHandle::TryEnter() { return m_section.TryEnter(); }

CQCriticalLock::CQCriticalLock(CQCriticalHandle* handle, bool lock) : m_handle(lock ? handle : nullptr) {
    if (m_handle) m_handle->Enter();
}

CQCriticalLock::~CQCriticalLock() {
    if (m_handle) m_handle->Leave();
}
