// CQCriticalHandle and CQCriticalLock over the platform's recursive lock.
#include "base/critical.h"

CQCriticalHandle::CQCriticalHandle() = default;
CQCriticalHandle::~CQCriticalHandle() = default;

void CQCriticalHandle::Enter() { m_section.Enter(); }
void CQCriticalHandle::Leave() { m_section.Leave(); }
bool CQCriticalHandle::TryEnter() { return m_section.TryEnter(); }

CQCriticalLock::CQCriticalLock(CQCriticalHandle& handle) : m_handle(handle) { m_handle.Enter(); }

CQCriticalLock::~CQCriticalLock() { m_handle.Leave(); }
