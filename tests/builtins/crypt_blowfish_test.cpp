// The cipher itself: published Blowfish and SHA-256 vectors, the modes and padding, the key
// expansion, the checks of Initialize, and the buffer and hex-text layouts.
// Not here: the FileCrypt container through files (crypt_file_test.cpp).
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "builtins/blowfish.h"
#include "builtins/blowfish_buffer.h"
#include "builtins/blowfish_sha.h"

namespace {

std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes(hex.size() / 2);
    EXPECT_TRUE(HexDecode(hex.data(), bytes.data(), ptrdiff_t(bytes.size()))) << hex;
    return bytes;
}

std::string ToHex(const std::vector<uint8_t>& bytes) { return HexEncode(bytes.data(), bytes.size()); }

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "(no failure)";
}

void Init(CBlowFish& cipher, const std::string& key, int32_t mode = CBlowFish::kModeECB,
          int32_t padding = CBlowFish::kPadZero) {
    const uint8_t chain[8] = {};
    cipher.Initialize(reinterpret_cast<const uint8_t*>(key.data()), key.size(), chain, mode, padding);
}

TEST(CryptBlowfish, PublishedEcbVectors) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> key = FromHex(c.key);
        const std::vector<uint8_t> plain = FromHex(c.plain);
        CBlowFish cipher;
        cipher.Initialize(key.data(), key.size(), nullptr, CBlowFish::kModeECB, CBlowFish::kPadZero);
        std::vector<uint8_t> out(8);
        cipher.Encrypt(plain.data(), out.data(), 8);
        EXPECT_EQ(ToHex(out), c.cipher) << c.key;
        cipher.Decrypt(out.data(), out.data(), 8);
        EXPECT_EQ(ToHex(out), c.plain) << c.key;
    }
}

