// The kit's logger: silent until a platform is set, level rules, colour registration.
#include <gtest/gtest.h>

#include "game/diagnostics/HvnPluginLogger.h"
#include "support/headless.h"

using HvnEnums::EPlatformType;
using Level = HvnPluginLogger::ELogLevel;

namespace {

// The platform, level and colours are static members of the logger, so they are not tied to one
// test's world; a test sets the ones its checks depend on.
class PluginLogger : public ::testing::Test {
  protected:
    // Clears the log first, so whatever a caller then looks up was written by this one pair of
    // calls. The result is the number of lines that got through.
    size_t Write() {
        world.log().ClearEntries();
        HvnPluginLogger::Verbose("P", "C", "F", "v");
        HvnPluginLogger::Error("P", "C", "F", "e");
        return world.log().entries().size();
    }
    engine::test::HeadlessWorld world;
};

TEST_F(PluginLogger, LevelsAndPlatformDecideWhatIsWritten) {
    struct Case {
        EPlatformType platform;
        Level level;
        bool verbose, error;
    };
    // The level is a threshold: Warning drops the verbose line and keeps the error. ErrorToServer
    // drops both, and with platform Unknown nothing is written whatever the level.
    const Case cases[] = {
        {EPlatformType::Unknown, Level::Verbose, false, false},
        {EPlatformType::Unknown, Level::Error, false, false},
        {EPlatformType::Android, Level::Verbose, true, true},
        {EPlatformType::Android, Level::Warning, false, true},
        {EPlatformType::Android, Level::Error, false, true},
        {EPlatformType::Android, Level::ErrorToServer, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        HvnPluginLogger::PlatformType = c.platform;
        HvnPluginLogger::LogLevel = c.level;
        Write();
        EXPECT_EQ(world.log().Contains("[P.C.F] v"), c.verbose);
        EXPECT_EQ(world.log().Contains("[P.C.F] e"), c.error);
    }
    // The last case left the platform at Android, so lowering the level is enough to let both
    // lines through.
    HvnPluginLogger::LogLevel = Level::Verbose;
    Write();
    ASSERT_EQ(world.log().entries().size(), 2u);
    EXPECT_EQ(world.log().entries()[0].type, engine::LogType::Log);
    EXPECT_EQ(world.log().entries()[1].type, engine::LogType::Error);
}

TEST_F(PluginLogger, EditorLinesCarryThePluginColour) {
    HvnPluginLogger::PlatformType = EPlatformType::EngineEditor;
    HvnPluginLogger::RegisterColor("P", "569CD6");
    Write();
    EXPECT_TRUE(world.log().Contains("<color=#569CD6>[P.C.F]</color> v"));
    EXPECT_TRUE(world.log().Contains("<color=#569CD6>[P.C.F]</color> e"));
}

// The hash is added before the cut: "ffAA55CC" becomes "#ffAA55CC" and then "#ffAA55". An
// unregistered name falls back to the same grey as one never seen.
TEST_F(PluginLogger, ColoursAreCutToSevenCharactersWithAHash) {
    HvnPluginLogger::RegisterColor("P", "ffAA55CC");
    EXPECT_EQ(HvnPluginLogger::GetColor("P"), "#ffAA55");
    HvnPluginLogger::RegisterColor("P", "#ffAA55CC");
    EXPECT_EQ(HvnPluginLogger::GetColor("P"), "#ffAA55");
    HvnPluginLogger::UnregisterColor("P");
    EXPECT_EQ(HvnPluginLogger::GetColor("P"), "#999999");
    EXPECT_EQ(HvnPluginLogger::GetColor("never registered"), "#999999");
}

}  // namespace
