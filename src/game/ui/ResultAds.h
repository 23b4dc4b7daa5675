// The interstitial step the result popups take before moving on: when the gate allows
// one and an ad can be shown, it is counted, reported and shown, and the continuation
// runs from its callback; otherwise the continuation runs at once. An ad never blocks
// the flow.
#pragma once

#include <functional>
#include <string>

#include "game/ads/AdsManager.h"

namespace result_ads {

// `gateLine` is the log line written when the gate allows an ad; `countsPlay` raises
// StatusManager::inGamePlayCount after a successful showing.
void InterstitialThen(common::PlacementID placement, const std::string& gateLine, bool countsPlay,
                      std::function<void()> continuation);

}  // namespace result_ads
