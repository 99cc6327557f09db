// A name a record keeps for its life: its length and UTF-16 units in one small block behind one
// pointer, nothing when empty. A text object took 32 bytes and, past seven units, a heap block
// of its own in every script object of a project.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "base/small_blocks.h"

namespace script {

class PackedName {
public:
    PackedName() = default;
    PackedName(const PackedName&) = delete;
    PackedName& operator=(const PackedName&) = delete;
    ~PackedName() { Free(); }

    void Assign(std::u16string_view text) {
        if (text.size() > UINT32_MAX) throw std::length_error("name too long");
        Free();
        if (text.empty()) return;
        m_block = static_cast<uint32_t*>(base::AllocateSmallBlock(Bytes(text.size())));
        *m_block = static_cast<uint32_t>(text.size());
        std::memcpy(m_block + 1, text.data(), text.size() * sizeof(char16_t));
    }
    std::u16string_view View() const {
        if (!m_block) return {};
        return {reinterpret_cast<const char16_t*>(m_block + 1), *m_block};
    }
    bool IsEmpty() const { return !m_block; }

private:
    static size_t Bytes(size_t length) { return sizeof(uint32_t) + length * sizeof(char16_t); }
    void Free() {
        if (m_block) base::FreeSmallBlock(m_block, Bytes(*m_block));
        m_block = nullptr;
    }

    uint32_t* m_block = nullptr;  // the length, then the units
};

}  // namespace script
