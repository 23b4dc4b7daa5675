// The pictures particles are drawn with that no content file holds: drawn here once, small,
// so that a build ships no picture for them.
#pragma once

#include "engine/render/image_io.h"

namespace engine::render {

// A white four-pointed glint on clear ground, its alpha falling off from a bright core.
Image SparkleImage(int size = 32);

}  // namespace engine::render
