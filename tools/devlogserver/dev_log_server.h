// The development log server: receives the ad log's and the signed log's POSTs, prints one
// line per record and appends each to a JSON-lines file, so a developer sees the reports
// while playing. Loopback only unless the caller binds another address on purpose.
//
//   devlog::DevLogServer server({"127.0.0.1", 8787, "devlog.jsonl"}, std::cout);
//   server.Run();                       // blocks; or Start() for a background thread
//
// Paths: "/dev/log/ad", "/dev/log/v1", "/log/ad", "/log/v1". A browser's CORS preflight
// (OPTIONS) is answered so the web build can post across origins. Each file line is
// {"time": <unix ms>, "path": "...", "record": <the body as JSON, or as text when it is not
// JSON (a signed token)>}.
#pragma once

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "engine/core/json.h"

namespace devlog {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8787;  // 0 picks a free port
    std::string outPath = "devlog.jsonl";
};

class DevLogServer {
  public:
    static constexpr const char* kPaths[] = {"/dev/log/ad", "/dev/log/v1", "/log/ad", "/log/v1"};

    DevLogServer(Options options, std::ostream& out) : options_(std::move(options)), out_(out) {
        for (const char* path : kPaths) {
            server_.Post(path,
                         [this](const httplib::Request& req, httplib::Response& res) { Record(req, res); });
            server_.Options(path, [](const httplib::Request&, httplib::Response& res) {
                Cors(res);
                res.status = 204;
            });
        }
    }
    ~DevLogServer() { Stop(); }
    DevLogServer(const DevLogServer&) = delete;
    DevLogServer& operator=(const DevLogServer&) = delete;

    // Binds; false when the address cannot be bound. port() is the bound port.
    bool Bind() {
        if (options_.port == 0)
            port_ = server_.bind_to_any_port(options_.host);
        else
            port_ = server_.bind_to_port(options_.host, options_.port) ? options_.port : -1;
        return port_ > 0;
    }
    void Run() { server_.listen_after_bind(); }
    bool Start() {
        if (!Bind()) return false;
        thread_ = std::thread([this] { Run(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    void Stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    std::size_t recordCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }

  private:
    static void Cors(httplib::Response& res) {
        res.set_header("Access-Control-Allow-Origin", "*");
        res.set_header("Access-Control-Allow-Methods", "POST, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
    }

    void Record(const httplib::Request& req, httplib::Response& res) {
        using namespace std::chrono;
        auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        engine::Json line;
        line["time"] = ms;
        line["path"] = req.path;
        auto parsed = engine::Json::parse(req.body, nullptr, /*allow_exceptions=*/false);
        line["record"] = parsed.is_discarded() ? engine::Json(req.body) : parsed;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++count_;
            out_ << req.path << " " << req.body << std::endl;
            std::ofstream file(options_.outPath, std::ios::app | std::ios::binary);
            file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        }
        Cors(res);
        res.set_content("ok", "text/plain");
    }

    Options options_;
    std::ostream& out_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::size_t count_ = 0;
};

}  // namespace devlog
