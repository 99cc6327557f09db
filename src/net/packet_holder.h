// CNPacketHolder: one growable byte packet with a single read/write position, over a
// reference-counted CQBuffer. Request writers and reply readers work on it; transports
// hand received packets over with Attach. It knows no frame and no request layout.
// Every read is bounds-checked against the packet size; write failures are traced.
#pragma once

#include <cstdint>

class CQBuffer;
class CNValue;

class CNPacketHolder {
public:
    // Seek origins.
    static constexpr int32_t kSeekSet = 0;  // position = offset
    static constexpr int32_t kSeekCur = 1;  // position += offset
    static constexpr int32_t kSeekEnd = 2;  // position = size - offset

    // An empty packet over a new CQBuffer with its grow-by-doubling flag set.
    CNPacketHolder();
    // Releases the holder's reference to its buffer.
    ~CNPacketHolder();
    CNPacketHolder(const CNPacketHolder&) = delete;
    CNPacketHolder& operator=(const CNPacketHolder&) = delete;

    // Position and size 0; the buffer and its capacity stay.
    void Reset();
    // Moves the position (see the origins) and returns the new one; the result is clamped to
    // 0 below and 0xFFFFFFFF above. An unknown origin changes nothing.
    uint32_t Seek(int32_t offset, int32_t origin);
    // Sets the position to any offset (a later write past the size grows the packet).
    void SetPosition(uint32_t position) { m_position = position; }
    uint32_t GetPosition() const { return m_position; }
    uint32_t GetSize() const { return m_size; }
    // True when the position equals the size.
    bool IsEnd() const { return m_position == m_size; }
    // Bytes from the position to the size; 0 when the position is at or past the end.
    uint32_t GetRemaining() const { return m_position < m_size ? m_size - m_position : 0; }

    // Pointer to the byte at offset; null when offset is past the size or nothing is allocated
    // (offset equal to the size gives the end pointer).
    uint8_t* GetBuffer(uint32_t offset = 0) const;
    // Pointer to the byte at the position; null as GetBuffer.
    uint8_t* GetCurrent() const { return GetBuffer(m_position); }

    // Resizes the packet keeping its bytes (no zero fill). False, with a trace line, when the
    // buffer cannot grow (a failed growth is sticky: every later growth fails too).
    bool SetSize(uint32_t size);
    // Copies length bytes at the position (growing the packet as needed) and advances. False,
    // with a trace line, when the packet cannot grow; nothing is written then. Bytes skipped by
    // a seek past the end are zeroed, so a packet never carries stale memory.
    bool Write(const void* data, uint32_t length);
    // Copies length bytes from the position and advances. False, copying nothing and keeping the
    // position, when fewer than length bytes remain.
    bool Read(void* destination, uint32_t length);

    // Makes the size cover position + the serialized size of value in one step. False, with a
    // trace line, when the packet cannot grow.
    bool KeepBuffer(const CNValue& value, bool withLength);
    // Reserves (KeepBuffer) and writes the serialized value at the position, leaving the
    // position behind it; with withLength a u32 byte count of what follows comes first.
    // False when a write failed (the packet then holds a short value).
    bool WriteValue(const CNValue& value, bool withLength);

    // Releases the current buffer and adopts buffer (one reference added, grow-by-doubling set),
    // taking its size as the packet size and position 0. A null buffer gives a new empty one.
    void Attach(CQBuffer* buffer);

    // The underlying buffer (never null); the holder keeps its reference.
    CQBuffer* GetQBuffer() const { return m_buffer; }
    // True once a growth of the buffer failed; the packet must not be sent then.
    bool HasFailed() const;

private:
    // Grows the packet to end (zeroing a gap behind a seek past the old end); false, with the
    // caller's trace line, when it cannot.
    bool GrowTo(uint64_t end, const char16_t* caller, uint64_t requested);

    CQBuffer* m_buffer = nullptr;
    uint32_t m_position = 0;
    uint32_t m_size = 0;
};
