// HTTP over the browser's fetch (web build). Same contract as CurlHttpClient: callbacks
// run only inside Poll(); a time-out and a refused connection are both network errors
// (the browser reports status 0 for both; timedOut is set when the time-out had passed).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/ports.h"

namespace engine::net {

class FetchHttpClient : public HttpClient {
  public:
    FetchHttpClient();
    ~FetchHttpClient() override;
    HttpRequestId Send(HttpRequest request, Callback onDone) override;
    void Cancel(HttpRequestId id) override;
    void Poll() override;
    std::size_t Pending() const override;

    struct Transfer;

  private:
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    HttpRequestId nextId_ = 1;
};

}  // namespace engine::net
