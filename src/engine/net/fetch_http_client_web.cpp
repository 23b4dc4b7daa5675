#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/net/fetch_http_client.h"
#include "engine/net/form_encoding.h"

namespace engine::net {

struct FetchHttpClient::Transfer {
    HttpRequestId id;
    Callback onDone;
    std::string body;
    std::vector<std::string> headerStore;
    std::vector<const char*> headers;
    emscripten_fetch_t* fetch = nullptr;
    double startedMs = 0;
    double timeoutMs = 0;
    bool finished = false;
    bool cancelled = false;
    HttpResponse response;
};

namespace {
void Finish(emscripten_fetch_t* fetch, bool success) {
    auto* t = static_cast<FetchHttpClient::Transfer*>(fetch->userData);
    if (!t) return;
    HttpResponse& r = t->response;
    if (fetch->status == 0) {
        r.networkError = true;
        r.timedOut = t->timeoutMs > 0 && emscripten_get_now() - t->startedMs >= t->timeoutMs - 5;
        r.error = r.timedOut ? "timed out" : "network error";
    } else {
        r.status = fetch->status;
        if (fetch->data && fetch->numBytes > 0) r.text.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    (void)success;
    t->finished = true;
    t->fetch = nullptr;
    emscripten_fetch_close(fetch);
}
void OnSuccess(emscripten_fetch_t* f) { Finish(f, true); }
void OnError(emscripten_fetch_t* f) { Finish(f, false); }
}  // namespace

FetchHttpClient::FetchHttpClient() = default;

FetchHttpClient::~FetchHttpClient() {
    for (auto& [id, t] : transfers_)
        if (t->fetch) {
            t->fetch->userData = nullptr;
            emscripten_fetch_close(t->fetch);
        }
}

HttpRequestId FetchHttpClient::Send(HttpRequest request, Callback onDone) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->onDone = std::move(onDone);
    std::string contentType = request.contentType;
    switch (request.bodyKind) {
        case HttpBodyKind::Raw: t->body = std::move(request.body); break;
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
    for (auto& s : t->headerStore) t->headers.push_back(s.c_str());
    t->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, request.method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.requestHeaders = t->headers.data();
    if (request.method != "GET") {
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    t->timeoutMs = request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000.0 : 0;
    attr.timeoutMSecs = static_cast<unsigned long>(t->timeoutMs);
    attr.userData = t.get();
    t->startedMs = emscripten_get_now();
    HttpRequestId id = t->id;
    Transfer* raw = t.get();
    transfers_[id] = std::move(t);
    raw->fetch = emscripten_fetch(&attr, request.url.c_str());
    return id;
}

void FetchHttpClient::Cancel(HttpRequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    if (it->second->fetch) {
        it->second->fetch->userData = nullptr;
        emscripten_fetch_close(it->second->fetch);
    }
    transfers_.erase(it);
}

void FetchHttpClient::Poll() {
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

std::size_t FetchHttpClient::Pending() const { return transfers_.size(); }

}  // namespace engine::net
