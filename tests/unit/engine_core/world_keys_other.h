#pragma once

namespace engine {
class World;
}

// The value of this file's own anonymous-namespace Holder service.
int& OtherFilesHolder(engine::World& world);
