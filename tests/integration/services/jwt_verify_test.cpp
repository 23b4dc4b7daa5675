// Our tokens checked by an independent implementation: npm's jsonwebtoken, run in node.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/ads/AdsLogController.h"
#include "game/common/Settings.h"
#include "game/services/JWTManager.h"
#include "support/headless.h"
#include "support/http_server.h"

namespace {

// An exitCode of -1 means that node could not be started or did not end normally, as opposed to a
// code returned by the script.
struct NodeResult {
    int exitCode = -1;
    nlohmann::json output;
};

// Found from the content directory set at build time, so the tests don't depend on the working
// directory.
std::filesystem::path Root() {
    return std::filesystem::path(TIDYSHELF_CONTENT_DIR).parent_path();
}

// Runs the verifying script in a child process and returns its exit code and JSON output. The key
// travels in the environment, which needs no shell quoting; it has to be set before popen, because
// the child copies the environment when it starts. The token sits in single quotes, which suits a
// JWT's alphabet of letters, digits, "-", "_" and dots.
NodeResult Verify(const std::string& token, const std::string& key) {
    ::setenv("JWT_VERIFY_KEY", key.c_str(), 1);
    std::string command =
        "node '" + (Root() / "tests/integration/services/verify_jwt.mjs").string() + "' '" + token + "'";
    NodeResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::string out;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    // The output is read to its end first, so the child can't block on a full pipe while pclose
    // waits for it to exit.
    int status = ::pclose(pipe);
    ::unsetenv("JWT_VERIFY_KEY");
    // pclose returns a wait status, not the exit code itself. A child ended by a signal has no
    // exit code and stays at -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // With exceptions turned off, output that isn't JSON gives a discarded value, and the caller's
    // check of the exit code decides the test.
    result.output = nlohmann::json::parse(out, nullptr, false);
    return result;
}

class JwtCrossCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(Root() / "node_modules/jsonwebtoken"))
            << "npm packages missing: run scripts/setup.sh";
    }
    engine::test::HeadlessWorld world{engine::test::HeadlessWorld::Online()};
};

TEST_F(JwtCrossCheck, TokensUnderTheConfiguredKeyVerifyAndCarryTheirFields) {
    const std::string key = common::Settings::Text("services.jwtSecretKey");
    ASSERT_EQ(key.size(), 63u);
    struct Case {
        std::string code, message, vars;
    };
    // Texts that need care when JSON is written by hand: quotes and backslashes, control
    // characters, and letters outside ASCII. The NUL is added as a char because a string literal
    // would end there. The vars that look like JSON must come back as plain text, not as an
    // object.
    const Case cases[] = {
        {"login", "plain", ""},
        {"quote\"d", "say \"hi\" \\ back\\slash", "{\"not\":\"parsed\"}"},
        {"ctl", std::string("tab\tnew\nline\rbell\x07nul") + '\0' + "end", "\x1f"},
        {"utf8", "책 정리 ✓ 📚", "ümlaut"},
    };
    for (const auto& c : cases) {
        // The user id doesn't fit in 32 bits, and both numbers are expected back as strings.
        std::string token = common::JWTManager::JWTKey(2012, 987654321012LL, c.code, c.message, c.vars);
        NodeResult r = Verify(token, key);
        ASSERT_EQ(r.exitCode, 0) << token << " " << r.output.dump();
        EXPECT_EQ(r.output["header"], (nlohmann::json{{"typ", "JWT"}, {"alg", "HS256"}}));
        const auto& p = r.output["payload"];
        EXPECT_EQ(p["game_code"], "2012");
        EXPECT_EQ(p["user_id"], "987654321012");
        EXPECT_EQ(p["code"], c.code);
        EXPECT_EQ(p["message"], c.message);
        EXPECT_EQ(p["vars"], c.vars);
    }
}

TEST_F(JwtCrossCheck, AnyOtherKeyFailsVerification) {
    // 63 characters, just under the 64-byte block of SHA-256, so HMAC uses the key as it is,
    // without hashing it first.
    const std::string key = "a0B1c2D3e4F5g6H7i8J9k0L1m2N3o4P5q6R7s8T9u0V1w2X3y4Z5a6B7c8D9e0F";
    std::string token = common::JWTManager::JWTKeyWithSecret(key, 2012, 5, "c", "m", "v");
    // The right key has to pass first; otherwise the failures below could have a cause other than
    // the key.
    EXPECT_EQ(Verify(token, key).exitCode, 0);
    // Near misses: the first character changed, the last one cut off, one added at the end, and no
    // key at all.
    for (std::string other :
         {std::string("b") + key.substr(1), key.substr(0, 62), key + "x", std::string("")}) {
        NodeResult r = Verify(token, other);
        // Exactly 1 is expected, so a run that didn't happen, such as -1 or the shell's 127 for a
        // missing command, doesn't pass as a rejected token.
        EXPECT_EQ(r.exitCode, 1) << "key of size " << other.size();
    }
}

// The ad log's signed records: queued behind ad reports, posted whole to "/log/v1", and
// verifiable by anyone holding the key.
TEST(SignedRecords, PostedThroughTheAdLogVerifyIndependently) {
    test_support::HttpServer server;
    engine::test::HeadlessWorld world{engine::test::HeadlessWorld::Online()};
    ASSERT_TRUE(std::filesystem::exists(Root() / "node_modules/jsonwebtoken"));
    // Patched before Initialize, so the log finds the test server's address whenever it reads the
    // setting.
    common::Settings::Patch({{"ads", {{"logServer", {{"serviceHost", server.Url("")}}}}}});
    auto* log = HVNGSP::AdsLogController::Instance();
    log->Initialize(10, /*isDev=*/false);
    log->SendAdsLog(2012, "a", 1, "p", 2, 4, std::nullopt, 5);
    log->SendInappLog(2012, "evt", "he said \"hi\"", HVNGSP::AdLogJson::Node("plain"), 5);
    log->SendInappLog(2012, std::nullopt, std::nullopt, HVNGSP::AdLogJson::Node::object(), 5);
    // Ticks by 0 while the queue drains, with up to 1 ms of real time per frame for the sockets,
    // and gives up after 3000 frames.
    for (int i = 0; i < 3000 && server.RequestCount() < 3; ++i) {
        world.Tick(0);
        server.WaitForRequests(3, std::chrono::milliseconds(1));
    }
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Arrival order equals call order: the ad report first, then the two signed records.
    EXPECT_EQ(requests[0].path, "/log/ad");
    EXPECT_EQ(requests[1].path, "/log/v1");
    EXPECT_EQ(requests[2].path, "/log/v1");
    const std::string key = common::Settings::Text("services.jwtSecretKey");
    NodeResult first = Verify(requests[1].body, key);
    ASSERT_EQ(first.exitCode, 0);
    // The text node arrives as plain, without the quotes that dumping it as JSON would add.
    EXPECT_EQ(first.output["payload"], (nlohmann::json{{"game_code", "2012"},
                                                       {"user_id", "5"},
                                                       {"code", "evt"},
                                                       {"message", "he said \"hi\""},
                                                       {"vars", "plain"}}));
    NodeResult second = Verify(requests[2].body, key);
    ASSERT_EQ(second.exitCode, 0);
    // A missing code or message and an empty object all become empty strings. The fields must
    // still be present, since an absent one would read as null and fail the comparison.
    EXPECT_EQ(second.output["payload"]["code"], "");
    EXPECT_EQ(second.output["payload"]["message"], "");
    EXPECT_EQ(second.output["payload"]["vars"], "");
}

}  // namespace
