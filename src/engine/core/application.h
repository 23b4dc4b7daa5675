// Application settings, device facts and lifecycle state of the running game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Editor, Android, IPhone, LinuxPlayer, WebGL, Headless };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

struct DeviceInfo {
    std::string deviceModel = "headless";
    std::string operatingSystem = "Linux";
    std::string graphicsDeviceName = "none";
    std::string systemLanguage = "English";
    std::string deviceUniqueIdentifier;
    int systemMemorySizeMb = 0;
    int graphicsMemorySizeMb = 0;
};

class Application {
  public:
    RuntimePlatform platform = RuntimePlatform::Headless;
    bool isEditor = false;
    std::string version = "0.1.0";
    std::string identifier = "com.tidyshelf.game";
    std::string persistentDataPath = ".";
    int targetFrameRate = -1;
    static constexpr int kNeverSleep = -1;
    int sleepTimeout = 0;  // kNeverSleep: the platform keeps the screen on
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 160;
    // Screen pixels along each edge that a notch, a rounded corner or a system bar may
    // cover; the platform fills them in (all 0 where the device reports none).
    struct Insets {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Insets safeAreaInsets;
    // A phone held sideways while the page asks to be turned upright: the game is not
    // playable, though the window may still be drawn.
    bool sideways = false;
    bool isFocused = true;
    bool isPaused = false;
    bool quitRequested = false;
    // When set, code that seeds generators from the clock uses this instead, so a test's
    // random draws repeat from run to run (each draw still differs from the last).
    std::optional<std::uint64_t> fixedRandomSeed;
    NetworkReachability internetReachability = NetworkReachability::ViaLocalAreaNetwork;
    DeviceInfo device;

    void Quit() { quitRequested = true; }

    // Opens a web page in the system browser: the platform sets the handler; every
    // request is also kept in openedUrls (headless runs and tests read it).
    std::function<void(const std::string&)> openUrlHandler;
    std::vector<std::string> openedUrls;
    void OpenURL(const std::string& url) {
        openedUrls.push_back(url);
        if (openUrlHandler) openUrlHandler(url);
    }
};

}  // namespace engine
