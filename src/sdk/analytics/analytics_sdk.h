// The analytics service as the game sees it: a readiness check, then named events with
// ordered text parameters.
//
//   sdk::analytics::AnalyticsSdk& sdk = sdk::analytics::Analytics(world);
//   sdk.CheckAndFixDependenciesAsync([](sdk::analytics::DependencyStatus s) { ... });
//   sdk.LogEvent("Time_Add_Use", {});
//
// Each World has its own SDK: whatever was installed with InstallAnalytics, else the
// local stand-in (LocalAnalyticsSdk) with its built-in options. A real SDK goes behind
// this interface; game code never names the stand-in. The check's result reaches the
// callback on the main thread at the start of a later frame, never inside the call.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/analytics/analytics_types.h"

namespace engine {
class World;
}

namespace sdk::analytics {

enum class DependencyStatus { Available, UnavailableStorage };
const char* ToString(DependencyStatus status);

enum class LogLevel { Verbose, Debug, Info, Warning, Error };

class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;

    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
    // The default app exists once a check has reported Available.
    virtual bool HasDefaultApp() const = 0;
    virtual void SetLogLevel(LogLevel level) = 0;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
    void LogEvent(const std::string& name) { LogEvent(name, {}); }
};

AnalyticsSdk& Analytics(engine::World& world);
bool HasAnalytics(engine::World& world);
// Replaces a world's SDK; install before the first use so every caller sees the same one.
void InstallAnalytics(engine::World& world, std::unique_ptr<AnalyticsSdk> sdk);

}  // namespace sdk::analytics
