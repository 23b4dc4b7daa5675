// The game's ad wrapper: supplies the ad unit ids, the mediated networks, the player's ad
// user id and the game code, and sends attribution events when ads are shown or clicked.
//
//   common::HvnMoPubManager::Instance().Initialize();     // once per run (AdsManager::Init)
//
// The ids, the networks' values and the game code are settings ("ads.*", "statics.*").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/ads/AppleAttLog.h"
#include "game/ads/HvnMoPubManagerBase.h"
#include "game/native/HvnNativeEnums.h"

namespace common {

class HvnMoPubManager : public HVNGSP::Ads::HvnMoPubManagerBase<HvnMoPubManager> {
  public:
    static constexpr const char* kUserIdKey = "HvnMoPubManager_UserId";

    HvnMoPubManager();
    ~HvnMoPubManager() override;

    using HvnMoPubManagerShared::Initialize;
    using HvnMoPubManagerShared::SendAdLogToServer;
    void Initialize();
    std::int64_t userID() const { return _userId; }
    static std::vector<sdk::ads::MediatedNetwork> CreateMediatdNetwork(
        const std::string& inTestDeviceUniqueIdentifier);

    void SendAdLogToServer(int inAdType, const std::string& inAdEvt, int inPlacementId, int inTier,
                           const std::optional<std::string>& vars) override;
    // Consent-prompt reports are accepted and not sent.
    void SendLogAboutAppleATT(HVNGSP::Ads::APPLE_ATT_EVENT inEvent, HVNGSP::Ads::APPLE_ATT_PLACE inPlace,
                              AdTierType inTier, EATTrackingManagerAuthorizationStatus inAttStatus);

    // 2^63 minus the UTC time in 100 ns ticks since 0001-01-01: a fresh id, positive and
    // unlike any other install's.
    static std::int64_t NewUserId();

    std::int64_t _gameCode = 0;
    std::int64_t _userId = 0;

  protected:
    std::string LogPrefix() const override { return "[common.HvnMoPubManager] "; }

  private:
    void LoadUserId();
    std::vector<int> attributionTokens_;
    int revenueToken_ = 0;
};

}  // namespace common
