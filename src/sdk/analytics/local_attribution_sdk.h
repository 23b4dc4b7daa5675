// The attribution stand-in: every event, ad revenue included, goes to this machine's event
// stream (EventSink) at once. The conversion data of this install (organic: there is no
// store referrer here) reaches the listener at the start of the frame after StartSDK.
//
//   sdk::analytics::InstallAttribution(world, std::make_unique<LocalAttributionSdk>(world, sinkOptions));
#pragma once

#include <string>

#include "sdk/analytics/attribution_sdk.h"
#include "sdk/analytics/event_sink.h"

namespace sdk::analytics {

class LocalAttributionSdk : public AttributionSdk {
  public:
    static constexpr const char* kAdRevenueEvent = "af_ad_revenue";

    LocalAttributionSdk(engine::World& world, SinkOptions options);
    LocalAttributionSdk(const LocalAttributionSdk&) = delete;
    LocalAttributionSdk& operator=(const LocalAttributionSdk&) = delete;

    void InitSDK(const std::string& devKey, const std::string& appId, ConversionListener* listener) override;
    void SetIsDebug(bool debug) override { debug_ = debug; }
    void StartSDK() override;
    void SendEvent(const std::string& name, const Parameters& values) override;

    void AdRevenueSetIsDebug(bool debug) override { adRevenueDebug_ = debug; }
    void AdRevenueStart(AdRevenueSource source) override;
    // One "af_ad_revenue" event per impression once the module has started.
    void LogAdRevenue(const AdRevenue& revenue) override;

    // Written to the engine log while debug logging is on.
    void AFLog(const std::string& tag, const std::string& text) override;
    void ClearListener(ConversionListener* listener) override;

    bool initialized() const { return initialized_; }
    bool started() const { return started_; }
    bool debug() const { return debug_; }
    bool adRevenueStarted() const { return adRevenueStarted_; }
    const std::string& appId() const { return appId_; }
    EventSink& sink() { return sink_; }

  private:
    void DeliverConversionData();

    engine::World& world_;
    EventSink sink_;
    ConversionListener* listener_ = nullptr;
    std::string appId_;
    bool hasDevKey_ = false;
    bool initialized_ = false;
    bool started_ = false;
    bool debug_ = false;
    bool adRevenueDebug_ = false;
    bool adRevenueStarted_ = false;
};

}  // namespace sdk::analytics
