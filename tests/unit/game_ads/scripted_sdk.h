// A mediation SDK the test drives by hand: it records every call, answers the ready
// queries from flags, and the test fires the SDK's events itself between frames.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/ads/mediation_sdk.h"

namespace adstest {

// Stands in for the mediation SDK by turning calls into lines of text and answering queries from
// public flags. No call raises an event or changes a flag, so a test has to set the flags and
// invoke the inherited events itself. Tests then look up the recorded lines with Count.
class ScriptedSdk : public sdk::ads::MediationSdk {
  public:
    // InitializeSdk leaves this false. A test that wants a ready SDK sets it and also fires
    // sdkInitialized, since neither brings about the other.
    bool initialized = false;
    // The ready flags hold for every ad unit id and are not used up by a show, so repeated shows
    // need no new load.
    bool interstitialReady = true;
    bool rewardedReady = true;
    bool throwOnShow = false;
    bool throwOnInitializedQuery = false;
    std::vector<std::string> calls;  // "RequestInterstitial <id>", "ShowRewarded <id>", ...
    sdk::ads::SdkConfiguration configuration;

    void InitializeSdk(const sdk::ads::SdkConfiguration& c) override {
        configuration = c;
        calls.push_back("InitializeSdk " + c.adUnitId);
    }
    bool IsSdkInitialized() override {
        if (throwOnInitializedQuery) throw std::runtime_error("query failed");
        return initialized;
    }
    void LoadRewardedAdapters(const std::vector<std::string>& ids) override {
        Record("LoadRewardedAdapters", ids);
    }
    void LoadInterstitialAdapters(const std::vector<std::string>& ids) override {
        Record("LoadInterstitialAdapters", ids);
    }
    void LoadBannerAdapters(const std::vector<std::string>& ids) override {
        Record("LoadBannerAdapters", ids);
    }

    void RequestInterstitial(const std::string& id, const std::string&, const std::string&) override {
        calls.push_back("RequestInterstitial " + id);
    }
    bool IsInterstitialReady(const std::string&) override { return interstitialReady; }
    void ShowInterstitial(const std::string& id) override {
        // Throws before recording, so a failed show leaves no line in calls. ShowRewarded does the
        // same, from the same flag.
        if (throwOnShow) throw std::runtime_error("show failed");
        calls.push_back("ShowInterstitial " + id);
    }
    void RequestRewarded(const std::string& id, const sdk::ads::RewardedRequestOptions&) override {
        calls.push_back("RequestRewarded " + id);
    }
    bool HasRewarded(const std::string&) override { return rewardedReady; }
    void ShowRewarded(const std::string& id, const std::string&) override {
        if (throwOnShow) throw std::runtime_error("show failed");
        calls.push_back("ShowRewarded " + id);
    }
    void CreateBanner(const std::string& id, sdk::ads::BannerPosition position, sdk::ads::BannerSize size,
                      const std::string&, const std::string&) override {
        // Position and size go into the line, so one comparison checks them all, for example
        // "CreateBanner bn-unit bottom-centre 320x50".
        calls.push_back("CreateBanner " + id + " " +
                        (position == sdk::ads::BannerPosition::BottomCenter ? "bottom-centre" : "elsewhere") +
                        " " + std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    void ShowBanner(const std::string& id, bool show) override {
        // Showing and hiding get different names, so Count can tell them apart.
        calls.push_back(std::string(show ? "ShowBanner " : "HideBanner ") + id);
    }
    void DestroyBanner(const std::string& id) override { calls.push_back("DestroyBanner " + id); }

    // Compares whole lines, so the id must be included: "ShowBanner" alone does not match
    // "ShowBanner bn-unit".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }

  private:
    // Joins the ids with spaces in the given order, so a and b become "LoadBannerAdapters a b"; an
    // empty list leaves the bare name.
    void Record(const char* what, const std::vector<std::string>& ids) {
        std::string line = what;
        for (const auto& id : ids) line += " " + id;
        calls.push_back(line);
    }
};

}  // namespace adstest
