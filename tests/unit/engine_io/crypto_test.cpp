/*
 * Compares digests, MACs, encodings and ciphers with fixed expected outputs, then feeds them bad
 * input to pin down how each fails. MACs, SHA-256 digests and ciphertexts come back as raw byte
 * strings, so the tests turn them into hex or Base64 before comparing. Two kinds of failure are
 * kept apart: unusable arguments, such as a wrong key length or zero iterations, throw
 * CryptoError, while data that cannot be decoded or authenticated gives an empty optional.
 */
#include "engine/crypto/crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace crypto = engine::crypto;

namespace {

using namespace std::string_literals;

TEST(Crypto, HmacSha256MatchesRfc4231) {
    struct Case {
        std::string key, data, mac;
    };
    // The keys are shorter than, longer than and far from SHA-256's 64-byte HMAC block: 20 and 4
    // bytes are zero-padded, 131 bytes are hashed down first, and the empty key and message must
    // work too.
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        // A key longer than the block size is hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const auto& c : cases) {
        std::string mac = crypto::HmacSha256(c.key, c.data);
        // The MAC is 32 raw bytes; the expected strings are 64 characters because hex spends two
        // on each byte.
        EXPECT_EQ(mac.size(), 32u);
        EXPECT_EQ(crypto::HexEncode(mac), c.mac) << c.data;
    }
}

