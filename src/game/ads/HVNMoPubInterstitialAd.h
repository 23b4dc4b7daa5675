// The interstitial unit. Its show ends, and the caller hears SHOWN_SUCCESS, 0.033 s after
// the SDK reports the ad shown, while it is still on screen; the dismissal later only
// reports and loads again.
#pragma once

#include "game/ads/HVNMoPubBase.h"

namespace HVNGSP::Ads {

class HVNMoPubInterstitialAd : public HVNMoPubBase {
  public:
    explicit HVNMoPubInterstitialAd(std::shared_ptr<sdk::ads::MediationSdk> sdk);

    using HVNMoPubBase::RequestAd;
    using HVNMoPubBase::ShowAd;
    void Dispose() override;
    bool IsAdLoaded() override;
    void RequestAd() override;
    bool ShowAd() override;

    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const std::string& errorMsg);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnInterstitialExpiredEvent(const std::string& adUnitId);
    void OnInterstitialShownEvent(const std::string& adUnitId);
    void OnInterstitialClickedEvent(const std::string& adUnitId);

  protected:
    const char* ClassName() const override { return "HVNMoPubInterstitialAd"; }
};

}  // namespace HVNGSP::Ads
