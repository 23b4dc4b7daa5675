// The ad-mediation SDK as the game sees it: initialise, per-format loads, ready queries,
// show, the banner's create/show/hide/destroy, and the SDK's events.
//
//   sdk::ads::MediationSdk& sdk = sdk::ads::Sdk();      // the current world's SDK
//   int token = sdk.events.interstitialShown.Subscribe([](const std::string& id) { ... });
//   sdk.RequestInterstitial(id, "", "");                 // later: interstitialLoaded(id)
//   sdk.events.interstitialShown.Unsubscribe(token);
//
// Every event is delivered on the main thread at the start of a frame (World::Post or
// World::DelayCall), never inside the call that caused it. Calls may throw (a failing
// SDK does); callers guard them. Each World has its own SDK: whatever was installed with
// InstallSdk, else the house-ad SDK with its built-in configuration.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace sdk::ads {

// A multicast event. Handlers run in subscription order; a handler may subscribe or
// unsubscribe (the change applies from the next Invoke).
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        int token = nextToken_++;
        handlers_.emplace_back(token, std::move(handler));
        return token;
    }
    // Unknown or zero tokens are ignored.
    void Unsubscribe(int token) {
        std::erase_if(handlers_, [token](const auto& slot) { return slot.first == token; });
    }
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& [token, handler] : snapshot)
            if (handler) handler(args...);
    }
    std::size_t Count() const { return handlers_.size(); }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextToken_ = 1;
};

enum class LogLevel { None, Debug };

struct MediatedNetwork {
    std::string name;
    std::map<std::string, std::string> configuration;
};

struct SdkConfiguration {
    std::string adUnitId;
    LogLevel logLevel = LogLevel::None;
    bool allowLegitimateInterest = false;
    std::vector<MediatedNetwork> mediatedNetworks;
};

// The SDK's impression record; absent members are ones the serving network did not give.
struct ImpressionData {
    std::optional<std::string> adUnitId;
    std::optional<std::string> adUnitName;
    std::optional<std::string> adUnitFormat;  // "Banner", "Fullscreen", "Rewarded Video"
    std::optional<std::string> networkName;
    std::optional<std::string> adGroupName;
    std::optional<double> publisherRevenue;
    std::optional<std::string> precision;
    std::optional<std::string> currency;
    std::optional<std::string> country;
};

// Optional parameters of a rewarded request; the defaults ask for nothing special.
struct RewardedRequestOptions {
    std::vector<std::string> mediationSettings;
    std::string keywords;
    std::string userDataKeywords;
    std::string customerId;
    std::optional<double> latitude;
    std::optional<double> longitude;
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

struct BannerSize {
    int width = 320;
    int height = 50;
};

struct SdkEvents {
    using Id = const std::string&;
    using Text = const std::string&;
    Event<Id> sdkInitialized;
    Event<Id, const ImpressionData&> impressionTracked;

    Event<Id> interstitialLoaded;
    Event<Id, Text> interstitialFailed;
    Event<Id> interstitialDismissed;
    Event<Id> interstitialExpired;
    Event<Id> interstitialShown;
    Event<Id> interstitialClicked;

    Event<Id> rewardedLoaded;
    Event<Id, Text> rewardedFailed;
    Event<Id> rewardedExpired;
    Event<Id> rewardedShown;
    Event<Id> rewardedClicked;
    Event<Id, Text> rewardedFailedToPlay;
    Event<Id, Text, float> rewardedReceivedReward;  // id, reward label, amount
    Event<Id> rewardedClosed;
    Event<Id> rewardedLeavingApplication;

    Event<Id, float> bannerLoaded;  // id, height in points
    Event<Id, Text> bannerFailed;
    Event<Id> bannerClicked;
    Event<Id> bannerExpanded;
    Event<Id> bannerCollapsed;
};

class MediationSdk {
  public:
    virtual ~MediationSdk() = default;

    virtual void InitializeSdk(const SdkConfiguration& configuration) = 0;
    virtual bool IsSdkInitialized() = 0;
    // Prepares the network adapters of a format for these ad units.
    virtual void LoadRewardedAdapters(const std::vector<std::string>& adUnitIds) = 0;
    virtual void LoadInterstitialAdapters(const std::vector<std::string>& adUnitIds) = 0;
    virtual void LoadBannerAdapters(const std::vector<std::string>& adUnitIds) = 0;

    virtual void RequestInterstitial(const std::string& adUnitId, const std::string& keywords,
                                     const std::string& userDataKeywords) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void RequestRewarded(const std::string& adUnitId, const RewardedRequestOptions& options) = 0;
    virtual bool HasRewarded(const std::string& adUnitId) = 0;
    virtual void ShowRewarded(const std::string& adUnitId, const std::string& customData) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position, BannerSize maxSize,
                              const std::string& keywords, const std::string& userDataKeywords) = 0;
    virtual void ShowBanner(const std::string& adUnitId, bool show) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    SdkEvents events;
};

// The current world's SDK (created on first use: the house-ad SDK, built-in configuration).
MediationSdk& Sdk();
MediationSdk& Sdk(engine::World& world);
bool HasSdk(engine::World& world);
// Shared ownership for objects that subscribe to the SDK and may outlive its slot.
std::shared_ptr<MediationSdk> SharedSdk();
std::shared_ptr<MediationSdk> SharedSdk(engine::World& world);
// Replaces a world's SDK; subscriptions to the old one are not carried over.
void InstallSdk(engine::World& world, std::unique_ptr<MediationSdk> sdk);

}  // namespace sdk::ads
