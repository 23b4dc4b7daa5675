// The per-build settings record: defaults without the asset, the stage-dependent values,
// and the shipped asset itself.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include "game/common/Settings.h"
#include "game/native/HvnBuildSettings.h"
#include "support/headless.h"

using Halvorn::HvnBuildSettings;
using HvnEnums::EDeploy;

namespace {

class BuildSettings : public ::testing::Test {
  protected:
    // The content root is shared static state, so it is put back for later tests. The destructor
    // body runs before the members are destroyed, so savedRoot_ is still valid here.
    ~BuildSettings() override { engine::Resources::SetRoot(savedRoot_); }
    // Points the content folder at a fixture holding only data/BuildSettings.json (or nothing).
    void UseAsset(const std::optional<std::string>& json) {
        // The folder is made even when there is no JSON, because an ofstream does not create
        // missing directories.
        std::filesystem::create_directories(folder_ + "/data");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the root is switched to it.
        if (json) std::ofstream(folder_ + "/data/BuildSettings.json") << *json;
        engine::Resources::SetRoot(folder_);
    }

    // Members are initialised in this order: folder_ needs the data folder of the world, and
    // savedRoot_ must be taken before a test calls UseAsset.
    engine::test::HeadlessWorld world;
    std::string savedRoot_ = engine::Resources::Root();
    std::string folder_ = world.dataFolder() + "/content";
};

TEST_F(BuildSettings, MissingAssetGivesTheEmptyRecord) {
    UseAsset(std::nullopt);
    EXPECT_EQ(HvnBuildSettings::Deploy(), EDeploy::DEV);
    EXPECT_TRUE(HvnBuildSettings::IsDev());
    EXPECT_EQ(HvnBuildSettings::CLIENT_VERSION(), "");
    // An empty build count is replaced by LOCAL_BUILD when it is read, while an empty version
    // stays empty.
    EXPECT_EQ(HvnBuildSettings::BUILD_COUNT(), "LOCAL_BUILD");
    EXPECT_EQ(HvnBuildSettings::APP_ID(), 0);
    EXPECT_FALSE(HvnBuildSettings::INCLUDE_DEBUG_INFO());
}

// DEV and DEV_STABLE share the dev version and market, STAGE has its own pair, and SERVICE takes
// the Google pair here, not the Apple version "a". The JSON sets includeDebugInfo to true for each
// row, yet STAGE and SERVICE must still report false.
TEST_F(BuildSettings, StageChoosesVersionsAndDebugInfo) {
    struct Case {
        const char* deploy;
        const char* version;
        int market;
        bool debug, dev, devStable, stage, service;
    };
    const Case cases[] = {
        {"DEV", "d", 1, true, true, false, false, false},
        {"DEV_STABLE", "d", 1, true, false, true, false, false},
        {"STAGE", "s", 2, false, false, false, true, false},
        {"SERVICE", "g", 3, false, false, false, false, true},
        {"3", "g", 3, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deploy);
        // A stage may be given by name or by number. Names need JSON quotes and the number 3 must
        // go in bare, which then has to select SERVICE. The cast keeps isdigit defined for
        // characters with a negative value.
        std::string deploy = std::isdigit(static_cast<unsigned char>(c.deploy[0]))
                                 ? c.deploy
                                 : "\"" + std::string(c.deploy) + "\"";
        auto s =
            HvnBuildSettings::FromJson(R"({"deploy":)" + deploy +
                                       R"(,"includeDebugInfo":true,"devVersion":"d","devMarket":1,)"
                                       R"("stageVersion":"s","stageMarket":2,"serviceGoogleVersion":"g",)"
                                       R"("serviceGoogleMarket":3,"serviceAppleVersion":"a"})");
        // Assigning to the instance puts the parsed record in place directly, without going
        // through an asset file.
        HvnBuildSettings::Instance() = s;
        EXPECT_EQ(HvnBuildSettings::CLIENT_VERSION(), c.version);
        EXPECT_EQ(HvnBuildSettings::MARKET_VERSION(), c.market);
        EXPECT_EQ(HvnBuildSettings::INCLUDE_DEBUG_INFO(), c.debug);
        EXPECT_EQ(HvnBuildSettings::IsDev(), c.dev);
        EXPECT_EQ(HvnBuildSettings::IsDevStable(), c.devStable);
        EXPECT_EQ(HvnBuildSettings::IsStage(), c.stage);
        EXPECT_EQ(HvnBuildSettings::IsService(), c.service);
    }
}

// A bad field does not stop the read: appId given as a string stays 0 and the unknown stage LIVE
// leaves DEV, yet buildCount is still taken.
TEST_F(BuildSettings, FaultyFieldsKeepDefaultsAndNameTheField) {
    std::string error;
    auto s = HvnBuildSettings::FromJson(R"({"appId":"2012","deploy":"LIVE","buildCount":"77"})", &error);
    EXPECT_EQ(s.appId, 0);
    EXPECT_EQ(s.deploy, EDeploy::DEV);
    EXPECT_EQ(s.buildCount, "77");
    EXPECT_EQ(error, "field \"appId\" is not an integer");
    HvnBuildSettings::FromJson("{broken", &error);
    EXPECT_EQ(error, "not a JSON object");

    // The stage stands before the point where the text breaks off, but a truncated file is refused
    // as a whole, so DEV remains.
    UseAsset(R"({"deploy":"STAGE","stageVersion":)");
    EXPECT_EQ(HvnBuildSettings::Deploy(), EDeploy::DEV);
    EXPECT_TRUE(world.log().Contains("content/data/BuildSettings.json: BuildSettings: not a JSON object"));
}

TEST_F(BuildSettings, RuntimeWritesStayInTheLoadedRecord) {
    UseAsset(R"({"buildCount":"12","slackToken":""})");
    EXPECT_EQ(HvnBuildSettings::BUILD_COUNT(), "12");
    // Clearing the value brings back the LOCAL_BUILD fallback, not the "12" from the asset.
    HvnBuildSettings::SetBUILD_COUNT("");
    EXPECT_EQ(HvnBuildSettings::BUILD_COUNT(), "LOCAL_BUILD");
    HvnBuildSettings::SetSTOVE_INSPECTION_MODE(true);
    EXPECT_TRUE(HvnBuildSettings::STOVE_INSPECTION_MODE());
    // Save must leave the asset untouched, so the file is compared with its original text after
    // both writes.
    HvnBuildSettings::Save();
    std::ifstream in(folder_ + "/data/BuildSettings.json");
    // Stream-buffer iterators copy every character, including whitespace, and the empty braces
    // stand for the end-of-stream iterator.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, R"({"buildCount":"12","slackToken":""})");
}

TEST_F(BuildSettings, ChatSecretsComeFromTheSettings) {
    UseAsset(R"({"slackChannel":"asset-channel"})");
    // The settings value must win over the channel in the asset, and the token is found although
    // the asset has none.
    common::Settings::Patch(
        {{"buildSettings", {{"slackChannel", "https://chat.invalid/hook"}, {"slackToken", "t0k"}}}});
    EXPECT_EQ(HvnBuildSettings::SLACK_CHANNEL_URL(), "https://chat.invalid/hook");
    EXPECT_EQ(HvnBuildSettings::SLACK_TOKEN(), "t0k");
}

// This test does not use the fixture, so the content root is not redirected and the real asset is
// read. An empty error text means that no field was refused.
TEST(ShippedBuildSettings, TheAssetReadsCleanly) {
    engine::test::HeadlessWorld world;
    auto text = engine::Resources::ReadText(HvnBuildSettings::kAssetPath);
    ASSERT_TRUE(text);
    std::string error;
    auto s = HvnBuildSettings::FromJson(*text, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.appId, 2012);
    EXPECT_FALSE(s.devVersion.empty());
    EXPECT_TRUE(s.slackToken.empty());  // secrets never live in the asset
}

}  // namespace
