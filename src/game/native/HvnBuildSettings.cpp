#include "game/native/HvnBuildSettings.h"

#include "engine/core/json.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/common/Settings.h"
#include "game/native/HvnNativeResult_Base.h"

namespace Halvorn {
namespace {

struct Reader {
    const engine::Json& root;
    std::string& error;

    void Fault(const char* key, const char* expected) {
        // Keeps the first fault only; reading goes on, so one bad field doesn't stop the rest.
        if (error.empty()) error = std::string("field \"") + key + "\" is not " + expected;
    }
    template <class T>
    void Read(const char* key, T& out) {
        auto it = root.find(key);
        // A missing or null key keeps the default and is no fault.
        if (it == root.end() || it->is_null()) return;
        if constexpr (std::is_same_v<T, bool>) {
            if (it->is_boolean())
                out = it->template get<bool>();
            else
                Fault(key, "a boolean");
        } else if constexpr (std::is_same_v<T, int>) {
            if (!HvnNativeJson::ToInt(*it, out)) Fault(key, "an integer");
        } else {
            if (it->is_string())
                out = it->template get<std::string>();
            else
                Fault(key, "a text");
        }
    }
    // The deployment stage by name ("DEV") or by number (0).
    void ReadDeploy(HvnEnums::EDeploy& out) {
        auto it = root.find("deploy");
        if (it == root.end() || it->is_null()) return;
        int number = -1;
        // A quoted number such as "2" is tried as a stage name, not as a number.
        if (it->is_string()) {
            if (auto parsed = HvnEnums::ParseDeploy(it->get<std::string>())) return void(out = *parsed);
        } else if (HvnNativeJson::ToInt(*it, number) && number >= 0 && number <= 3) {
            // The range check guards the cast: 3 passes, while 4 or -1 ends in the fault below and
            // leaves out unchanged.
            return void(out = static_cast<HvnEnums::EDeploy>(number));
        }
        Fault("deploy", "one of DEV, DEV_STABLE, STAGE, SERVICE");
    }
};

// Empty settings tell Instance that the load has not happened yet.
struct Holder {
    std::unique_ptr<HvnBuildSettings> settings;
};

}  // namespace

HvnBuildSettings HvnBuildSettings::FromJson(const std::string& text, std::string* error) {
    HvnBuildSettings s;
    std::string fault;
    engine::Json root = engine::ParseJson(text);
    if (!root.is_object()) {
        fault = "not a JSON object";
    } else {
        Reader r{root, fault};
        r.Read("isLog", s.isLog);
        r.Read("isExportOnly", s.isExportOnly);
        r.Read("appId", s.appId);
        r.ReadDeploy(s.deploy);
        r.Read("includeDebugInfo", s.includeDebugInfo);
        r.Read("slackChannel", s.slackChannel);
        r.Read("devVersion", s.devVersion);
        r.Read("devMarket", s.devMarket);
        r.Read("stageVersion", s.stageVersion);
        r.Read("stageMarket", s.stageMarket);
        r.Read("stageBuildCount", s.stageBuildCount);
        r.Read("serviceGoogleVersion", s.serviceGoogleVersion);
        r.Read("serviceGoogleMarket", s.serviceGoogleMarket);
        r.Read("serviceAppleVersion", s.serviceAppleVersion);
        r.Read("serviceAppleMarket", s.serviceAppleMarket);
        r.Read("buildCount", s.buildCount);
        r.Read("stove_inspection_mode", s.stove_inspection_mode);
        r.Read("build_num", s.build_num);
        r.Read("slackToken", s.slackToken);
    }
    if (error) *error = fault;
    return s;
}

HvnBuildSettings& HvnBuildSettings::Instance() {
    Holder& holder = engine::World::Current().Service<Holder>();
    if (holder.settings) return *holder.settings;
    // Stored before the read, so a missing asset leaves the defaults and is not looked for again
    // on later calls.
    holder.settings = std::make_unique<HvnBuildSettings>();
    if (auto text = engine::Resources::ReadText(kAssetPath)) {
        std::string error;
        *holder.settings = FromJson(*text, &error);
        if (!error.empty())
            engine::Log::Error(std::string("content/") + kAssetPath + ": BuildSettings: " + error);
    }
    HvnBuildSettings& s = *holder.settings;
    // Runs only in the call that loads, so a later change to these settings is not picked up.
    if (std::string channel = common::Settings::Text("buildSettings.slackChannel"); !channel.empty())
        s.slackChannel = channel;
    if (std::string token = common::Settings::Text("buildSettings.slackToken"); !token.empty())
        s.slackToken = token;
    return s;
}

// The flag has no effect unless IsDevLevel() holds as well.
bool HvnBuildSettings::INCLUDE_DEBUG_INFO() {
    const HvnBuildSettings& s = Instance();
    return s.IsDevLevel() && s.includeDebugInfo;
}

std::string HvnBuildSettings::CLIENT_VERSION() {
    const HvnBuildSettings& s = Instance();
    if (s.IsDevLevel()) return s.devVersion;
    // Whatever is neither dev level nor STAGE falls through to the Google service value.
    return s.deploy == HvnEnums::EDeploy::STAGE ? s.stageVersion : s.serviceGoogleVersion;
}

// Chooses in the same order as CLIENT_VERSION, so both values belong to the same stage.
int HvnBuildSettings::MARKET_VERSION() {
    const HvnBuildSettings& s = Instance();
    if (s.IsDevLevel()) return s.devMarket;
    return s.deploy == HvnEnums::EDeploy::STAGE ? s.stageMarket : s.serviceGoogleMarket;
}

std::string HvnBuildSettings::BUILD_COUNT() {
    const std::string& count = Instance().buildCount;
    return count.empty() ? "LOCAL_BUILD" : count;
}

}  // namespace Halvorn