TEST(CryptBlowfish, Sha256PublishedVectorsAndReset) {
    const std::string abc = "abc";
    const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    CSHA sha;
    uint8_t digest[32];
    sha.AddData(reinterpret_cast<const uint8_t*>(abc.data()), abc.size());
    sha.FinalDigest(digest);
    EXPECT_EQ(HexEncode(digest, 32), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // The same object digests again after the final digest, and data may come in pieces.
    sha.AddData(reinterpret_cast<const uint8_t*>(two.data()), 10);
    sha.AddData(reinterpret_cast<const uint8_t*>(two.data()) + 10, two.size() - 10);
    sha.FinalDigest(digest);
    EXPECT_EQ(HexEncode(digest, 32), "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1");
    EXPECT_EQ(ErrorOf([&] { sha.FinalDigest(digest); }),
              "FileCrypt ERROR: in CSHA::FinalDigest(), No data Added before call!");
    EXPECT_EQ(ErrorOf([&] { sha.AddData(digest, 0); }),
              "FileCrypt ERROR: in CSHA::AddData(), Data Length should be > 0!");
}

TEST(CryptBlowfish, InitializeChecksInOrderAndUninitialisedObjectFails) {
    const uint8_t key[3] = {'a', 'b', 'c'};
    CBlowFish cipher;
    EXPECT_EQ(ErrorOf([&] { cipher.Initialize(nullptr, 0, nullptr, 9, 9); }), "FileCrypt ERROR: No Key DataSpecified!");
    EXPECT_EQ(ErrorOf([&] { cipher.Initialize(key, 0, nullptr, 9, 9); }),
              "FileCrypt ERROR: Key Data Length should be > 0!");
    EXPECT_EQ(ErrorOf([&] { cipher.Initialize(key, 3, nullptr, -1, 9); }), "FileCrypt ERROR: Illegal Operation Mode!");
    EXPECT_EQ(ErrorOf([&] { cipher.Initialize(key, 3, nullptr, 2, 3); }), "FileCrypt ERROR: Illegal Padding Mode!");
    const std::string notInit = "FileCrypt ERROR: Encryption/Decryption Object not Initialized!";
    uint8_t block[8] = {};
    EXPECT_EQ(ErrorOf([&] { cipher.Encrypt(block, block, 8); }), notInit);
    EXPECT_EQ(ErrorOf([&] { cipher.ResetChain(); }), notInit);
    EXPECT_EQ(ErrorOf([&] { cipher.GetBlockSize(); }), notInit);
    EXPECT_EQ(ErrorOf([&] { cipher.EncryptFile(u"c:\\a", u"c:\\b"); }), notInit);

    cipher.Initialize(key, 3, nullptr, 1, 2);
    EXPECT_EQ(cipher.GetBlockSize(), 8);
    EXPECT_EQ(cipher.GetKeyLength(), 56);
    EXPECT_EQ(cipher.GetMode(), 1);
    EXPECT_EQ(cipher.GetPadding(), 2);
    EXPECT_EQ(ErrorOf([&] { cipher.SetMode(3); }), "FileCrypt ERROR: Illegal Operation Mode!");
    EXPECT_EQ(ErrorOf([&] { cipher.SetPadding(-1); }), "FileCrypt ERROR: Illegal Padding Mode!");
    EXPECT_EQ(cipher.GetMode(), 1);
    for (size_t bad : {size_t(0), size_t(7), size_t(12)}) {
        uint8_t buffer[16] = {};
        EXPECT_EQ(ErrorOf([&] { cipher.Encrypt(buffer, buffer, bad); }), "Illegal Block Size!") << bad;
        EXPECT_EQ(ErrorOf([&] { cipher.Decrypt(buffer, buffer, bad); }), "Illegal Block Size!") << bad;
    }
}

TEST(CryptBlowfish, ShortKeyAndItsRepetitionTo56BytesAreOneKey) {
    std::string repeated;
    while (repeated.size() < 56) repeated += "k3y";
    repeated.resize(56);
    CBlowFish shortKey, longKey, tooLong;
    Init(shortKey, "k3y");
    Init(longKey, repeated);
    Init(tooLong, repeated + "ignored past 56");
    uint8_t a[16] = "plain text 1234", b[16], c[16], d[16];
    shortKey.Encrypt(a, b, 16);
    longKey.Encrypt(a, c, 16);
    tooLong.Encrypt(a, d, 16);
    EXPECT_EQ(0, std::memcmp(b, c, 16));
    EXPECT_EQ(0, std::memcmp(b, d, 16));
    uint8_t checkShort[32], checkLong[32];
    shortKey.ComputeKeyCheck(checkShort);
    longKey.ComputeKeyCheck(checkLong);
    EXPECT_EQ(0, std::memcmp(checkShort, checkLong, 32));
    // Mode and padding are part of the check.
    longKey.SetPadding(CBlowFish::kPadBlank);
    longKey.ComputeKeyCheck(checkLong);
    EXPECT_NE(0, std::memcmp(checkShort, checkLong, 32));
}

TEST(CryptBlowfish, ModesChainAsSpecifiedAndRoundTrip) {
    // Three blocks of one repeated plain block show how each mode chains.
    uint8_t plain[24];
    for (int i = 0; i < 24; ++i) plain[i] = uint8_t("ABCDEFGH"[i % 8]);
    CBlowFish ecb;
    Init(ecb, "chain key");
    uint8_t e1[8], e2[8];
    ecb.Encrypt(plain, e1, 8);  // E(P)

    for (int32_t mode : {CBlowFish::kModeECB, CBlowFish::kModeCBC, CBlowFish::kModeCFB}) {
        CBlowFish cipher;
        Init(cipher, "chain key", mode);
        uint8_t out[24], back[24];
        cipher.Encrypt(plain, out, 24);
        if (mode == CBlowFish::kModeECB) {
            EXPECT_EQ(0, std::memcmp(out, e1, 8));
            EXPECT_EQ(0, std::memcmp(out + 8, e1, 8));
        } else if (mode == CBlowFish::kModeCBC) {
            EXPECT_EQ(0, std::memcmp(out, e1, 8));  // zero chain: C1 = E(P1)
            uint8_t x[8];
            for (int i = 0; i < 8; ++i) x[i] = plain[8 + i] ^ out[i];
            ecb.Encrypt(x, e2, 8);
            EXPECT_EQ(0, std::memcmp(out + 8, e2, 8));  // C2 = E(P2 xor C1)
        } else {
            const uint8_t zero[8] = {};
            ecb.Encrypt(zero, e2, 8);
            for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], uint8_t(plain[i] ^ e2[i]));  // C1 = P1 xor E(0)
            ecb.Encrypt(out, e2, 8);
            for (int i = 0; i < 8; ++i) EXPECT_EQ(out[8 + i], uint8_t(plain[8 + i] ^ e2[i]));
        }
        // Every call starts from the chain block again, and decrypting in place works.
        uint8_t again[24];
        cipher.Encrypt(plain, again, 24);
        EXPECT_EQ(0, std::memcmp(out, again, 24)) << mode;
        std::memcpy(back, out, 24);
        cipher.Decrypt(back, back, 24);
        EXPECT_EQ(0, std::memcmp(back, plain, 24)) << mode;
    }
}

