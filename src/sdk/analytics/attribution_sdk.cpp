/*
 * Provides a per-World attribution service that sends events to a local sink and reports each
 * install as organic. InitSDK must come before StartSDK, which queues the single conversion result
 * for the listener.
 */
#include "sdk/analytics/attribution_sdk.h"

#include "engine/core/json.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace sdk::analytics {

namespace {
struct Holder {
    std::unique_ptr<AttributionSdk> sdk;
};
}  // namespace

AttributionSdk::AttributionSdk(engine::World& world) : world_(world), sink_(world, "attribution") {}

AttributionSdk& AttributionSdk::For(engine::World& world) {
    auto& holder = world.Service<Holder>();
    if (!holder.sdk) holder.sdk = std::make_unique<AttributionSdk>(world);
    return *holder.sdk;
}

void AttributionSdk::InitSDK(const std::string& devKey, const std::string& appId,
                             ConversionListener* listener) {
    // Only the presence of the key is kept, not the key itself.
    hasDevKey_ = !devKey.empty();
    appId_ = appId;
    listener_ = listener;
    initialized_ = true;
}

void AttributionSdk::StartSDK() {
    // A call before InitSDK leaves started_ false, so a later one still works; after a successful
    // start, repeats do nothing and the data is delivered once.
    if (!initialized_ || started_) return;
    started_ = true;
    if (!hasDevKey_) AFLog("start", "no developer key; events are recorded locally only");
    world_.Post([this] { DeliverConversionData(); });
}

void AttributionSdk::DeliverConversionData() {
    // Checked at delivery, so a listener cleared after StartSDK but before the queued call is not
    // used.
    if (!listener_) return;
    // Nothing on this machine can attribute an install: every install reads as organic.
    engine::Json data = {
        {"af_status", "Organic"}, {"af_message", "organic install"}, {"is_first_launch", "true"}};
    listener_->onConversionDataSuccess(data.dump());
}

void AttributionSdk::SendEvent(const std::string& name, const Parameters& values) {
    sink_.Record(name, values);
}

void AttributionSdk::AdRevenueStart(AdRevenueSource) {
    adRevenueStarted_ = true;
}

void AttributionSdk::AFLog(const std::string& tag, const std::string& text) {
    if (debug_) engine::Log::Info("[attribution] " + tag + ": " + text);
}

void AttributionSdk::ClearListener(ConversionListener* listener) {
    // The comparison keeps a departing listener from detaching a newer one set by a later InitSDK.
    if (listener_ == listener) listener_ = nullptr;
}

}  // namespace sdk::analytics
