// The banner unit: always "loaded" and "shown" as far as the show state goes; the banner
// itself is created, shown, hidden and destroyed through the SDK. Its loads are reported
// through impressions by the wrapper, its clicks here.
#pragma once

#include "game/ads/HVNMoPubBase.h"

namespace HVNGSP::Ads {

class HVNMoPubBanner : public HVNMoPubBase {
  public:
    explicit HVNMoPubBanner(std::shared_ptr<sdk::ads::MediationSdk> sdk);

    using HVNMoPubBase::RequestAd;
    using HVNMoPubBase::ShowAd;
    void Dispose() override;
    bool IsAdLoaded() override { return true; }
    void RequestAd() override {}
    bool ShowAd() override { return true; }

    void RequestBanner(sdk::ads::BannerPosition position, sdk::ads::BannerSize size);
    void ShowBanner(bool shoudShow);
    void DestroyBanner();

    void OnAdLoadedEvent(const std::string& adUnitId, float height);
    void OnAdFailedEvent(const std::string& adUnitId, const std::string& errorMsg);
    void OnAdClickedEvent(const std::string& adUnitId);
    void OnAdExpandedEvent(const std::string& adUnitId);
    void OnAdCollapsedEvent(const std::string& adUnitId);

  protected:
    const char* ClassName() const override { return "HVNMoPubBanner"; }
};

}  // namespace HVNGSP::Ads
