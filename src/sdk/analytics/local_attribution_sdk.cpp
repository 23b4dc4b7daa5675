/*
 * Gives each world one attribution SDK and records its events through an EventSink. InitSDK has to
 * come before StartSDK, which posts the conversion data to the listener once. Ad revenue has its
 * own switch, AdRevenueStart, while SendEvent records whether or not the SDK was started.
 */
#include "sdk/analytics/local_attribution_sdk.h"

#include <cstdio>

#include "engine/core/json.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace sdk::analytics {

namespace {
struct Holder {
    std::unique_ptr<AttributionSdk> sdk;
};
}  // namespace

AttributionSdk& Attribution(engine::World& world) {
    auto& holder = world.Service<Holder>();
    if (!holder.sdk) holder.sdk = std::make_unique<LocalAttributionSdk>(world, SinkOptions{});
    return *holder.sdk;
}

bool HasAttribution(engine::World& world) {
    return world.Service<Holder>().sdk != nullptr;
}

// Destroys the SDK held before, so references from an earlier Attribution() call end here.
void InstallAttribution(engine::World& world, std::unique_ptr<AttributionSdk> sdk) {
    world.Service<Holder>().sdk = std::move(sdk);
}

LocalAttributionSdk::LocalAttributionSdk(engine::World& world, SinkOptions options)
    : world_(world), sink_(world, "attribution", std::move(options)) {}

void LocalAttributionSdk::InitSDK(const std::string& devKey, const std::string& appId,
                                  ConversionListener* listener) {
    // Just the presence of the key is kept, not its text.
    hasDevKey_ = !devKey.empty();
    appId_ = appId;
    listener_ = listener;
    initialized_ = true;
}

void LocalAttributionSdk::StartSDK() {
    // A start before InitSDK leaves started_ false, so it can be repeated later; a second real
    // start would deliver the conversion data twice.
    if (!initialized_ || started_) return;
    started_ = true;
    if (!hasDevKey_) AFLog("start", "no developer key; events are recorded locally only");
    // listener_ is read when the posted call runs, so a ClearListener made before then still takes
    // effect.
    world_.Post([this] { DeliverConversionData(); });
}

void LocalAttributionSdk::DeliverConversionData() {
    if (!listener_) return;
    // Nothing on this machine can attribute an install: every install reads as organic.
    engine::Json data = {
        {"af_status", "Organic"}, {"af_message", "organic install"}, {"is_first_launch", "true"}};
    listener_->onConversionDataSuccess(data.dump());
}

void LocalAttributionSdk::SendEvent(const std::string& name, const Parameters& values) {
    sink_.Record(name, values);
}

void LocalAttributionSdk::AdRevenueStart(AdRevenueSource) {
    adRevenueStarted_ = true;
}

void LocalAttributionSdk::LogAdRevenue(const AdRevenue& revenue) {
    if (!adRevenueStarted_) {
        AFLog("adRevenue", "module not started; revenue dropped");
        return;
    }
    char amount[32];
    // Ten significant digits without trailing zeros: 0.0125 stays "0.0125", and 1234567.891234
    // becomes "1234567.891".
    std::snprintf(amount, sizeof amount, "%.10g", revenue.revenue);
    Parameters values{{"revenue", amount},
                      {"currency", revenue.currency},
                      {"monetization_network", revenue.monetizationNetwork}};
    // Additional values go last, so one named "currency" replaces the fixed currency in the JSON
    // line, where the last duplicate wins.
    values.insert(values.end(), revenue.additional.begin(), revenue.additional.end());
    // AFLog checks debug_ as well, so this line needs both debug switches on.
    if (adRevenueDebug_)
        AFLog("adRevenue", revenue.monetizationNetwork + " " + amount + " " + revenue.currency);
    sink_.Record(kAdRevenueEvent, values);
}

void LocalAttributionSdk::AFLog(const std::string& tag, const std::string& text) {
    if (debug_) engine::Log::Info("[attribution] " + tag + ": " + text);
}

void LocalAttributionSdk::ClearListener(ConversionListener* listener) {
    // A listener that was already replaced by a later InitSDK must not remove its successor.
    if (listener_ == listener) listener_ = nullptr;
}

}  // namespace sdk::analytics
