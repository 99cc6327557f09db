// SHA-256 (FIPS 180-2) as the cipher's key check uses it: data added in pieces, one final
// digest, then the object is ready for the next message. Not a general hashing library.
#pragma once

#include <cstddef>
#include <cstdint>

class CSHA {
public:
    CSHA();

    // Adds length bytes to the message. Throws std::runtime_error with
    // "FileCrypt ERROR: in CSHA::AddData(), Data Length should be > 0!" for length 0.
    void AddData(const uint8_t* data, size_t length);
    // Writes the 32-byte digest (big-endian words) to out and resets the state. Throws
    // std::runtime_error with "FileCrypt ERROR: in CSHA::FinalDigest(), No data Added before call!"
    // when nothing was added since the last reset.
    void FinalDigest(uint8_t out[32]);

private:
    void Reset();
    void Transform(const uint8_t block[64]);

    uint32_t m_state[8];
    uint32_t m_bitCountLow = 0;
    uint32_t m_bitCountHigh = 0;
    uint8_t m_block[64];
    size_t m_blockUsed = 0;
    bool m_dataAdded = false;
};
