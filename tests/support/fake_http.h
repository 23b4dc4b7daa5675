// FakeHttpClient: an HttpClient for frame-by-frame tests without sockets.
//
//   auto fake = std::make_unique<engine::test::FakeHttpClient>();
//   auto* http = fake.get();
//   world.SetHttp(std::move(fake));
//   ... game code sends ...
//   ASSERT_EQ(http->requests().size(), 1u);
//   http->Respond(0, 200, "ok");      // delivered at the next frame's Poll
//
// Requests time out on the world's unscaled clock, like a real client's wall-clock time-out:
// a request still unanswered `timeoutSeconds` after it was sent ends with a network error
// and timedOut set.
#pragma once

#include <deque>
#include <vector>

#include "engine/core/ports.h"
#include "engine/core/world.h"

namespace engine::test {

class FakeHttpClient : public HttpClient {
  public:
    struct Sent {
        HttpRequestId id;
        HttpRequest request;
        double sentAt;
        bool finished = false;
        bool cancelled = false;
    };

    HttpRequestId Send(HttpRequest request, Callback onDone) override {
        HttpRequestId id = nextId_++;
        sent_.push_back({id, std::move(request), Now()});
        callbacks_.push_back(std::move(onDone));
        return id;
    }
    void Cancel(HttpRequestId id) override {
        if (Sent* s = Find(id); s && !s->finished) {
            s->finished = true;
            s->cancelled = true;
        }
    }
    void Poll() override {
        for (size_t i = 0; i < sent_.size(); ++i) {
            if (sent_[i].finished) continue;
            double limit = sent_[i].request.timeoutSeconds;
            if (limit > 0 && Now() - sent_[i].sentAt >= limit) {
                HttpResponse r;
                r.networkError = r.timedOut = true;
                r.error = "timed out";
                Queue(i, r);
            }
        }
        auto due = std::move(ready_);
        ready_.clear();
        for (auto& [index, response] : due) {
            if (sent_[index].cancelled) continue;
            auto cb = std::move(callbacks_[index]);
            if (cb) cb(response);
        }
    }
    std::size_t Pending() const override {
        std::size_t n = 0;
        for (auto& s : sent_) n += s.finished ? 0 : 1;
        return n;
    }

    // Answers request number `index` (in sending order) at the next Poll.
    void Respond(size_t index, long status, std::string text = "") {
        HttpResponse r;
        r.status = status;
        r.text = std::move(text);
        Queue(index, r);
    }
    void FailNetwork(size_t index, std::string error = "connection refused") {
        HttpResponse r;
        r.networkError = true;
        r.error = std::move(error);
        Queue(index, r);
    }
    const std::vector<Sent>& requests() const { return sent_; }
    std::vector<const Sent*> open() const {
        std::vector<const Sent*> out;
        for (auto& s : sent_)
            if (!s.finished) out.push_back(&s);
        return out;
    }

  private:
    static double Now() {
        World* w = World::TryCurrent();
        return w ? w->time().unscaledTime() : 0.0;
    }
    Sent* Find(HttpRequestId id) {
        for (auto& s : sent_)
            if (s.id == id) return &s;
        return nullptr;
    }
    void Queue(size_t index, HttpResponse r) {
        if (index >= sent_.size() || sent_[index].finished) return;
        sent_[index].finished = true;
        ready_.emplace_back(index, std::move(r));
    }

    std::vector<Sent> sent_;
    std::vector<Callback> callbacks_;
    std::vector<std::pair<size_t, HttpResponse>> ready_;
    HttpRequestId nextId_ = 1;
};

}  // namespace engine::test
