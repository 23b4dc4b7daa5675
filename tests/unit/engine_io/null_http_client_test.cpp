/*
 * Checks a client that never reaches a network: Send only queues a request, and the next Poll
 * calls its callback with an "offline" network error. Cancel drops a queued request without
 * calling back, and Pending counts what still waits.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <vector>

using engine::HttpRequest;
using engine::HttpResponse;
using engine::net::NullHttpClient;

namespace {

TEST(NullHttpClient, EveryRequestFailsOfflineAtTheNextPoll) {
    NullHttpClient http;
    std::vector<HttpResponse> done;
    http.Send(HttpRequest{}, [&](const HttpResponse& r) { done.push_back(r); });
    auto cancelled = http.Send(HttpRequest{}, [&](const HttpResponse& r) { done.push_back(r); });
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(http.Pending(), 2u);
    http.Cancel(cancelled);
    EXPECT_EQ(http.Pending(), 1u);

    http.Poll();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].networkError);
    EXPECT_FALSE(done[0].timedOut);
    EXPECT_FALSE(done[0].ok());
    EXPECT_EQ(done[0].error, "offline");
    // A second Poll adds nothing, so each callback runs once.
    http.Poll();
    EXPECT_EQ(done.size(), 1u);
}

TEST(NullHttpClient, RequestSentFromACallbackWaitsForTheNextPoll) {
    NullHttpClient http;
    int first = 0, second = 0;
    http.Send(HttpRequest{}, [&](const HttpResponse&) {
        ++first;
        // Sending here changes the queue while Poll is delivering from it. The new request must
        // wait for the next Poll, or a callback that always resends would keep Poll from
        // returning.
        http.Send(HttpRequest{}, [&](const HttpResponse&) { ++second; });
    });
    http.Poll();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(http.Pending(), 1u);
    http.Poll();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(http.Pending(), 0u);
}

}  // namespace
