// Queues the ad log's records and posts them one at a time, in order, to the log server.
//
//   auto* log = HVNGSP::AdsLogController::Instance();
//   log->Initialize(10, /*isDev=*/true);         // empties the queue, abandons a post in flight
//   log->SendAdsLog(2012, "a", 1, "p", 2, 4, std::nullopt, userId);
//
// Fire and forget: a failed post (no network, time-out, error status) is logged in
// development builds and dropped; nothing is retried or kept across runs. Hosts are
// settings (LogServerHost); paths are fixed. With the build's host empty nothing is posted
// (one info line says so).
// The queue holds MAX_QUEUED_RECORDS at most: past that the oldest record waiting is
// dropped (never the one being posted), with one warning when the dropping starts and one
// line with the count once the queue has room again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ports.h"
#include "game/ads/AdLogJson.h"
#include "game/ads/LogServerHost.h"

namespace HVNGSP {

class AdsLogController : public engine::Component {
  public:
    struct LogData {
        std::string uri;
        std::string jsonData;
    };

    // A server away for hours and a game that keeps reporting: about 350 bytes a record.
    static constexpr std::size_t MAX_QUEUED_RECORDS = 1000;
    static constexpr const char* SERVICE_PATH = "/log/ad";
    static constexpr const char* SERVICE_V1_PATH = "/log/v1";
    static constexpr const char* DEV_PATH = "/dev/log/ad";
    static constexpr const char* DEV_V1_PATH = "/dev/log/v1";
    static std::string SERVICE_URI();
    static std::string SERVICE_V1_URI();
    static std::string DEV_URI();
    static std::string DEV_V1_URI();

    static AdsLogController* Instance();

    void Initialize(int timeoutSec, bool isDev);
    void SendAdsLog(std::int64_t gameCode, const std::optional<std::string>& os, std::int64_t type,
                    const std::optional<std::string>& evt, std::int64_t tier, std::int64_t place,
                    const std::optional<AdLogJson::Node>& vars, std::int64_t userId);
    void SendInappLog(std::int64_t gameCode, const std::optional<std::string>& code,
                      const std::optional<std::string>& message, const std::optional<AdLogJson::Node>& vars,
                      std::int64_t userId);
    void Log(const std::string& inLog) const;
    void LogError(const std::string& inLog) const;

    // The ad record's text, exactly as posted.
    static std::string BuildAdRecord(std::int64_t gameCode, const std::string& os, std::int64_t type,
                                     const std::string& evt, std::int64_t tier, std::int64_t place,
                                     const std::optional<AdLogJson::Node>& vars, std::int64_t userId);

    // Sees every record as it is queued, before it is posted (a developer screen shows them).
    std::function<void(const LogData&)> onQueued;

    const std::deque<LogData>& queue() const { return _logQueue; }
    bool sending() const { return sending_; }
    // Records dropped from a full queue since the queue last had room.
    std::size_t dropping() const { return dropped_; }
    int timeoutSec() const { return _timeoutSec; }
    bool isDev() const { return _isDev; }

    void OnDestroy() override;

  private:
    void Enqueue(LogData data);
    engine::Task Co_SendLogs();
    engine::Task Co_SendLog(LogData data);
    void AbandonPost();
    void DropOldestWaiting();
    void ReportDropsEnded();

    std::deque<LogData> _logQueue;
    int _timeoutSec = 10;
    bool _isDev = false;
    bool sending_ = false;
    LogServerHost host_{"Ad records"};
    engine::Coroutine sender_;
    std::optional<engine::HttpRequestId> inFlight_;
    std::size_t dropped_ = 0;
};

}  // namespace HVNGSP
