// Screen capture: the renderer (or a test) supplies the capturer, game code asks for shots.
//
//   world.Service<engine::ScreenCapture>().SetCapturer([](const std::string& path) {
//       return WriteTheNextFrameTo(path);          // may write now or after the frame's draw
//   });
//   bool asked = engine::ScreenCapture::CaptureScreenshot(dataFolder + "/shot.png");
//
// A capturer writes a PNG of the screen to `path` and answers whether it took the job.
// Callers wait for the file to exist, so it must appear whole: write it elsewhere and
// rename it into place. Without a capturer (headless, no renderer) a capture fails at once.
#pragma once

#include <functional>
#include <string>

namespace engine {

class ScreenCapture {
  public:
    using Capturer = std::function<bool(const std::string& path)>;

    void SetCapturer(Capturer capturer) { capturer_ = std::move(capturer); }
    bool hasCapturer() const { return static_cast<bool>(capturer_); }
    // False when no capturer is set or it refused the job.
    bool Capture(const std::string& path);

    // Capture through the current world's service.
    static bool CaptureScreenshot(const std::string& path);

  private:
    Capturer capturer_;
};

}  // namespace engine
