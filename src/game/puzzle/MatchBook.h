// One book place of a row: which book (by identity) stands there and where the place is.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

struct MatchBook {
    int Idx = 0;        // the slot's index in its row
    int originIdx = 0;  // identity of the book standing in the slot
    engine::Vec3 originPos;
    bool isEmpty = false;
};

// Identity of the book in slot `index` of a row (the board code counts slots in int).
inline int OriginAt(const std::vector<MatchBook>& row, int index) {
    return row[static_cast<std::size_t>(index)].originIdx;
}
