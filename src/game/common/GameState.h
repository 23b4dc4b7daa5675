// The running game state, stored as a 32-bit integer.
#pragma once

#include <cstdint>

namespace common {

enum class GameState : std::int32_t {
    NONE = 0,
    READY = 1,
    PLAY = 2,
    EVENT = 3,
    PAUSE = 4,
    TUTORIAL = 5,
    RETRY = 6,
    CONTINUE = 7,
    DEAD = 8,
    FAILED = 9,
    CLEAR = 10,
};

const char* ToString(GameState state);

}  // namespace common
