// The rewarded-video unit. Its outcome is decided one second after the video closes, so a
// reward reported shortly after the close still counts; a close without a reward, or a
// failure to play, gives SHOWN_FAILED.
#pragma once

#include "game/ads/HVNMoPubBase.h"

namespace HVNGSP::Ads {

class HVNMoPubRewardedVideo : public HVNMoPubBase {
  public:
    explicit HVNMoPubRewardedVideo(std::shared_ptr<sdk::ads::MediationSdk> sdk);

    using HVNMoPubBase::RequestAd;
    using HVNMoPubBase::ShowAd;
    void Dispose() override;
    bool IsAdLoaded() override;
    void RequestAd() override;
    bool ShowAd() override;

    void OnRewardedVideoLoadedEvent(const std::string& adUnitId);
    void OnRewardedVideoFailedEvent(const std::string& adUnitId, const std::string& errorMsg);
    void OnRewardedVideoExpiredEvent(const std::string& adUnitId);
    void OnRewardedVideoShownEvent(const std::string& adUnitId);
    void OnRewardedVideoClickedEvent(const std::string& adUnitId);
    void OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId, const std::string& errorMsg);
    void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const std::string& label,
                                            float amount);
    void OnRewardedVideoClosedEvent(const std::string& adUnitId);
    void OnRewardedVideoLeavingApplicationEvent(const std::string& adUnitId);

  protected:
    const char* ClassName() const override { return "HVNMoPubRewardedVideo"; }
};

}  // namespace HVNGSP::Ads
