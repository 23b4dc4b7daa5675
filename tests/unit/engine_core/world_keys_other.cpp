/*
 * Hands out a reference into a world service keyed by a file-local type.
 */
#include "tests/unit/engine_core/world_keys_other.h"

#include "engine/core/world.h"

namespace {
struct Holder {
    int value = 0;
};
}  // namespace

int& OtherFilesHolder(engine::World& world) {
    return world.Service<Holder>().value;
}
