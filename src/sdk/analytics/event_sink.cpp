#include "sdk/analytics/event_sink.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/json.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/common/Settings.h"
#include "game/common/TimeManager.h"

namespace sdk::analytics {

namespace {
using engine::Json;

// Texts from the game are not guaranteed UTF-8; a bad byte must not lose the event.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string CollectorUrl() {
    return common::Settings::Text("services.collector.url");
}
}  // namespace

EventSink::EventSink(engine::World& world, std::string service)
    : world_(world), service_(std::move(service)) {}

std::string EventSink::filePath() const {
    return (std::filesystem::path(world_.app().persistentDataPath) / (service_ + "-events.jsonl")).string();
}

void EventSink::Record(const std::string& name, const Parameters& parameters) {
    RecordedEvent event{nextSeq_++, name, parameters};
    std::string line = LineOf(event);
    recent_.push_back(std::move(event));
    if (recent_.size() > kRecentLimit) recent_.pop_front();
    WriteLine(line);
    Collect(line);
}

std::string EventSink::LineOf(const RecordedEvent& event) const {
    Json params = Json::object();
    for (const auto& [key, value] : event.parameters) params[key] = value;
    Json line = {{"seq", event.seq},
                 {"time", common::TimeManager::GetUtcNowString()},
                 {"name", event.name},
                 {"params", params}};
    return Dump(line);
}

void EventSink::WriteLine(const std::string& line) {
    if (world_.app().platform == engine::RuntimePlatform::WebGL) {
        // The web build's stdout is the browser console.
        std::printf("[%s] %s\n", service_.c_str(), line.c_str());
        return;
    }
    if (fileFailed_) return;
    if (!file_) {
        file_.reset(std::fopen(filePath().c_str(), "ab"));
        if (!file_) {
            fileFailed_ = true;
            engine::Log::Warning(service_ + ": cannot open the event file; events stay in memory");
            return;
        }
    }
    // Flushed per line so a killed process keeps what it sent.
    std::fwrite(line.data(), 1, line.size(), file_.get());
    std::fputc('\n', file_.get());
    std::fflush(file_.get());
}

void EventSink::Collect(const std::string& line) {
    if (CollectorUrl().empty()) return;
    batch_.push_back(line);
    std::size_t limit =
        static_cast<std::size_t>(std::max(1, common::Settings::Int("services.collector.batchSize", 20)));
    if (batch_.size() >= limit) {
        Flush();
        return;
    }
    if (batch_.size() == 1) {
        std::uint64_t generation = batchGeneration_;
        double after = common::Settings::Double("services.collector.flushSeconds", 5.0);
        world_.DelayCall(after, [this, generation] {
            if (generation == batchGeneration_) Flush();
        });
    }
}

void EventSink::Flush() {
    if (batch_.empty()) return;
    ++batchGeneration_;
    std::string body =
        "{\"service\":" + Dump(service_) + ",\"app\":" + Dump(world_.app().identifier) + ",\"events\":[";
    for (std::size_t i = 0; i < batch_.size(); ++i) body += (i ? "," : "") + batch_[i];
    body += "]}";
    batch_.clear();
    queued_.push_back(std::move(body));
    if (queued_.size() > kMaxQueuedBatches) {
        queued_.pop_front();
        engine::Log::Warning(service_ + ": collector is behind; the oldest batch was dropped");
    }
    if (!sending_) SendNext();
}

void EventSink::SendNext() {
    if (queued_.empty() || !world_.hasHttp()) {
        sending_ = false;
        return;
    }
    std::string url = CollectorUrl();
    if (url.empty()) {
        queued_.clear();
        sending_ = false;
        return;
    }
    sending_ = true;
    engine::HttpRequest request;
    request.url = url;
    request.body = std::move(queued_.front());
    queued_.pop_front();
    request.contentType = "application/json";
    request.timeoutSeconds = common::Settings::Double("services.collector.timeoutSeconds", 10.0);
    world_.http().Send(std::move(request), [this](const engine::HttpResponse& response) {
        if (!response.ok()) {
            // The address may carry a token: name the failure, not the address.
            std::string why =
                response.networkError ? response.error : "HTTP " + std::to_string(response.status);
            engine::Log::Warning(service_ + ": collector post failed (" + why + "); batch dropped");
        }
        SendNext();
    });
}

}  // namespace sdk::analytics
