// The analytics service stand-in: a readiness check, then named events with ordered text
// parameters.
//
//   auto& sdk = sdk::analytics::AnalyticsSdk::For(world);
//   sdk.CheckAndFixDependenciesAsync([](sdk::analytics::DependencyStatus s) { ... });
//   sdk.LogEvent("Time_Add_Use", {});
//
// The dependency check runs on its own std::thread (it probes that the data folder can
// take the event file) and its result is posted to the main thread: the callback runs at
// the start of a later frame, never inside the call. WaitForChecks() blocks until every
// started check has posted its result (tests use it to stay deterministic; the SDK calls
// it itself when its world goes away). Events are written through an EventSink.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/analytics_types.h"
#include "sdk/analytics/event_sink.h"

namespace engine {
class World;
}

namespace sdk::analytics {

enum class DependencyStatus { Available, UnavailableStorage };
const char* ToString(DependencyStatus status);

enum class LogLevel { Verbose, Debug, Info, Warning, Error };

class AnalyticsSdk {
  public:
    explicit AnalyticsSdk(engine::World& world);
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // The world's instance, made on first use.
    static AnalyticsSdk& For(engine::World& world);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone);
    void WaitForChecks();

    // The default app exists once a check has reported Available.
    bool HasDefaultApp() const { return defaultApp_; }
    void SetLogLevel(LogLevel level) { logLevel_ = level; }
    LogLevel logLevel() const { return logLevel_; }

    void LogEvent(const std::string& name, const Parameters& parameters);
    void LogEvent(const std::string& name) { LogEvent(name, {}); }

    EventSink& sink() { return sink_; }
    // For tests: the folder the check probes (defaults to the world's data folder).
    void SetProbeFolder(std::string folder) { probeFolder_ = std::move(folder); }

  private:
    static DependencyStatus Probe(const std::string& folder);

    engine::World& world_;
    EventSink sink_;
    std::string probeFolder_;
    bool defaultApp_ = false;
    LogLevel logLevel_ = LogLevel::Info;
    std::mutex threadsMutex_;
    std::vector<std::thread> threads_;
};

}  // namespace sdk::analytics
