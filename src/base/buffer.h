// CQBuffer: a reference-counted, growable block of bytes (packet data, received
// frames). It keeps a block, a used size and a capacity, grows on request and
// remembers for good that an allocation failed. It knows nothing of packets and
// does no logging; its owner reports a failed SetSize.
#pragma once

#include <cstdint>

#include "base/ref_count.h"

class CQBuffer : public CQRefCnt {
public:
    // Every field 0 or null, reference count 1.
    CQBuffer() = default;
    // Allocates exactly `size` bytes, not cleared; on failure m_data is null and m_failed is set.
    explicit CQBuffer(uint32_t size);

    CQBuffer(const CQBuffer&) = delete;
    CQBuffer& operator=(const CQBuffer&) = delete;

    // Create with new, end with Release: the last Release deletes the buffer.
    void Destroy() override;

    // Makes the buffer hold `size` bytes and returns m_data. Returns null, changing nothing, once
    // an allocation has failed (sticky) or when the growth fails; after a failed growth the old
    // block, its bytes and m_size stay usable. SetSize(0) returns null if nothing was ever allocated.
    // zeroFill clears from the old size (keepData) or from 0 up to the new size; keepData copies
    // the old used bytes into a new block. Shrinking never frees memory.
    uint8_t* SetSize(uint32_t size, bool zeroFill, bool keepData);

    // Public on purpose: the packet holder sets m_growByDoubling right after creating or taking
    // over a buffer, and readers use m_data and m_size directly.
    bool m_growByDoubling = false;  // grow to twice the request below 4194303 bytes, else by 100
    bool m_failed = false;          // an allocation failed; SetSize refuses from now on
    uint32_t m_capacity = 0;        // bytes allocated for m_data
    uint8_t* m_data = nullptr;      // owned; null while nothing was allocated
    uint32_t m_size = 0;            // bytes in use, never more than m_capacity

protected:
    ~CQBuffer();
};
