// Worlds for the start-up tests: one data folder shared by consecutive "runs" of the
// game (SQLite preferences and save files), so a test can restart the application.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "game/common/TimeManager.h"
#include "platform/headless/headless_platform.h"
#include "support/headless.h"

namespace flowtest {

class Installation {
  public:
    Installation() : folder_(platform::headless::MakeTempFolder("tidyshelf-flow")) {}
    ~Installation() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // A new run of the game on this installation's data.
    std::unique_ptr<engine::test::HeadlessWorld> Launch() const {
        platform::headless::Options o = engine::test::HeadlessWorld::Quick();
        o.dataFolder = folder_;
        o.sqlitePrefs = true;
        return std::make_unique<engine::test::HeadlessWorld>(o);
    }

  private:
    std::string folder_;
};

// A wall clock the test moves by hand.
struct ManualClock {
    common::DateTime now = *common::TimeManager::Parse("2024-05-01 10:00:00");
    void Install() {
        common::TimeManager::SetClock([this] { return now; });
    }
    void Advance(double seconds) {
        now += std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1e6));
    }
};

}  // namespace flowtest
