// The analytics stand-in: events go to this machine's event stream (EventSink).
//
//   auto sdk = std::make_unique<LocalAnalyticsSdk>(world, sinkOptions);
//   sdk::analytics::InstallAnalytics(world, std::move(sdk));
//
// The dependency check runs on its own std::thread (it probes that the data folder can
// take the event file) and its result is posted to the main thread. WaitForChecks()
// blocks until every started check has posted its result (tests use it to stay
// deterministic; the SDK calls it itself when its world goes away).
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/event_sink.h"

namespace sdk::analytics {

class LocalAnalyticsSdk : public AnalyticsSdk {
  public:
    LocalAnalyticsSdk(engine::World& world, SinkOptions options);
    ~LocalAnalyticsSdk() override;
    LocalAnalyticsSdk(const LocalAnalyticsSdk&) = delete;
    LocalAnalyticsSdk& operator=(const LocalAnalyticsSdk&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
    bool HasDefaultApp() const override { return defaultApp_; }
    void SetLogLevel(LogLevel level) override { logLevel_ = level; }
    using AnalyticsSdk::LogEvent;
    void LogEvent(const std::string& name, const Parameters& parameters) override;

    void WaitForChecks();
    LogLevel logLevel() const { return logLevel_; }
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
