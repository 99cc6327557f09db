// CNPacketHolder: growth, bounded reads and writes over the packet's CQBuffer.
// The serialized value form itself is in value_wire.cpp; this file only reserves and
// delegates. Failed growth is traced through the program's trace log.
#include "net/packet_holder.h"

#include <cstring>

#include "base/buffer.h"
#include "net/value_wire.h"
#include "util/global.h"

CNPacketHolder::CNPacketHolder() : m_buffer(new CQBuffer()) { m_buffer->m_growByDoubling = true; }

CNPacketHolder::~CNPacketHolder() {
    if (m_buffer) m_buffer->Release();
}

void CNPacketHolder::Reset() {
    m_position = 0;
    m_size = 0;
    m_buffer->m_size = 0;
}

uint32_t CNPacketHolder::Seek(int32_t offset, int32_t origin) {
    int64_t target;
    switch (origin) {
        case kSeekSet:
            target = offset;
            break;
        case kSeekCur:
            target = int64_t{m_position} + offset;
            break;
        case kSeekEnd:
            target = int64_t{m_size} - offset;
            break;
        default:
            return m_position;
    }
    if (target < 0) target = 0;
    if (target > int64_t{UINT32_MAX}) target = UINT32_MAX;
    m_position = static_cast<uint32_t>(target);
    return m_position;
}

uint8_t* CNPacketHolder::GetBuffer(uint32_t offset) const {
    if (offset > m_size || !m_buffer->m_data) return nullptr;
    return m_buffer->m_data + offset;
}

bool CNPacketHolder::HasFailed() const { return m_buffer->m_failed; }

bool CNPacketHolder::SetSize(uint32_t size) {
    // SetSize(0) of a never-allocated buffer answers null without being a failure.
    if (size == 0 && !m_buffer->m_failed) {
        m_buffer->m_size = 0;
        m_size = 0;
        return true;
    }
    if (!m_buffer->SetSize(size, false, true)) {
        CQGlobal::Trace(u"[%s] Size:%x Pos:%x RequestSize:%x", u"CNPacketHolder::SetSize", m_size, m_position, size);
        return false;
    }
    m_size = size;
    return true;
}

bool CNPacketHolder::GrowTo(uint64_t end, const char16_t* caller, uint64_t requested) {
    if (end <= m_size) return true;
    const uint32_t oldSize = m_size;
    if (end > UINT32_MAX || !SetSize(static_cast<uint32_t>(end))) {
        CQGlobal::Trace(u"[%s] : Size:%x Pos:%x RequestSize:%x", caller, m_size, m_position, requested);
        return false;
    }
    if (m_position > oldSize) std::memset(m_buffer->m_data + oldSize, 0, m_position - oldSize);
    return true;
}

bool CNPacketHolder::Write(const void* data, uint32_t length) {
    if (!GrowTo(uint64_t{m_position} + length, u"CNPacketHolder::Write", length)) return false;
    uint8_t* at = GetCurrent();
    if (!at) {
        // Only a zero-length write on a never-allocated buffer lands here.
        if (length == 0) return true;
        CQGlobal::Trace(u"[%s] Size:%x Pos:%x RequestSize:%x", u"CNPacketHolder::Write(GetBuffer)", m_size, m_position,
                        length);
        return false;
    }
    if (length > 0) std::memcpy(at, data, length);
    m_position += length;
    return true;
}

bool CNPacketHolder::Read(void* destination, uint32_t length) {
    if (length > GetRemaining()) return false;
    if (length > 0) std::memcpy(destination, GetCurrent(), length);
    m_position += length;
    return true;
}

bool CNPacketHolder::KeepBuffer(const CNValue& value, bool withLength) {
    const uint64_t need = net::GetWireSize(value, withLength);
    return GrowTo(uint64_t{m_position} + need, u"CNPacketHolder::KeepBuffer", need);
}

bool CNPacketHolder::WriteValue(const CNValue& value, bool withLength) {
    KeepBuffer(value, withLength);  // a failure shows again in the writes, which are traced
    return net::WriteWireValue(*this, value, withLength);
}

void CNPacketHolder::Attach(CQBuffer* buffer) {
    if (buffer) {
        buffer->AddRef();
    } else {
        buffer = new CQBuffer();
    }
    m_buffer->Release();
    m_buffer = buffer;
    m_buffer->m_growByDoubling = true;
    m_size = m_buffer->m_size;
    m_position = 0;
}