TEST(CryptBlowfish, PadFillsByPaddingMode) {
    struct Case {
        int32_t padding;
        size_t length;
        size_t padded;
        uint8_t fill;
    };
    const Case cases[] = {{0, 5, 8, 0x00}, {1, 5, 8, 0x20}, {2, 5, 8, 3}, {2, 9, 16, 7}, {2, 16, 16, 0xEE}};
    for (const Case& c : cases) {
        CBlowFish cipher;
        Init(cipher, "pad", CBlowFish::kModeECB, c.padding);
        uint8_t buffer[24];
        std::memset(buffer, 0xEE, sizeof buffer);
        EXPECT_EQ(cipher.Pad(buffer, c.length), c.padded);
        for (size_t i = c.length; i < c.padded; ++i) EXPECT_EQ(buffer[i], c.fill) << c.padding << " " << c.length;
        EXPECT_EQ(buffer[c.padded], 0xEE);
    }
}

TEST(CryptBlowfish, HexHelpers) {
    char pair[3];
    ByteToHex(0xA5, pair);
    EXPECT_STREQ(pair, "A5");
    uint8_t byte = 7;
    EXPECT_TRUE(HexToByte("0F", byte));
    EXPECT_EQ(byte, 0x0F);
    for (const char* bad : {"0f", "G0", " 1", "1-"}) {
        byte = 7;
        EXPECT_FALSE(HexToByte(bad, byte)) << bad;
        EXPECT_EQ(byte, 7);
    }
    uint8_t out[3] = {0, 0, 0};
    EXPECT_FALSE(HexDecode("01x203", out, 3));
    EXPECT_EQ(out[0], 0x01);  // the pair before the bad one is written
    EXPECT_TRUE(HexDecode("", out, 0));
    EXPECT_EQ(HexEncode(nullptr, 0), "");
}

TEST(CryptBlowfish, BufferLayoutIsZeroPaddedEcb) {
    const std::string key = "ProjectKey123456AB";
    const std::string text = "<?xml version=\"1.0\"?>";  // 21 bytes: padded to 24
    const std::vector<uint8_t> cipher =
        BlowfishEncryptBuffer(key, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    ASSERT_EQ(cipher.size(), 24u);
    // The same as ECB over the zero-padded bytes.
    CBlowFish ecb;
    Init(ecb, key);
    uint8_t padded[24] = {};
    std::memcpy(padded, text.data(), text.size());
    ecb.Encrypt(padded, padded, 24);
    EXPECT_EQ(0, std::memcmp(padded, cipher.data(), 24));

    const std::vector<uint8_t> plain = BlowfishDecryptBuffer(key, cipher.data(), 16);
    ASSERT_EQ(plain.size(), 18u);
    EXPECT_EQ(plain[16], 0);
    EXPECT_EQ(plain[17], 0);
    const std::vector<uint8_t> whole = BlowfishDecryptBuffer(key, cipher.data(), 24);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(whole.data())), text);

    // Failures: empty key, no bytes, not whole blocks.
    EXPECT_TRUE(BlowfishEncryptBuffer("", padded, 8).empty());
    EXPECT_TRUE(BlowfishEncryptBuffer(key, padded, 0).empty());
    EXPECT_TRUE(BlowfishDecryptBuffer("", padded, 8).empty());
    EXPECT_TRUE(BlowfishDecryptBuffer(key, padded, 0).empty());
    EXPECT_TRUE(BlowfishDecryptBuffer(key, padded, 12).empty());
}

TEST(CryptBlowfish, BufferMatchesAnIndependentEcbImplementation) {
    // Reference bytes from another Blowfish ECB implementation. Its key has a period that
    // divides 56, so the expansion to 56 bytes gives the same schedule there.
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWX";
    const std::vector<uint8_t> cipher =
        BlowfishEncryptBuffer("abcdefghabcdefgh", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    EXPECT_EQ(ToHex(cipher), "8797CC473611804A7598B3C71F6798083A899D4FC467ED41");
}

TEST(CryptBlowfish, HexTextForm) {
    const std::string key = "LoginKey1234";
    const std::string hex = BlowfishEncryptToHexString(key, "secret");
    ASSERT_EQ(hex.size(), 16u);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(BlowfishDecryptHexString(key, hex), "secret");
    EXPECT_EQ(BlowfishDecryptHexString(key, hex + "A"), "secret");  // an odd last digit is ignored

    std::string lower = hex;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    struct Case {
        std::string key, hex;
    };
    const Case failing[] = {{key, lower}, {key, ""}, {key, hex.substr(0, 12)}, {"", hex}};
    for (const Case& c : failing) EXPECT_EQ(BlowfishDecryptHexString(c.key, c.hex), "") << c.hex;
    EXPECT_EQ(BlowfishEncryptToHexString(key, ""), "");
    EXPECT_EQ(BlowfishEncryptToHexString("", "secret"), "");
}

}  // namespace
