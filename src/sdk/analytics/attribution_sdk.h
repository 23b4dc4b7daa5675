// The attribution service stand-in: start-up with a developer key and an app id, named
// events with a map of text values, an ad-revenue module, and conversion-data callbacks.
//
//   auto& sdk = sdk::analytics::AttributionSdk::For(world);
//   sdk.InitSDK(devKey, appId, &listener);
//   sdk.StartSDK();                       // the listener hears the conversion data later
//   sdk.SendEvent("af_ad_view", {{"AFInAppEventType.AD_VIEW", "1"}});
//
// SendEvent works before and after the start: every event is recorded at once. The
// conversion data of this install (organic: there is no store referrer here) reaches the
// listener at the start of the frame after StartSDK. A listener must call
// ClearListener(this) before it goes away.
#pragma once

#include <string>

#include "sdk/analytics/analytics_types.h"
#include "sdk/analytics/event_sink.h"

namespace engine {
class World;
}

namespace sdk::analytics {

class ConversionListener {
  public:
    virtual ~ConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

enum class AdRevenueSource { AdMediation };

class AttributionSdk {
  public:
    explicit AttributionSdk(engine::World& world);
    AttributionSdk(const AttributionSdk&) = delete;
    AttributionSdk& operator=(const AttributionSdk&) = delete;

    static AttributionSdk& For(engine::World& world);

    void InitSDK(const std::string& devKey, const std::string& appId, ConversionListener* listener);
    void SetIsDebug(bool debug) { debug_ = debug; }
    void StartSDK();
    void SendEvent(const std::string& name, const Parameters& values);

    void AdRevenueSetIsDebug(bool debug) { adRevenueDebug_ = debug; }
    void AdRevenueStart(AdRevenueSource source);

    // The SDK's own log: written to the engine log while debug logging is on.
    void AFLog(const std::string& tag, const std::string& text);
    void ClearListener(ConversionListener* listener);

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
