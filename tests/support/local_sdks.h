// The current world's analytics and attribution stand-ins, for tests that read what they
// recorded. The first use installs them as the game would (configured from the settings).
#pragma once

#include "game/services/ServiceSdks.h"
#include "sdk/analytics/local_analytics_sdk.h"
#include "sdk/analytics/local_attribution_sdk.h"

namespace test_support {

inline sdk::analytics::LocalAnalyticsSdk& LocalAnalytics() {
    return dynamic_cast<sdk::analytics::LocalAnalyticsSdk&>(common::ServiceSdks::Analytics());
}
inline sdk::analytics::LocalAttributionSdk& LocalAttribution() {
    return dynamic_cast<sdk::analytics::LocalAttributionSdk&>(common::ServiceSdks::Attribution());
}

}  // namespace test_support
