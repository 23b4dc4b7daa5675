// EventSink: where the events of one outside service end up on this machine.
//
//   EventSink sink(world, "analytics", options);
//   sink.Record("Time_Add_Use", {});        // main thread
//
// Every event becomes one JSON line in <persistentDataPath>/<service>-events.jsonl
// (the browser console on the web), stamped by the options' clock. When the collector
// options name an address, events are also POSTed there in batches through world.http():
// a batch goes when it holds batchSize events or flushSeconds after its first event, one
// request at a time. A failed batch is dropped with one
// warning; delivery is fire-and-forget like the services it stands in for.
// The latest events stay readable in memory (recent()) for tests and tools.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/file_bytes.h"
#include "sdk/analytics/analytics_types.h"

namespace engine {
class World;
}

namespace sdk::analytics {

struct CollectorOptions {
    std::string url;  // empty: no collector (it may carry a token: never logged)
    int batchSize = 20;
    double flushSeconds = 5.0;
    double timeoutSeconds = 10.0;
};

struct SinkOptions {
    CollectorOptions collector;
    // The time text of each line; empty: UTC "yyyy-MM-dd HH:mm:ss" from the system clock.
    std::function<std::string()> utcNow;
};

struct RecordedEvent {
    std::uint64_t seq = 0;
    std::string name;
    Parameters parameters;
};

class EventSink {
  public:
    static constexpr std::size_t kRecentLimit = 512;
    static constexpr std::size_t kMaxQueuedBatches = 64;

    EventSink(engine::World& world, std::string service, SinkOptions options = {});
    EventSink(const EventSink&) = delete;
    EventSink& operator=(const EventSink&) = delete;

    void Record(const std::string& name, const Parameters& parameters);
    // Sends the partly filled batch now (no-op without a collector).
    void Flush();

    const std::deque<RecordedEvent>& recent() const { return recent_; }
    std::string filePath() const;
    const std::string& service() const { return service_; }

  private:
    std::string LineOf(const RecordedEvent& event) const;
    void WriteLine(const std::string& line);
    void Collect(const std::string& line);
    void SendNext();

    engine::World& world_;
    std::string service_;
    SinkOptions options_;
    std::uint64_t nextSeq_ = 1;
    std::deque<RecordedEvent> recent_;
    engine::FileHandle file_;
    bool fileFailed_ = false;
    std::vector<std::string> batch_;
    std::uint64_t batchGeneration_ = 0;
    std::deque<std::string> queued_;  // bodies waiting for the request in flight
    bool sending_ = false;
};

}  // namespace sdk::analytics
