/*
 * Builds the house-ad configuration by laying settings over the SDK's defaults. The values common
 * to the whole SDK are read once; the per-format ones are read twice for each of the three
 * formats, first from the shared keys and then from the format's own object. Each read passes the
 * current value as its fallback, which is what makes the layering work.
 */
#include "game/ads/HouseAdSettings.h"

#include <string>

#include "game/common/Settings.h"

namespace common {

namespace {
using sdk::ads::AdFormat;
using sdk::ads::HouseAdFormatConfig;
using sdk::ads::RewardTiming;

// Values under `base` ("ads.houseAds" or one format's object below it), each through the
// checked reads, so a mistyped value falls back to what the config already holds.
void Apply(const std::string& base, HouseAdFormatConfig& c) {
    auto key = [&](const char* name) { return base + "." + name; };
    constexpr double kForever = 1e9;
    c.fillRate = Settings::Double(key("fillRate"), c.fillRate, 0, 1);
    c.loadLatencySeconds = Settings::Double(key("loadLatencySeconds"), c.loadLatencySeconds, 0, kForever);
    c.failToLoad = Settings::Bool(key("failToLoad"), c.failToLoad);
    c.expireAfterSeconds = Settings::Double(key("expireAfterSeconds"), c.expireAfterSeconds, 0, kForever);
    c.showDurationSeconds = Settings::Double(key("showDurationSeconds"), c.showDurationSeconds, 0, kForever);
    // The lower bound is -1 here, where the other times start at 0.
    c.clickAfterSeconds = Settings::Double(key("clickAfterSeconds"), c.clickAfterSeconds, -1, kForever);
    c.failToPlay = Settings::Bool(key("failToPlay"), c.failToPlay);
    c.showThrows = Settings::Bool(key("showThrows"), c.showThrows);
    c.rewardDelaySeconds = Settings::Double(key("rewardDelaySeconds"), c.rewardDelaySeconds, 0, kForever);
    c.revenue = Settings::Double(key("revenue"), c.revenue, 0);
    std::string timing = Settings::Text(key("rewardTiming"));
    // Any other text, including an empty one, matches none of the three names and leaves the
    // timing unchanged.
    if (timing == "beforeClose") c.rewardTiming = RewardTiming::BeforeClose;
    if (timing == "afterClose") c.rewardTiming = RewardTiming::AfterClose;
    if (timing == "none") c.rewardTiming = RewardTiming::None;
}
}  // namespace

sdk::ads::HouseAdConfig HouseAdConfigFromSettings() {
    const std::string base = "ads.houseAds";
    sdk::ads::HouseAdConfig c;
    c.initLatencySeconds = Settings::Double(base + ".initLatencySeconds", c.initLatencySeconds, 0, 1e9);
    c.autoClose = Settings::Bool(base + ".autoClose", c.autoClose);
    // The lower bound of 0 keeps a negative number from turning into a huge unsigned seed.
    c.seed = static_cast<unsigned>(Settings::Int(base + ".seed", static_cast<int>(c.seed), 0));
    c.country = Settings::Text(base + ".country", c.country);
    c.currency = Settings::Text(base + ".currency", c.currency);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        // Shared keys must come first. With fillRate 0.8 at the top and 0.5 under rewardedVideo,
        // rewarded ads get 0.8 and then 0.5, while the other formats keep 0.8.
        Apply(base, c.For(f));
        Apply(base + "." + sdk::ads::FormatName(f), c.For(f));
    }
    return c;
}

}  // namespace common
