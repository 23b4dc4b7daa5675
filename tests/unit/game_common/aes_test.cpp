// The kit's AES text format, checked against `openssl enc -aes-N-ecb` output.
#include <gtest/gtest.h>

#include "engine/crypto/crypto.h"
#include "game/common/AES.h"
#include "game/common/ExtensionMethod.h"
#include "support/headless.h"

using common::AES;

// Checks AES in both directions against fixed Base64 texts, then its error handling and the
// ExtensionMethod wrapper. AES takes the key with each call, while the wrapper uses the one stored
// by Initalize, which therefore has to run first.
TEST(AES, MatchesOpensslForEveryKeySize) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"0123456789abcdef", "hello", "Z0x+8454yr2c7JwSWCOmOQ=="},
        {"0123456789abcdef", "exactly16bytes!!", "vySh1i6plfqwFBKXZlyeIjdyIuBhqSTFkc2cJ+oWPtQ="},
        {"0123456789abcdef", "타이디 셸프", "Uh8jbj7XulcVDUgYWHXiizdyIuBhqSTFkc2cJ+oWPtQ="},
        {"0123456789abcdef01234567", "hello", "96Mzp/yW0lz/FjdWJkjljA=="},
        {"0123456789abcdef0123456789abcdef", "hello", "pZwJZBLuy3mDACEQT4YTBw=="},
        {"0123456789abcdef0123456789abcdef", "exactly16bytes!!",
         "BtFIsS4iqzMZ2TVt1fgY64qjYkH96N8FTcMlxsaVuJ4="},
    };
    // The keys are 16, 24 and 32 bytes long. A text of exactly 16 bytes, such as the Korean one in
    // UTF-8, gains a whole block of padding. In ECB mode that block encrypts alike under the same
    // key, hence the shared endings.
    for (auto& c : cases) {
        EXPECT_EQ(AES::Encrypt(c.plain, c.key), c.cipher) << c.key << " " << c.plain;
        EXPECT_EQ(AES::Decrypt(c.cipher, c.key), c.plain) << c.key << " " << c.plain;
    }
}

TEST(AES, KeyOfWrongSizeThrowsInvalidKeyAndBadDataGivesEmpty) {
    engine::test::HeadlessWorld world;
    for (const char* key : {"", "short", "0123456789abcdef0"}) {
        try {
            AES::Encrypt("x", key);
            ADD_FAILURE() << "no error for key '" << key << "'";
        } catch (const engine::crypto::CryptoError& e) {
            EXPECT_EQ(e.code(), engine::crypto::CryptoError::Code::InvalidKey);
        }
        EXPECT_THROW(AES::Decrypt("Z0x+8454yr2c7JwSWCOmOQ==", key), engine::crypto::CryptoError);
        // With both the key and the data wrong, the key error wins, so bad data gives an empty
        // result only under a key of valid size.
        EXPECT_THROW(AES::Decrypt("not base64!", key), engine::crypto::CryptoError);
    }
    EXPECT_EQ(AES::Decrypt("not base64!", "0123456789abcdef"), "");
    EXPECT_EQ(AES::Decrypt("Z0x+8454yr2c7JwSWCOmOQ==", "fedcba9876543210"), "") << "wrong key: bad padding";
}

TEST(AES, ExtensionEncryptUsesTheStoredKeyAndLeavesNullAndBlankAlone) {
    using common::ExtensionMethod;
    AES::Initalize("0123456789abcdef");
    // The surrounding spaces are trimmed before encryption, so the result equals that of plain
    // "hello" in the first test.
    EXPECT_EQ(ExtensionMethod::Encrypt(std::string("  hello ")), "Z0x+8454yr2c7JwSWCOmOQ==");
    // Transport may turn '+' into ' '; Decrypt turns it back.
    EXPECT_EQ(ExtensionMethod::Decrypt(std::string("Z0x 8454yr2c7JwSWCOmOQ==")), "hello");
    // These come back exactly as given, including the literal word "null" and the untrimmed
    // spaces.
    for (auto text : {ExtensionMethod::OptText{}, ExtensionMethod::OptText{"null"},
                      ExtensionMethod::OptText{""}, ExtensionMethod::OptText{"   "}}) {
        EXPECT_EQ(ExtensionMethod::Encrypt(text), text);
    }
    // The stored key outlives the calls above, so it is replaced before the test ends.
    AES::Initalize("");
}
