#include "sdk/ads/mediation_sdk.h"

#include "engine/core/world.h"
#include "sdk/ads/house_ad_sdk.h"

namespace sdk::ads {

namespace {
struct SdkSlot {
    std::shared_ptr<MediationSdk> sdk;
};

SdkSlot& Slot(engine::World& world) {
    auto& slot = world.Service<SdkSlot>();
    if (!slot.sdk) slot.sdk = std::make_shared<HouseAdSdk>(world, HouseAdConfig::FromSettings());
    return slot;
}
}  // namespace

MediationSdk& Sdk() {
    return Sdk(engine::World::Current());
}
MediationSdk& Sdk(engine::World& world) {
    return *Slot(world).sdk;
}
std::shared_ptr<MediationSdk> SharedSdk() {
    return Slot(engine::World::Current()).sdk;
}

void InstallSdk(engine::World& world, std::unique_ptr<MediationSdk> sdk) {
    world.Service<SdkSlot>().sdk = std::move(sdk);
}

}  // namespace sdk::ads
