// CQBuffer growth and its failure rule. Sizes may come straight from a network
// peer, so the growth arithmetic is done in 64 bits and a capacity that does not
// fit 32 bits counts as a failed allocation instead of wrapping.
#include "base/buffer.h"

#include <cstring>
#include <new>

namespace {

// Below this request the doubling rule doubles; from it on it adds a fixed margin,
// so very large buffers are not doubled.
constexpr uint32_t kDoublingLimit = 4194303;
constexpr uint64_t kLinearMargin = 100;

// The capacity to allocate for a request; above UINT32_MAX means "cannot allocate".
uint64_t GrownCapacity(uint32_t size, bool doubling) {
    if (!doubling) return size;
    if (size < kDoublingLimit) return uint64_t{size} * 2;
    return uint64_t{size} + kLinearMargin;
}

}  // namespace

CQBuffer::CQBuffer(uint32_t size) { SetSize(size, false, false); }

CQBuffer::~CQBuffer() {
    delete[] m_data;
    m_data = nullptr;
}

void CQBuffer::Destroy() { delete this; }

uint8_t* CQBuffer::SetSize(uint32_t size, bool zeroFill, bool keepData) {
    if (m_failed) return nullptr;

    if (m_capacity < size) {
        const uint64_t capacity = GrownCapacity(size, m_growByDoubling);
        uint8_t* block = capacity <= UINT32_MAX ? new (std::nothrow) uint8_t[capacity] : nullptr;
        if (!block) {
            m_failed = true;
            return nullptr;
        }
        if (keepData && m_size > 0) std::memcpy(block, m_data, m_size);
        delete[] m_data;
        m_data = block;
        m_capacity = static_cast<uint32_t>(capacity);
    }

    if (zeroFill) {
        const uint32_t from = keepData ? m_size : 0;
        if (from < size) std::memset(m_data + from, 0, size - from);
    }
    m_size = size;
    return m_data;
}
