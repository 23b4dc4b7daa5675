// The test world's own data folder goes with it, also when the world's teardown writes
// there last (as a background check's probe file does): thousands of test runs each left
// one behind in the temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/file_bytes.h"
#include "support/headless.h"

namespace {

// A world service whose destructor writes a file into the data folder, making the folder
// again if it were already gone.
struct LastWriteOnTeardown {
    std::string folder;
    ~LastWriteOnTeardown() {
        if (folder.empty()) return;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        engine::WriteFileBytes(folder + "/probe.jsonl", "", engine::FileMode::Append);
    }
};

TEST(HeadlessWorldFolder, IsRemovedAfterTheWorldsOwnTeardown) {
    std::string folder;
    {
        engine::test::HeadlessWorld world;
        folder = world.dataFolder();
        ASSERT_TRUE(std::filesystem::is_directory(folder));
        world.Service<LastWriteOnTeardown>().folder = folder;
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

TEST(HeadlessWorldFolder, AFolderTheTestGaveIsKept) {
    const std::string folder = platform::headless::MakeTempFolder("tidyshelf-given");
    {
        platform::headless::Options options = engine::test::HeadlessWorld::Quick();
        options.dataFolder = folder;
        engine::test::HeadlessWorld world(options);
        EXPECT_EQ(world.app().persistentDataPath, folder);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove_all(folder);
}

}  // namespace
