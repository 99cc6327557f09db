// The system's one cipher: Blowfish (16 rounds, standard pi constants) keyed with a key
// expanded to 56 bytes, in ECB, CBC or CFB mode with three padding modes, and the FileCrypt
// container it writes and reads. Failures are thrown as std::runtime_error with the message
// text; the wrappers (blowfish_buffer.h, file_crypt.h) turn them into plain results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/string.h"

// The abstract cipher interface.
class IMethod {
public:
    virtual ~IMethod() = default;
    // The 32-byte key check of the current key, mode and padding. Throws when not initialised.
    virtual void ComputeKeyCheck(uint8_t out[32]) = 0;
    // Encrypts length bytes (nonzero, a multiple of the block size); in and out may be the same.
    virtual void Encrypt(const uint8_t* in, uint8_t* out, size_t length) = 0;
    // Decrypts length bytes (nonzero, a multiple of the block size); in and out may be the same.
    virtual void Decrypt(const uint8_t* in, uint8_t* out, size_t length) = 0;
    // Writes the FileCrypt container of the input file (Windows-form paths). Throws on failure.
    virtual void EncryptFile(const platform::String& input, const platform::String& output) = 0;
    // Writes the plain file of a FileCrypt container (Windows-form paths). Throws on failure.
    virtual void DecryptFile(const platform::String& input, const platform::String& output) = 0;
    // Current chain block := initial chain block.
    virtual void ResetChain() = 0;

protected:
    bool m_initialised = false;
};

// The default of the 8-letter word at the head of the key check (a setting, see file_crypt.h).
inline constexpr std::string_view kDefaultKeyCheckWord = "TRELLANE";

class CBlowFish : public IMethod {
public:
    enum : int32_t { kModeECB = 0, kModeCBC = 1, kModeCFB = 2 };
    enum : int32_t { kPadZero = 0, kPadBlank = 1, kPadCount = 2 };
    static constexpr int32_t kBlockSize = 8;
    static constexpr int32_t kKeyLength = 56;
    // Plain bytes per container chunk.
    static constexpr size_t kChunkLength = 384;

    CBlowFish();
    ~CBlowFish() override;
    CBlowFish(const CBlowFish&) = delete;
    CBlowFish& operator=(const CBlowFish&) = delete;

    // Sets key, 8-byte chain block (null: zero), mode and padding; the key schedule is kept when
    // the expanded key is the one already set. Throws for a null key, a zero length, or a mode
    // or padding outside 0 to 2.
    void Initialize(const uint8_t* key, size_t keyLength, const uint8_t* chain, int32_t mode, int32_t padding);

    void ComputeKeyCheck(uint8_t out[32]) override;
    void Encrypt(const uint8_t* in, uint8_t* out, size_t length) override;
    void Decrypt(const uint8_t* in, uint8_t* out, size_t length) override;
    void EncryptFile(const platform::String& input, const platform::String& output) override;
    void DecryptFile(const platform::String& input, const platform::String& output) override;
    void ResetChain() override;

    // Pads the length bytes up to a multiple of 8 (the buffer must have room for 7 more) and
    // returns the new length; a multiple of 8 comes back unchanged. Throws when not initialised.
    size_t Pad(uint8_t* buffer, size_t length) const;

    // Throw when not initialised; the setters also for a value outside 0 to 2.
    int32_t GetBlockSize() const;
    int32_t GetKeyLength() const;
    int32_t GetMode() const;
    int32_t GetPadding() const;
    void SetMode(int32_t mode);
    void SetPadding(int32_t padding);

    // The 8-letter word of the key check; kDefaultKeyCheckWord until set.
    void SetKeyCheckWord(std::string_view word) { m_keyCheckWord = std::string(word); }

private:
    void CheckInitialised() const;
    uint32_t F(uint32_t x) const;
    void EncryptBlock(uint32_t& left, uint32_t& right) const;
    void DecryptBlock(uint32_t& left, uint32_t& right) const;

    int32_t m_blockSize = kBlockSize;
    int32_t m_keyLength = kKeyLength;
    int32_t m_mode = kModeECB;
    int32_t m_padding = kPadZero;
    uint8_t* m_key = nullptr;  // kKeyLength bytes once initialised
    uint32_t m_initialChain[2] = {0, 0};
    uint32_t m_chain[2] = {0, 0};
    uint32_t m_p[18];
    uint32_t m_s[4][256];
    std::string m_keyCheckWord{kDefaultKeyCheckWord};
};
