// Shared pieces of the services tests: a headless world and a bounded wait for the
// analytics readiness that a real worker thread reports.
#pragma once

#include <gtest/gtest.h>

#include "game/services/AnalysticAssistant.h"
#include "support/headless.h"
#include "support/local_sdks.h"

namespace services_test {

// The check's thread is joined first, so its result is already posted: the frames
// below only deliver it, which keeps the count deterministic.
inline int TickUntilChecked(engine::World& world, int maxFrames = 5) {
    test_support::LocalAnalytics().WaitForChecks();
    for (int frame = 1; frame <= maxFrames; ++frame) {
        world.Tick(0.1);
        if (common::AnalysticAssistant::it().isReadyFirebase) return frame;
    }
    return -1;
}

inline std::vector<std::string> Names(const sdk::analytics::EventSink& sink) {
    std::vector<std::string> names;
    for (const auto& e : sink.recent()) names.push_back(e.name);
    return names;
}

class ServicesTest : public ::testing::Test {
  protected:
    engine::test::HeadlessWorld world;
    sdk::analytics::LocalAnalyticsSdk& analytics() { return test_support::LocalAnalytics(); }
    sdk::analytics::LocalAttributionSdk& attribution() { return test_support::LocalAttribution(); }
    common::AnalysticAssistant& assistant() { return common::AnalysticAssistant::it(); }
    void MakeReady() {
        assistant().Init_Firebase();
        ASSERT_EQ(TickUntilChecked(world), 1);
    }
};

}  // namespace services_test
