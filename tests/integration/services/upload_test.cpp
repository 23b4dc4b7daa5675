// The signed-record upload of the game manager against a log server on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>

#include "game/common/Settings.h"
#include "game/flow/GameManager.h"
#include "game/services/JWTManager.h"
#include "support/headless.h"
#include "support/http_server.h"

namespace {

using namespace std::chrono_literals;

// Creates the game manager on a bare object instead of loading the game scene, so the requests and
// tasks counted below come from the uploads under test.
class UploadTest : public ::testing::Test {
  protected:
    test_support::HttpServer server;  // outlives the world's HTTP client
    engine::test::HeadlessWorld world{engine::test::HeadlessWorld::Online()};
    common::GameManager* manager = nullptr;

    void SetUp() override {
        common::Settings::Patch({{"ads", {{"logServer", {{"serviceHost", server.Url("")}}}}}});
        manager = world.CreateObject("GameManager")->AddComponent<common::GameManager>();
        manager->init = true;
    }
    // Frames without moving the clock until every upload sequence has ended.
    void Finish() {
        // Uploads run as tasks of the world, so a count of 0 means that their answers were handled
        // too, not merely that the requests were sent. The wait for 1000 requests serves as a 1 ms
        // pause.
        for (int i = 0; i < 2000 && world.RunningTaskCount() > 0; ++i) {
            world.Tick(0);
            server.WaitForRequests(1000, 1ms);
        }
        ASSERT_EQ(world.RunningTaskCount(), 0u);
    }
};

TEST_F(UploadTest, TheTokenIsTheWholeBodyOfAJsonPostToLogV1) {
    server.SetRouteResponse("/log/v1", 200, "stored 1");
    std::string token = common::JWTManager::JWTKey(2012, 77, "code", "msg", "");
    manager->JWT(token);
    Finish();
    ASSERT_EQ(server.RequestCount(), 1u);
    auto r = server.LastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/log/v1");
    EXPECT_EQ(r.Header("Content-Type"), "application/json");
    // The token is sent bare, without JSON quotes around it, even though the header says JSON.
    EXPECT_EQ(r.body, token);
    EXPECT_TRUE(world.log().Contains("stored 1"));
}

TEST_F(UploadTest, EachUploadIsItsOwnRequestAndFailuresOnlyReachTheLog) {
    server.SetRouteResponse("/log/v1", 503, "busy");
    manager->JWT("a.b.c");
    // Started before any frame has run, so two uploads are under way together and must not be
    // merged or replace one another.
    manager->JWT("d.e.f");
    Finish();
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(world.log().Count("HTTP 503: busy"), 2u);

    // Upload is called directly to pick an address where no server is expected to listen, which
    // gives a connection failure instead of an HTTP status.
    manager->StartCoroutine(manager->Upload("http://127.0.0.1:1/log/v1", "{}"));
    Finish();
    // The failure shows up as the newest log entry, and the test server's count stays at 2.
    const auto& last = world.log().entries().back();
    EXPECT_FALSE(last.message.empty());
    EXPECT_EQ(server.RequestCount(), 2u);
}

}  // namespace
