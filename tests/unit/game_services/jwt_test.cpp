/*
 * Checks the tokens made by JWTKey: three dot-separated segments in URL-safe Base64 for header,
 * payload and signature. Segments cuts a token apart, and the tests then decode the payload to
 * compare its JSON, or compare signatures made under different settings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/crypto/crypto.h"
#include "game/common/Settings.h"
#include "game/services/JWTManager.h"
#include "support/headless.h"

namespace {

// Two dots give three parts; the text after the last dot is added outside the loop, so even an
// empty segment counts.
std::vector<std::string> Segments(const std::string& token) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot; (dot = token.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(token.substr(start, dot - start));
    parts.push_back(token.substr(start));
    return parts;
}

class JwtTest : public ::testing::Test {
  protected:
    engine::test::HeadlessWorld world;
};

TEST_F(JwtTest, HeaderSegmentIsTheFixedTextAndNoSegmentUsesPlusSlashOrPadding) {
    // Messages whose standard Base64 would hold '+', '/' and '=' in every position.
    const std::string messages[] = {"", ">>>", "???", "~~~~", "a", "ab", "\xfb\xff\xbf", "ÿÿÿ"};
    for (const auto& m : messages) {
        auto parts = Segments(common::JWTManager::JWTKey(2012, 1, m, m + "?", m + ">"));
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0], "eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9");
        EXPECT_EQ(parts[0].size(), 36u);
        for (const auto& s : parts) EXPECT_EQ(s.find_first_of("+/="), std::string::npos) << s;
        EXPECT_EQ(engine::crypto::Base64UrlDecode(parts[2])->size(), 32u);
    }
}

TEST_F(JwtTest, PayloadKeepsItsMemberOrderWithoutSpaces) {
    auto parts = Segments(common::JWTManager::JWTKey(2012, -7, "c", "m", "v"));
    EXPECT_EQ(*engine::crypto::Base64UrlDecode(parts[1]),
              R"({"game_code":"2012","user_id":"-7","code":"c","message":"m","vars":"v"})");
}

TEST_F(JwtTest, QuotesControlCharactersAndBadBytesStayValidJson) {
    // The zero byte is appended as a char, because a literal passed as a C string would end there.
    // The bytes ff and fe are not valid UTF-8 and must each come back as the replacement
    // character, ef bf bd.
    const std::string message = std::string("he said \"no\"\\\n\t\x01\x7f") + '\0' + "\xff\xfe tail";
    auto parts = Segments(common::JWTManager::JWTKey(2012, 42, "q\"", message, "\b\f"));
    // The false turns exceptions off: text that does not parse gives a discarded value, which the
    // assertion below catches.
    auto payload = nlohmann::json::parse(*engine::crypto::Base64UrlDecode(parts[1]), nullptr, false);
    ASSERT_FALSE(payload.is_discarded());
    EXPECT_EQ(payload["code"], "q\"");
    EXPECT_EQ(payload["vars"], "\b\f");
    EXPECT_EQ(payload["message"],
              std::string("he said \"no\"\\\n\t\x01\x7f") + '\0' + "\xef\xbf\xbd\xef\xbf\xbd tail");
}

TEST_F(JwtTest, TheSignatureDependsOnTheConfiguredKey) {
    std::string a = common::JWTManager::JWTKey(2012, 1, "c", "m", "v");
    common::Settings::Patch({{"services", {{"jwtSecretKey", "another-key"}}}});
    std::string b = common::JWTManager::JWTKey(2012, 1, "c", "m", "v");
    // Same payload, different signature: only the key has changed, and the new one is used by the
    // very next call.
    EXPECT_EQ(Segments(a)[1], Segments(b)[1]);
    EXPECT_NE(Segments(a)[2], Segments(b)[2]);
    // A build without a key still makes tokens (the server will refuse them).
    common::Settings::Patch({{"services", {{"jwtSecretKey", ""}}}});
    EXPECT_EQ(Segments(common::JWTManager::JWTKey(2012, 1, "c", "m", "v")).size(), 3u);
}

}  // namespace
