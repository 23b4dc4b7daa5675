/*
 * Runs requests in the browser through XMLHttpRequest objects made in JavaScript. Send stores a
 * Transfer in transfers_ and passes its address along as a token. When the browser answers,
 * tidyshelf_http_done writes the result into that Transfer and marks it finished, and a later Poll
 * takes it out of the map and runs its callback. The token is used as a raw pointer, so a Transfer
 * in flight must be cancelled on the JavaScript side before it is freed, as Cancel and the
 * destructor do.
 */
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/net/fetch_http_client.h"
#include "engine/net/form_encoding.h"

namespace engine::net {

struct FetchHttpClient::Transfer {
    HttpRequestId id;
    Callback onDone;
    std::string body;
    std::vector<std::string> headerStore;
    std::vector<const char*> headers;
    bool inFlight = false;
    double startedMs = 0;
    double timeoutMs = 0;
    bool finished = false;
    HttpResponse response;
};

namespace {
// One XMLHttpRequest per transfer, keyed by the transfer's address; the answer comes back
// through tidyshelf_http_done (status 0: no answer). The runtime's own fetch library does the
// same with far more glue. `headers` is name, value, ..., null.
// clang-format off
EM_JS(void, tidyshelf_http_open,
      (void* token, const char* method, const char* url, const char* const* headers, const char* body,
       int bodyLength, double timeoutMs),
      {
          const open = Module["tidyshelfHttp"] || (Module["tidyshelfHttp"] = {});
          const answer = function(status, response) {
              // Removed before reporting, so a further event from the same request fails the
              // checks below and cannot answer twice.
              delete open[token];
              const bytes = response ? new Uint8Array(response) : null;
              const length = bytes ? bytes.length : 0;
              // This block passes to tidyshelf_http_done, which frees it.
              const data = length ? _malloc(length) : 0;
              if (length) HEAPU8.set(bytes, data);
              Module["_tidyshelf_http_done"](token, status, data, length);
          };
          let xhr = null;
          try {
              xhr = new XMLHttpRequest();
              xhr.open(UTF8ToString(method), UTF8ToString(url), true);
              xhr.responseType = "arraybuffer";
              if (timeoutMs > 0) xhr.timeout = timeoutMs;
              // Pointers are 32 bits wide here, so the address is divided by 4 to index HEAP32:
              // for 4096 the first name is at 1024 and its value at 1025. The null ends the loop.
              for (let i = headers >> 2; HEAP32[i]; i += 2)
                  xhr.setRequestHeader(UTF8ToString(HEAP32[i]), UTF8ToString(HEAP32[i + 1]));
              // A cancelled Transfer's address may be used again by a new one. Comparing the
              // request object as well as the token keeps a late event from answering for the
              // wrong request.
              const mine = xhr;
              xhr.onload = function() { if (open[token] === mine) answer(mine.status, mine.response); };
              xhr.onerror = xhr.ontimeout = function() { if (open[token] === mine) answer(0, null); };
              open[token] = xhr;
              xhr.send(body && bodyLength ? HEAPU8.slice(body, body + bodyLength) : null);
          } catch (e) {
              // open, setRequestHeader or send may throw. The failure is reported from a timer, so
              // it never arrives while Send is still running, and the placeholder object lets
              // Cancel withdraw it.
              const failed = {};
              open[token] = failed;
              setTimeout(function() { if (open[token] === failed) answer(0, null); }, 0);
          }
      });
// clang-format on

// clang-format off
EM_JS(void, tidyshelf_http_cancel, (void* token), {
    const open = Module["tidyshelfHttp"];
    const xhr = open && open[token];
    if (!xhr) return;
    delete open[token];
    try {
        // The entry is already deleted, so events fired by abort are ignored. The placeholder of a
        // failed open has no abort, hence the test.
        if (xhr.abort) xhr.abort();
    } catch (e) {
    }
});
// clang-format on
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tidyshelf_http_done(void* token, int status, char* data, int length) {
    auto* t = static_cast<FetchHttpClient::Transfer*>(token);
    HttpResponse& r = t->response;
    if (status == 0) {
        r.networkError = true;
        // Status 0 carries no reason, so the elapsed time decides, with 5 ms of tolerance. For a
        // time-out of 2000 ms, a failure after 1996 ms counts as timed out and one after 1990 ms
        // as a network error.
        r.timedOut = t->timeoutMs > 0 && emscripten_get_now() - t->startedMs >= t->timeoutMs - 5;
        r.error = r.timedOut ? "timed out" : "network error";
    } else {
        r.status = status;
        if (data && length > 0) r.text.assign(data, static_cast<size_t>(length));
    }
    std::free(data);
    t->inFlight = false;
    t->finished = true;
}

FetchHttpClient::FetchHttpClient() = default;

FetchHttpClient::~FetchHttpClient() {
    for (auto& [id, t] : transfers_)
        if (t->inFlight) tidyshelf_http_cancel(t.get());
}

HttpRequestId FetchHttpClient::Send(HttpRequest request, Callback onDone) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->onDone = std::move(onDone);
    std::string contentType = request.contentType;
    switch (request.bodyKind) {
        case HttpBodyKind::Raw:
            t->body = std::move(request.body);
            break;
        case HttpBodyKind::UrlEncodedForm:
            t->body = UrlEncodedForm(request.formFields);
            contentType = "application/x-www-form-urlencoded";
            break;
        case HttpBodyKind::MultipartForm: {
            MultipartBody m = EncodeMultipart(request);
            t->body = std::move(m.body);
            contentType = m.contentType;
            break;
        }
    }
    for (auto& [name, value] : request.headers) {
        t->headerStore.push_back(name);
        t->headerStore.push_back(value);
    }
    if (!contentType.empty()) {
        t->headerStore.push_back("Content-Type");
        t->headerStore.push_back(contentType);
    }
    // Pointers are taken only when headerStore is complete, since a push_back may reallocate it
    // and leave earlier ones dangling.
    for (auto& s : t->headerStore) t->headers.push_back(s.c_str());
    t->headers.push_back(nullptr);

    const bool hasBody = request.method != "GET";
    t->timeoutMs = request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000.0 : 0;
    t->startedMs = emscripten_get_now();
    t->inFlight = true;
    HttpRequestId id = t->id;
    Transfer* raw = t.get();
    transfers_[id] = std::move(t);
    tidyshelf_http_open(raw, request.method.c_str(), request.url.c_str(), raw->headers.data(),
                        hasBody ? raw->body.data() : nullptr,
                        hasBody ? static_cast<int>(raw->body.size()) : 0, raw->timeoutMs);
    return id;
}

void FetchHttpClient::Cancel(HttpRequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    if (it->second->inFlight) tidyshelf_http_cancel(it->second.get());
    transfers_.erase(it);
}

void FetchHttpClient::Poll() {
    // Finished transfers leave the map before any callback runs, so a callback that calls Send
    // cannot disturb the loop over transfers_.
    std::vector<std::unique_ptr<Transfer>> done;
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->second->finished) {
            done.push_back(std::move(it->second));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& t : done)
        if (t->onDone) t->onDone(t->response);
}

std::size_t FetchHttpClient::Pending() const {
    return transfers_.size();
}

}  // namespace engine::net
