// HeadlessWorld: a World for one test, with in-memory preferences, save files in a
// fresh temporary folder (removed afterwards) and the virtual clock. Step it with
// Tick(dt) / Run(n, dt).
//
// By default it is offline: every HTTP request fails at the next frame, so no test's
// frame count depends on how fast a real socket answers. Tests that talk to a server
// they start on 127.0.0.1 ask for real HTTP: HeadlessWorld world{HeadlessWorld::Online()};
#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/core/application.h"

#include "platform/headless/headless_platform.h"

namespace engine::test {

class HeadlessWorld : public engine::World {
  public:
    explicit HeadlessWorld(platform::headless::Options options = Quick()) : World(ToWorldOptions(options)) {
        if (options.dataFolder.empty()) {
            options.dataFolder = platform::headless::MakeTempFolder("tidyshelf-test");
            ownsFolder_ = true;
        }
        folder_ = options.dataFolder;
        platform::headless::Configure(*this, options);
        // Shuffles repeat run to run: a test never meets a board its last run did not.
        app().fixedRandomSeed = kTestSeed;
        log().SetEcho(false);
    }
    ~HeadlessWorld() {
        if (ownsFolder_) {
            std::error_code ec;
            std::filesystem::remove_all(folder_, ec);
        }
    }
    const std::string& dataFolder() const { return folder_; }

    static constexpr std::uint64_t kTestSeed = 20261223;

    static platform::headless::Options Quick() {
        platform::headless::Options o;
        o.saveFileIterations = 1000;
        o.offline = true;
        return o;
    }
    static platform::headless::Options Online() {
        platform::headless::Options o = Quick();
        o.offline = false;
        return o;
    }

  private:
    static engine::WorldOptions ToWorldOptions(const platform::headless::Options& o) {
        engine::WorldOptions wo;
        wo.screenWidth = o.screenWidth;
        wo.screenHeight = o.screenHeight;
        return wo;
    }
    std::string folder_;
    bool ownsFolder_ = false;
};

}  // namespace engine::test
