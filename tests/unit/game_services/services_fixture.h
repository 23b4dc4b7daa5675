// Shared pieces of the services tests: a headless world and a bounded wait for the
// analytics readiness that a real worker thread reports.
#pragma once

#include <gtest/gtest.h>

#include "game/services/AnalysticAssistant.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/attribution_sdk.h"
#include "support/headless.h"

namespace services_test {

// The check's thread is joined first, so its result is already posted: the frames
// below only deliver it, which keeps the count deterministic.
inline int TickUntilChecked(engine::World& world, int maxFrames = 5) {
    sdk::analytics::AnalyticsSdk::For(world).WaitForChecks();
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
    sdk::analytics::AnalyticsSdk& analytics() { return sdk::analytics::AnalyticsSdk::For(world); }
    sdk::analytics::AttributionSdk& attribution() { return sdk::analytics::AttributionSdk::For(world); }
    common::AnalysticAssistant& assistant() { return common::AnalysticAssistant::it(); }
    void MakeReady() {
        assistant().Init_Firebase();
        ASSERT_EQ(TickUntilChecked(world), 1);
    }
};

}  // namespace services_test
