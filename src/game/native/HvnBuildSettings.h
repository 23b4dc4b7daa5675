// HvnBuildSettings: the per-build settings record (deployment stage, versions, store
// numbers, build counter, switches), read once per World from content/data/BuildSettings.json.
// A missing or unreadable file gives an empty record (deploy DEV, no versions).
//
//   std::string version = Halvorn::HvnBuildSettings::CLIENT_VERSION();
//   bool dev = Halvorn::HvnBuildSettings::IsDev();
//
// The chat channel and token are secrets: the asset never carries them; they come from the
// settings ("buildSettings.slackChannel", "buildSettings.slackToken") and are never logged.
#pragma once

#include <string>

#include "game/common/HvnEnums.h"

namespace Halvorn {

class HvnBuildSettings {
  public:
    static constexpr const char* VERSION = "v2.0.1";
    static constexpr const char* SettingsAssetName = "BuildSettings";
    static constexpr const char* SettingsAssetExtension = ".asset";
    static constexpr const char* kAssetPath = "data/BuildSettings.json";

    // Fields of the asset, in order.
    bool isLog = false;
    bool isExportOnly = false;
    int appId = 0;
    HvnEnums::EDeploy deploy = HvnEnums::EDeploy::DEV;
    bool includeDebugInfo = false;
    std::string slackChannel;
    std::string devVersion;
    int devMarket = 0;
    std::string stageVersion;
    int stageMarket = 0;
    int stageBuildCount = 0;
    std::string serviceGoogleVersion;
    int serviceGoogleMarket = 0;
    std::string serviceAppleVersion;
    int serviceAppleMarket = 0;
    std::string buildCount;
    bool stove_inspection_mode = false;
    std::string build_num;
    std::string slackToken;

    // The record of the current World, loaded on first use.
    static HvnBuildSettings& Instance();
    // Reads a record from the asset's JSON text; faults (bad JSON, a field of the wrong type)
    // keep the defaults and are described in `error`, naming the field.
    static HvnBuildSettings FromJson(const std::string& text, std::string* error = nullptr);

    static bool IsLog() { return Instance().isLog; }
    static bool IsExportOnly() { return Instance().isExportOnly; }
    static int APP_ID() { return Instance().appId; }
    static std::string SLACK_CHANNEL_URL() { return Instance().slackChannel; }
    static std::string SLACK_TOKEN() { return Instance().slackToken; }
    static void SetSLACK_TOKEN(const std::string& token) { Instance().slackToken = token; }
    static std::string BuildNumber() { return Instance().build_num; }
    static bool STOVE_INSPECTION_MODE() { return Instance().stove_inspection_mode; }
    static void SetSTOVE_INSPECTION_MODE(bool on) { Instance().stove_inspection_mode = on; }
    static HvnEnums::EDeploy DEPLOY_LEVEL() { return Instance().deploy; }
    static HvnEnums::EDeploy Deploy() { return Instance().deploy; }
    static bool IsDev() { return Instance().deploy == HvnEnums::EDeploy::DEV; }
    static bool IsDevStable() { return Instance().deploy == HvnEnums::EDeploy::DEV_STABLE; }
    static bool IsStage() { return Instance().deploy == HvnEnums::EDeploy::STAGE; }
    static bool IsService() { return Instance().deploy == HvnEnums::EDeploy::SERVICE; }
    static bool INCLUDE_DEBUG_INFO();
    static std::string CLIENT_VERSION();
    static int MARKET_VERSION();
    static std::string BUILD_COUNT();
    static void SetBUILD_COUNT(const std::string& count) { Instance().buildCount = count; }
    // Nothing is written back to the shipped asset.
    static void Save() {}

  private:
    bool IsDevLevel() const {
        return deploy == HvnEnums::EDeploy::DEV || deploy == HvnEnums::EDeploy::DEV_STABLE;
    }
};

}  // namespace Halvorn
