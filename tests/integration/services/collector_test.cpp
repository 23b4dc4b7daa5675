// Events batched to a collector on 127.0.0.1: batch size, the flush timer, one request at
// a time, and failures that drop a batch without stopping the next.
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "game/common/Settings.h"
#include "support/headless.h"
#include "support/http_server.h"
#include "support/local_sdks.h"

namespace {

using namespace std::chrono_literals;

// Two clocks matter here. The flush timer follows the world's virtual time, which moves by the
// amount given to Tick, while the sockets need real time. The helpers therefore tick by 0 and wait
// on the server, which lets requests travel without bringing a flush closer.
class CollectorTest : public ::testing::Test {
  protected:
    test_support::HttpServer server;  // declared first: outlives the world's HTTP client
    engine::test::HeadlessWorld world{engine::test::HeadlessWorld::Online()};

    void SetUp() override {
        // The address is known once the server runs, so it is patched in here, after the members
        // are built. Batches of 3 and a flush after 5 s are the numbers the tests count on.
        common::Settings::Patch(
            {{"services",
              {{"collector", {{"url", server.Url("/collect")}, {"batchSize", 3}, {"flushSeconds", 5}}}}}});
    }
    sdk::analytics::LocalAnalyticsSdk& sdk() { return test_support::LocalAnalytics(); }
    // Both ends are included: Log(1, 4) records e1, e2, e3 and e4.
    void Log(int from, int to) {
        for (int i = from; i <= to; ++i) sdk().LogEvent("e" + std::to_string(i), {{"i", std::to_string(i)}});
    }
    // Frames without advancing the virtual clock, until `count` requests arrived.
    bool PumpUntil(std::size_t count) {
        // Bounded at 2000 frames with up to 5 ms of real waiting in each, so a request that
        // doesn't come fails the test after about 10 s.
        for (int i = 0; i < 2000; ++i) {
            world.Tick(0);
            if (server.WaitForRequests(count, 5ms)) return true;
        }
        return false;
    }
    // Frames until the client has nothing in flight.
    void Settle() {
        // A request seen by the server is not yet finished for the client, which still has to read
        // the answer. The count of 1000 is far above what these tests send, so that wait is simply
        // a 1 ms pause.
        for (int i = 0; i < 2000 && world.http().Pending() > 0; ++i) {
            world.Tick(0);
            server.WaitForRequests(1000, 1ms);
        }
    }
    static std::vector<std::string> NamesIn(const test_support::RecordedRequest& r) {
        std::vector<std::string> names;
        auto body = nlohmann::json::parse(r.body);
        for (const auto& e : body["events"]) names.push_back(e["name"]);
        return names;
    }
};

TEST_F(CollectorTest, FullBatchesGoAtOnceAndTheRestAfterTheFlushTime) {
    // One event more than a batch: e1 to e3 leave at once and e4 has to wait for the timer.
    Log(1, 4);
    ASSERT_TRUE(PumpUntil(1));
    auto first = server.LastRequest();
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.Header("Content-Type"), "application/json");
    auto body = nlohmann::json::parse(first.body);
    EXPECT_EQ(body["service"], "analytics");
    EXPECT_EQ(NamesIn(first), (std::vector<std::string>{"e1", "e2", "e3"}));
    EXPECT_EQ(body["events"][1]["params"], (nlohmann::json{{"i", "2"}}));

    Settle();
    world.Run(49, 0.1);  // 4.9 s after "e4": still waiting for more
    Settle();
    EXPECT_EQ(server.RequestCount(), 1u);
    // The fiftieth frame of 0.1 s completes the 5 s flush time, and e4 leaves in a batch of its
    // own.
    world.Tick(0.1);
    ASSERT_TRUE(PumpUntil(2));
    EXPECT_EQ(NamesIn(server.LastRequest()), std::vector<std::string>{"e4"});
}

TEST_F(CollectorTest, OneRequestAtATimeInOrder) {
    server.StallRoute("/collect");
    // Three full batches are ready, but the first is held open by the stalled route, so the other
    // two must queue behind it.
    Log(1, 9);
    ASSERT_TRUE(PumpUntil(1));
    // Frames in which a second request could start if the client didn't wait for the first.
    for (int i = 0; i < 20; ++i) world.Tick(0);
    EXPECT_EQ(server.RequestCount(), 1u);
    server.ReleaseStalls();
    ASSERT_TRUE(PumpUntil(3));
    auto requests = server.Requests();
    EXPECT_EQ(NamesIn(requests[0]).front(), "e1");
    EXPECT_EQ(NamesIn(requests[1]).front(), "e4");
    EXPECT_EQ(NamesIn(requests[2]).front(), "e7");
}

TEST_F(CollectorTest, AFailedBatchIsDroppedWithAWarningAndTheNextStillGoes) {
    server.SetRouteResponse("/collect", 500, "down");
    Log(1, 3);
    ASSERT_TRUE(PumpUntil(1));
    // The warning is written when the client handles the 500, which comes after the server has
    // counted the request.
    Settle();
    EXPECT_TRUE(world.log().Contains("analytics: collector post failed (HTTP 500); batch dropped"));
    server.SetRouteResponse("/collect", 200, "ok");
    Log(4, 6);
    ASSERT_TRUE(PumpUntil(2));
    // The second post holds just the new events, so the failed e1 to e3 were neither retried nor
    // merged into it.
    EXPECT_EQ(NamesIn(server.LastRequest()), (std::vector<std::string>{"e4", "e5", "e6"}));
    // The collector's address must not leak into any log line, the failure warning included.
    for (const auto& e : world.log().entries()) EXPECT_EQ(e.message.find(server.Url()), std::string::npos);
}

TEST_F(CollectorTest, WithoutAnAddressNothingIsPosted) {
    common::Settings::Patch({{"services", {{"collector", {{"url", ""}}}}}});
    Log(1, 7);
    // Six virtual seconds exceed the 5 s flush time, and seven events exceed two batches of 3, so
    // neither trigger may post.
    world.Run(60, 0.1);
    EXPECT_EQ(server.RequestCount(), 0u);
    // The local record of events doesn't depend on posting.
    EXPECT_EQ(sdk().sink().recent().size(), 7u);
}

}  // namespace
