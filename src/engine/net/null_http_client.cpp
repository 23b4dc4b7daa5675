#include "engine/net/http_client.h"

#include <utility>

namespace engine::net {
namespace {

HttpResponse Offline() {
    HttpResponse r;
    r.networkError = true;
    r.error = "offline";
    return r;
}

}  // namespace

HttpRequestId NullHttpClient::Send(HttpRequest, Callback onDone) {
    HttpRequestId id = nextId_++;
    queued_.push_back({id, std::move(onDone)});
    return id;
}

void NullHttpClient::Cancel(HttpRequestId id) {
    std::erase_if(queued_, [id](const Queued& q) { return q.id == id; });
}

void NullHttpClient::Poll() {
    if (queued_.empty()) return;
    // Requests sent from these callbacks end at the next Poll, like real ones would.
    const HttpRequestId last = queued_.back().id;
    while (!queued_.empty() && queued_.front().id <= last) {
        Queued q = std::move(queued_.front());
        queued_.pop_front();
        if (q.onDone) q.onDone(Offline());
    }
}

}  // namespace engine::net
