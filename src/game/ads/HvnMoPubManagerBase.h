// The reusable ad wrapper: starts the SDK with the mediated networks, keeps one unit per
// format, answers whether a format is loaded, routes a show request to its unit, keeps
// the latest impression record and turns the units' reports into ad log records.
//
//   class MyManager : public HVNGSP::Ads::HvnMoPubManagerBase<MyManager> {
//       void SendAdLogToServer(int type, const std::string& evt, int place, int tier,
//                              const std::optional<std::string>& vars) override;
//   };
//   MyManager::Instance().Initialize(records, networks, /*debug=*/false);
//
// One manager per World (Instance), created on first use with the World's SDK, so install
// a replacement SDK before the first use. Everything runs on the main thread.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/ads/AdsEnums.h"
#include "game/ads/HVNMoPubAdInfo.h"
#include "game/ads/HVNMoPubBanner.h"
#include "game/ads/HVNMoPubBase.h"
#include "game/ads/HVNMoPubImpressionData.h"
#include "sdk/ads/mediation_sdk.h"

namespace HVNGSP::Ads {

// The state and behaviour of every manager; HvnMoPubManagerBase<T> adds the singleton.
class HvnMoPubManagerShared {
  public:
    using ResultHandler = HVNMoPubBase::ResultHandler;

    HvnMoPubManagerShared();
    virtual ~HvnMoPubManagerShared();
    HvnMoPubManagerShared(const HvnMoPubManagerShared&) = delete;
    HvnMoPubManagerShared& operator=(const HvnMoPubManagerShared&) = delete;

    // Absent records are skipped.
    void Initialize(const std::vector<std::optional<HVNMoPubAdInfo>>& inHvnMoPubAdInfoArr,
                    const std::vector<sdk::ads::MediatedNetwork>& inMediatedNetworks, bool inDebugMode);
    bool IsSdkInitialized();
    std::optional<std::string> RepresentedAdUnitId() const;
    bool IsAdLoaded(EMoPubAdType inMoPubAdType);
    void ShowAd(EMoPubAdType inMoPubAdType, int inPlacementId, int inAdTier, ResultHandler inAdCallback);
    HVNMoPubBanner* GetBanner() const;
    // A query found nothing loaded: the unit forgets its failed loads and loads at once.
    void ResumeLoading(EMoPubAdType inMoPubAdType);
    // The device's network changed: once connected again, every unit loads at once.
    void OnNetworkChanged(const std::string& networkType);
    HVNMoPubBase* GetUnit(EMoPubAdType type) const;

    void SendAdLogToServer(ELogState inLogState);
    void SendAdLogToServer(ELogState inLogState, int inAdPlacementId, int inAdTier);
    static int GetAdType(ELogState inLogState);
    static std::string GetAdState(ELogState inLogState);
    virtual void SendAdLogToServer(int inAdType, const std::string& inAdEvt, int inPlacementId, int inTier,
                                   const std::optional<std::string>& vars) = 0;

    void OnInitializeSDKCallback(const std::string& adUnitId);
    void OnImpressionTrackedEvent(const std::string& adUnitId,
                                  const sdk::ads::ImpressionData& impressionData);

    sdk::ads::MediationSdk& sdk() const { return *sdk_; }
    const std::optional<HVNMoPubImpressionData>& impressionData() const { return _hvnMoPubImpressionData; }

    int AdTierNow = 0;
    int AdPlacementNow = 0;

  protected:
    // "[<namespace>.<class>] " in front of the manager's log lines.
    virtual std::string LogPrefix() const { return "[HVNGSP.Ads.HvnMoPubManagerBase] "; }
    void Log(const std::string& text) const;
    void LogError(const std::string& text) const;

    std::shared_ptr<sdk::ads::MediationSdk> sdk_;
    std::map<EMoPubAdType, std::unique_ptr<HVNMoPubBase>> _hvnMoPubBases;
    std::optional<HVNMoPubImpressionData> _hvnMoPubImpressionData;
    bool _isDebugMode = false;

  private:
    bool SetAdUnitInfo(const HVNMoPubAdInfo& info);
    void InitializeMopubSdk(const std::vector<sdk::ads::MediatedNetwork>& inMediatedNetworks);
    void ClearUnits();

    int initializedToken_ = 0;
    int impressionToken_ = 0;
};

template <class T>
class HvnMoPubManagerBase : public HvnMoPubManagerShared {
  public:
    static T& Instance() { return engine::World::Current().Service<T>(); }
};

}  // namespace HVNGSP::Ads
