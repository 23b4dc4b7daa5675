/*
 * Keeps one ad SDK per World in a world service. Sdk and SharedSdk go through Slot, which creates
 * the house-ad SDK if none is set; HasSdk only looks, so asking creates no SDK.
 */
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
    if (!slot.sdk) slot.sdk = std::make_shared<HouseAdSdk>(world, HouseAdConfig{});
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
    return SharedSdk(engine::World::Current());
}
std::shared_ptr<MediationSdk> SharedSdk(engine::World& world) {
    return Slot(world).sdk;
}
bool HasSdk(engine::World& world) {
    return world.Service<SdkSlot>().sdk != nullptr;
}

// The old SDK lives on only while a SharedSdk holder keeps it; plain references from Sdk do not.
void InstallSdk(engine::World& world, std::unique_ptr<MediationSdk> sdk) {
    world.Service<SdkSlot>().sdk = std::move(sdk);
}

}  // namespace sdk::ads