TEST(Crypto, Digests) {
    EXPECT_EQ(crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Sha256 returns raw bytes and needs HexEncode, whereas Md5Hex already returns text.
    EXPECT_EQ(crypto::HexEncode(crypto::Sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, Base64RoundTripsRfc4648Vectors) {
    // Lengths 0 to 6 cover each remainder modulo three: one byte left over ends in "==", two end
    // in "=", and none needs no padding.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(crypto::Base64Encode(plain), encoded);
        EXPECT_EQ(crypto::Base64Decode(encoded), plain) << encoded;
    }
    // The s suffix keeps all four bytes; a plain literal converted to std::string would stop at
    // the NUL after two.
    std::string bytes = "\xfb\xff\x00\x10"s;
    EXPECT_EQ(crypto::Base64Decode(crypto::Base64Encode(bytes)), bytes);
}

// Decoding is strict: missing, surplus or misplaced padding, whitespace, characters outside the
// alphabet and the URL alphabet all make the whole input fail, with no partial result.
TEST(Crypto, Base64DecodeRejectsInvalidInput) {
    for (const char* bad :
         {"Zg=", "Zg", "Z===", "Zm9v\n", "Zm 9v", "Zm9v====", "Zg==Zg==", "Zm9*", "-_8=", "A", "=", "===="}) {
        EXPECT_FALSE(crypto::Base64Decode(bad).has_value()) << bad;
    }
}

TEST(Crypto, Base64UrlHasNoPaddingAndUrlAlphabet) {
    // FB FF splits into the six-bit groups 62, 63 and 60, which are "+", "/" and "8"; the URL
    // alphabet changes the first two to "-" and "_". These bytes therefore show both differing
    // characters at once.
    EXPECT_EQ(crypto::Base64Encode("\xfb\xff"), "+/8=");
    EXPECT_EQ(crypto::Base64UrlEncode("\xfb\xff"), "-_8");
    EXPECT_EQ(crypto::Base64UrlEncode("{\"alg\":\"HS256\",\"typ\":\"JWT\"}"),
              "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9");
    EXPECT_EQ(crypto::Base64UrlDecode("-_8"), "\xfb\xff");
    // Padding is never written by the URL encoder but is still accepted when read.
    EXPECT_EQ(crypto::Base64UrlDecode("-_8="), "\xfb\xff");
    EXPECT_FALSE(crypto::Base64UrlDecode("+/8").has_value());
    // Five characters leave one over after a group of four, and its six bits cannot make a byte.
    EXPECT_FALSE(crypto::Base64UrlDecode("Zm9vY").has_value());
}

// Expected values from `openssl enc -aes-<bits>-ecb -K <hex key> -nosalt | base64`.
TEST(Crypto, AesEcbMatchesOpensslCommandLine) {
    // The key length alone picks the cipher: 16, 24 or 32 bytes mean AES-128, AES-192 or AES-256.
    const std::string k128 = "0123456789abcdef";
    const std::string k192 = "0123456789abcdef01234567";
    const std::string k256 = "0123456789abcdef0123456789abcdef";
    struct Case {
        std::string key, plain, base64;
    };
    // PKCS#7 padding adds 1 to 16 bytes, each holding the count. Empty input thus becomes one
    // 16-byte block, and "hello" gains eleven bytes of value 11.
    const Case cases[] = {
        {k128, "", "N3Ii4GGpJMWRzZwn6hY+1A=="},
        {k128, "hello", "Z0x+8454yr2c7JwSWCOmOQ=="},
        {k192, "hello", "96Mzp/yW0lz/FjdWJkjljA=="},
        {k256, "hello", "pZwJZBLuy3mDACEQT4YTBw=="},
        // A whole block of input gains a whole block of padding.
        {k128, "0123456789abcdef", "cnJ+iB7c/QEApxhoeQm1ZTdyIuBhqSTFkc2cJ+oWPtQ="},
        {k256, "안녕하세요 tidyshelf!", "kk+YPf1Zj5r3CF160HpPMfsigNzKNWdkSU/LkQk02Aw="},
    };
    for (const auto& c : cases) {
        std::string cipher = crypto::AesEcbPkcs7Encrypt(c.key, c.plain);
        EXPECT_EQ(crypto::Base64Encode(cipher), c.base64) << c.plain;
        EXPECT_EQ(crypto::AesEcbPkcs7Decrypt(c.key, cipher), c.plain);
    }
}

TEST(Crypto, AesEcbRejectsBadKeysWithInvalidKeyError) {
    // An empty key and lengths one off 16 and 32 show that keys are neither padded nor cut to fit.
    for (std::size_t size : {0u, 15u, 17u, 31u, 33u}) {
        std::string key(size, 'k');
        // A try block is used because EXPECT_THROW checks only the exception's type, and the error
        // code matters here too.
        try {
            crypto::AesEcbPkcs7Encrypt(key, "x");
            ADD_FAILURE() << "no error for key of " << size;
        } catch (const crypto::CryptoError& e) {
            EXPECT_EQ(e.code(), crypto::CryptoError::Code::InvalidKey);
        }
        // The data is exactly one block long, so its size is acceptable and the key is the only
        // thing wrong.
        EXPECT_THROW(crypto::AesEcbPkcs7Decrypt(key, std::string(16, 'x')), crypto::CryptoError);
    }
}

TEST(Crypto, AesEcbDecryptRejectsBadData) {
    const std::string key = "0123456789abcdef";
    std::string cipher = crypto::AesEcbPkcs7Encrypt(key, "hello");
    // Padding makes a ciphertext at least one block long and a multiple of 16, so 0 and 15 bytes
    // are refused as data errors, without a throw.
    EXPECT_FALSE(crypto::AesEcbPkcs7Decrypt(key, "").has_value());
    EXPECT_FALSE(crypto::AesEcbPkcs7Decrypt(key, cipher.substr(0, 15)).has_value());
    // The wrong key decrypts to garbage whose padding almost never checks out.
    EXPECT_FALSE(crypto::AesEcbPkcs7Decrypt("fedcba9876543210", cipher).has_value());
}

// The same password and salt at 1 and 4096 iterations give unrelated keys, so the iteration count
// must really be applied. Zero iterations is an argument error and throws.
TEST(Crypto, Pbkdf2MatchesKnownVectors) {
    EXPECT_EQ(crypto::HexEncode(crypto::Pbkdf2Sha256("password", "salt", 1, 32)),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    EXPECT_EQ(crypto::HexEncode(crypto::Pbkdf2Sha256("password", "salt", 4096, 32)),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    EXPECT_THROW(crypto::Pbkdf2Sha256("p", "s", 0, 32), crypto::CryptoError);
}

TEST(Crypto, AesGcmKnownVectorAndTamperDetection) {
    const std::string key(16, '\0'), nonce(12, '\0');
    std::string sealed = crypto::AesGcmEncrypt(key, nonce, std::string(16, '\0'));
    // The 32 output bytes are 16 of ciphertext followed by the 16-byte tag. Decryption expects
    // this same joined layout.
    EXPECT_EQ(crypto::HexEncode(sealed), "0388dace60b6a392f328c2b971b2fe78ab6e47d42cec13bdf53a67b21257bddf");

    const std::string key256 = crypto::RandomBytes(32), nonce2 = crypto::RandomBytes(12);
    // The last argument is authenticated but not encrypted, so decryption must be given the same
    // "hdr" or the tag check fails.
    std::string box = crypto::AesGcmEncrypt(key256, nonce2, "progress", "hdr");
    EXPECT_EQ(crypto::AesGcmDecrypt(key256, nonce2, box, "hdr"), "progress");
    EXPECT_FALSE(crypto::AesGcmDecrypt(key256, nonce2, box, "other").has_value());
    // The box holds 8 ciphertext bytes and 16 tag bytes; flipping one bit in each of the 24 in
    // turn shows that both parts are covered.
    for (std::size_t i = 0; i < box.size(); ++i) {
        std::string flipped = box;
        flipped[i] = static_cast<char>(flipped[i] ^ 0x01);
        EXPECT_FALSE(crypto::AesGcmDecrypt(key256, nonce2, flipped, "hdr").has_value()) << i;
    }
    // Ten bytes are fewer than the tag alone, so this must be turned down before any tag is split
    // off.
    EXPECT_FALSE(crypto::AesGcmDecrypt(key256, nonce2, box.substr(0, 10), "hdr").has_value());
    // A nonce of 5 bytes and a key of 3 are caller errors and throw, unlike the altered data
    // above.
    EXPECT_THROW(crypto::AesGcmEncrypt(key256, "short", "x"), crypto::CryptoError);
    EXPECT_THROW(crypto::AesGcmEncrypt("bad", nonce2, "x"), crypto::CryptoError);
}

TEST(Crypto, RandomBytesDiffer) {
    EXPECT_EQ(crypto::RandomBytes(0), "");
    std::string a = crypto::RandomBytes(16), b = crypto::RandomBytes(16);
    EXPECT_EQ(a.size(), 16u);
    // Two 16-byte draws match by chance about once in 2^128, so this does not fail at random.
    EXPECT_NE(a, b);
}

}  // namespace
