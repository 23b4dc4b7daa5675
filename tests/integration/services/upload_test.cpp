// The signed-record upload of the game manager against a log server on 127.0.0.1: the
// build's host and path, and nothing sent when the build has no host.
#include <gtest/gtest.h>

#include <chrono>

#include "game/common/Settings.h"
#include "game/flow/GameManager.h"
#include "game/native/HvnBuildSettings.h"
#include "game/services/JWTManager.h"
#include "support/headless.h"
#include "support/http_server.h"

namespace {

using namespace std::chrono_literals;

class UploadTest : public ::testing::Test {
  protected:
    test_support::HttpServer server;  // outlives the world's HTTP client
    engine::test::HeadlessWorld world{engine::test::HeadlessWorld::Online()};
    common::GameManager* manager = nullptr;

    void SetUp() override {
        Halvorn::HvnBuildSettings::Instance().deploy = HvnEnums::EDeploy::SERVICE;
        common::Settings::Patch({{"ads", {{"logServer", {{"serviceHost", server.Url("")}}}}}});
        manager = world.CreateObject("GameManager")->AddComponent<common::GameManager>();
        manager->init = true;
    }
    // Frames without moving the clock until every upload sequence has ended.
    void Finish() {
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

// A development build posts to the development endpoint, whatever the service host says;
// a host's trailing slash does not double the path's.
TEST_F(UploadTest, ADevelopmentBuildPostsToTheDevelopmentEndpoint) {
    Halvorn::HvnBuildSettings::Instance().deploy = HvnEnums::EDeploy::DEV;
    common::Settings::Patch({{"ads", {{"logServer", {{"devHost", server.Url("/")}, {"serviceHost", ""}}}}}});
    server.SetRouteResponse("/dev/log/v1", 200, "stored");
    manager->JWT("a.b.c");
    Finish();
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.LastRequest().path, "/dev/log/v1");
}

// A release build without deploy settings: a bare "/log/v1" would go to the web page's own
// origin, so nothing is posted and one info line says why, however many tokens come.
TEST_F(UploadTest, WithoutAHostNothingIsPostedAndOneInfoLineSaysSo) {
    common::Settings::Patch({{"ads", {{"logServer", {{"serviceHost", ""}}}}}});
    manager->JWT("a.b.c");
    manager->JWT("d.e.f");
    EXPECT_EQ(world.RunningTaskCount(), 0u);
    Finish();
    EXPECT_EQ(server.RequestCount(), 0u);
    const std::string line = "Signed records are not sent: no log host is set (ads.logServer.serviceHost)";
    EXPECT_EQ(world.log().Count(line), 1u);
    for (const auto& e : world.log().entries()) {
        if (e.message == line) {
            EXPECT_EQ(e.type, engine::LogType::Log);
        }
    }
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
