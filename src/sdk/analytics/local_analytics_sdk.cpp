/*
 * Gives each world one analytics SDK, built on first use unless another was installed, and records
 * its events through an EventSink. The dependency check is the part that uses threads: a worker
 * probes the event file, then posts the result to the world, where defaultApp_ is set and the
 * callback runs. The destructor waits for the workers because they use this object.
 */
#include "sdk/analytics/local_analytics_sdk.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/file_bytes.h"
#include "engine/core/world.h"

namespace sdk::analytics {

namespace {
struct Holder {
    std::unique_ptr<AnalyticsSdk> sdk;
};
}  // namespace

AnalyticsSdk& Analytics(engine::World& world) {
    auto& holder = world.Service<Holder>();
    if (!holder.sdk) holder.sdk = std::make_unique<LocalAnalyticsSdk>(world, SinkOptions{});
    return *holder.sdk;
}

// Asks without building the default SDK, which calling Analytics() would do.
bool HasAnalytics(engine::World& world) {
    return world.Service<Holder>().sdk != nullptr;
}

// The previous SDK is destroyed here, so references taken earlier from Analytics() end. Installing
// null makes the next Analytics() build the default again.
void InstallAnalytics(engine::World& world, std::unique_ptr<AnalyticsSdk> sdk) {
    world.Service<Holder>().sdk = std::move(sdk);
}

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableStorage:
            return "UnavailableStorage";
    }
    return "Unknown";
}

LocalAnalyticsSdk::LocalAnalyticsSdk(engine::World& world, SinkOptions options)
    : world_(world), sink_(world, "analytics", std::move(options)) {}

LocalAnalyticsSdk::~LocalAnalyticsSdk() {
    WaitForChecks();
}

DependencyStatus LocalAnalyticsSdk::Probe(const std::string& file) {
    std::error_code ec;
    // The error code overload keeps a failure from throwing on the worker thread; the write below
    // decides the result.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    return engine::WriteFileBytes(file, "", engine::FileMode::Append) ? DependencyStatus::Available
                                                                      : DependencyStatus::UnavailableStorage;
}

void LocalAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    // The path is settled on the calling thread, so the worker does not read probeFolder_.
    std::string file = probeFolder_.empty()
                           ? sink_.filePath()
                           : (std::filesystem::path(probeFolder_) / "analytics-events.jsonl").string();
    auto deliver = [this, onDone = std::move(onDone)](DependencyStatus status) {
        world_.Post([this, onDone, status] {
            // Set before the callback, so onDone already sees HasDefaultApp() return true.
            if (status == DependencyStatus::Available) defaultApp_ = true;
            if (onDone) onDone(status);
        });
    };
    if (world_.app().platform == engine::RuntimePlatform::WebGL) {
        // The browser build logs to the console and has no worker threads.
        deliver(DependencyStatus::Available);
        return;
    }
    std::lock_guard<std::mutex> lock(threadsMutex_);
    threads_.emplace_back([file, deliver] { deliver(Probe(file)); });
}

void LocalAnalyticsSdk::WaitForChecks() {
    // The list is swapped out under the lock and joined outside it, so another check can register
    // meanwhile; that one is not waited for. A finished join means the result was posted, not that
    // onDone has run.
    std::vector<std::thread> running;
    {
        std::lock_guard<std::mutex> lock(threadsMutex_);
        running.swap(threads_);
    }
    for (auto& t : running)
        if (t.joinable()) t.join();
}

void LocalAnalyticsSdk::LogEvent(const std::string& name, const Parameters& parameters) {
    sink_.Record(name, parameters);
}

}  // namespace sdk::analytics
