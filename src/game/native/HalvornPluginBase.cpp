/*
 * Maps the engine's current reachability to MOBILE, WIFI or NOT_CONNECTED; NotReachable and any
 * value without a case end in the last one.
 */
#include "game/native/HalvornPluginBase.h"

#include "engine/core/application.h"
#include "engine/core/world.h"

std::string NetworkWordFromReachability() {
    switch (engine::World::Current().app().internetReachability) {
        case engine::NetworkReachability::ViaCarrierDataNetwork:
            return "MOBILE";
        case engine::NetworkReachability::ViaLocalAreaNetwork:
            return "WIFI";
        case engine::NetworkReachability::NotReachable:
            break;
    }
    return "NOT_CONNECTED";
}
