// A local HTTP server for tests: cpp-httplib on 127.0.0.1, an ephemeral port, own threads.
//
//   test_support::HttpServer server;                  // listening once constructed
//   server.SetRouteResponse("/log/ad", 200, "ok");    // others answer SetResponse's (200 "")
//   request.url = server.Url("/log/ad");
//   ... poll the client until it is done, then:
//   auto req = server.LastRequest();   // req.body, req.Header("Content-Type"), req.Field("x")
//
// Every request is recorded before it is answered: method, path, headers, raw body,
// form fields (URL-encoded body and query parameters, or the text parts of a multipart
// body) and multipart file parts (a part with a file name). A multipart request's raw
// body is not kept. StallRoute(path) holds requests to that path open until
// ReleaseStalls() or the server's destruction, to drive client time-outs.
// Destroy HTTP clients before their server so kept-alive connections close first.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct RecordedFile {
    std::string field;
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

struct RecordedRequest {
    std::string method;
    std::string path;
    httplib::Headers headers;  // case-insensitive keys
    std::string body;
    std::multimap<std::string, std::string> form;
    std::vector<RecordedFile> files;

    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? "" : it->second;
    }
    bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
    std::string Field(const std::string& name) const {
        auto it = form.find(name);
        return it == form.end() ? "" : it->second;
    }
};

class HttpServer {
  public:
    HttpServer() {
        // A stalled request answered after its client gave up writes to a closed socket.
        std::signal(SIGPIPE, SIG_IGN);
        server_.set_keep_alive_timeout(1);
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        server_.Put(".*", handler);
        server_.Patch(".*", handler);
        server_.Delete(".*", handler);
        server_.Options(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop has started would not end it.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~HttpServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // The answer of every route without one of its own.
    void SetResponse(int status, std::string body, std::string contentType = "text/plain") {
        std::lock_guard<std::mutex> lock(mutex_);
        default_ = Reply{status, std::move(body), std::move(contentType)};
    }
    void SetRouteResponse(const std::string& path, int status, std::string body,
                          std::string contentType = "text/plain") {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = Reply{status, std::move(body), std::move(contentType)};
    }

    void StallRoute(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        stalled_.insert(path);
    }
    void ReleaseStalls() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stalled_.clear();
        }
        changed_.notify_all();
    }

    std::vector<RecordedRequest> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    std::size_t RequestCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_.size();
    }
    // The latest request; an empty record when none came.
    RecordedRequest LastRequest() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_.empty() ? RecordedRequest{} : requests_.back();
    }
    void ClearRequests() {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.clear();
    }
    // Blocks until `count` requests have arrived (true) or the time is up (false).
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
    }

  private:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
    };

    static RecordedRequest Record(const httplib::Request& req) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        r.headers = req.headers;
        r.body = req.body;
        for (const auto& [name, value] : req.params) r.form.emplace(name, value);
        for (const auto& [name, part] : req.files) {
            if (part.filename.empty())
                r.form.emplace(part.name, part.content);
            else
                r.files.push_back({part.name, part.filename, part.content_type, part.content});
        }
        return r;
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(mutex_);
        requests_.push_back(Record(req));
        changed_.notify_all();
        changed_.wait(lock, [&] { return stopping_ || stalled_.count(req.path) == 0; });
        auto it = routes_.find(req.path);
        const Reply& reply = it == routes_.end() ? default_ : it->second;
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<RecordedRequest> requests_;
    std::map<std::string, Reply> routes_;
    std::set<std::string> stalled_;
    Reply default_;
    bool stopping_ = false;
};

}  // namespace test_support
