/*
 * Forwards a screenshot request to the installed capturer, answering false when there is no
 * current world or no capturer.
 */
#include "engine/core/screen_capture.h"

#include "engine/core/world.h"

namespace engine {

bool ScreenCapture::Capture(const std::string& path) {
    return capturer_ && capturer_(path);
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    World* world = World::TryCurrent();
    return world && world->Service<ScreenCapture>().Capture(path);
}

}  // namespace engine
