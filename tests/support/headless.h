// HeadlessWorld: a World for one test, with in-memory preferences, save files in a
// fresh temporary folder (removed afterwards), real HTTP for servers the test starts on
// 127.0.0.1, and the virtual clock. Step it with Tick(dt) / Run(n, dt).
#pragma once

#include <filesystem>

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
        log().SetEcho(false);
    }
    ~HeadlessWorld() {
        if (ownsFolder_) {
            std::error_code ec;
            std::filesystem::remove_all(folder_, ec);
        }
    }
    const std::string& dataFolder() const { return folder_; }

    static platform::headless::Options Quick() {
        platform::headless::Options o;
        o.saveFileIterations = 1000;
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
