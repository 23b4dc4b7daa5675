// The development log server: receives the ad log's and the signed log's POSTs, prints one
// line per record and appends each to a JSON-lines file, so a developer sees the reports
// while playing. Loopback only unless the caller binds another address on purpose.
//
//   devlog::DevLogServer server({"127.0.0.1", 8787, "devlog.jsonl"}, std::cout);
//   server.Run();                       // blocks; or Start() for a background thread
//
// Paths: "/dev/log/ad", "/dev/log/v1", "/log/ad", "/log/v1". Only the game's own page may
// post from a browser: a request whose Origin is not one of Options::allowedOrigins is
// refused (403) and its preflight gets no CORS grant, so no other page open in the
// developer's browser can write records. Requests without an Origin (the desktop game,
// curl) are accepted. Bodies over kMaxBodyBytes or nested deeper than kMaxDepth are
// refused (413). Each file line is {"time": <unix ms>, "path": "...", "record": <the body
// as JSON, or as text when it is not JSON (a signed token)>}; the printed line shows the
// body with every control byte and broken UTF-8 escaped, so a record cannot drive the
// terminal.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/json.h"

namespace devlog {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8787;  // 0 picks a free port
    std::string outPath = "devlog.jsonl";
    // Where the web game is served from (scripts/run.sh's default page address).
    std::vector<std::string> allowedOrigins{"http://127.0.0.1:8080", "http://localhost:8080"};
};

inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;
inline constexpr int kMaxDepth = 32;

// The text for a terminal: control bytes (C0, DEL, C1) and bytes that are not UTF-8 as
// \xNN, everything else as it is.
inline std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    auto escape = [&](unsigned char b) {
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7F) {
            escape(b);
            ++i;
            continue;
        }
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        bool valid = length > 0 && b <= 0xF4 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        const auto second = valid ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (valid && ((b == 0xE0 && second < 0xA0) || (b == 0xED && second > 0x9F) ||
                      (b == 0xF0 && second < 0x90) || (b == 0xF4 && second > 0x8F)))
            valid = false;
        if (!valid || (b == 0xC2 && second < 0xA0)) {  // C1 controls are escaped too
            escape(b);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

class DevLogServer {
  public:
    static constexpr const char* kPaths[] = {"/dev/log/ad", "/dev/log/v1", "/log/ad", "/log/v1"};

    DevLogServer(Options options, std::ostream& out) : options_(std::move(options)), out_(out) {
        // The library's default also sets SO_REUSEPORT, which lets a second server bind
        // the same port and silently take half the records.
        server_.set_socket_options([](socket_t sock) {
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
        });
        server_.set_payload_max_length(kMaxBodyBytes);
        for (const char* path : kPaths) {
            server_.Post(path,
                         [this](const httplib::Request& req, httplib::Response& res) { Record(req, res); });
            server_.Options(path, [this](const httplib::Request& req, httplib::Response& res) {
                Cors(req, res);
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
    bool OriginAllowed(const httplib::Request& req) const {
        if (!req.has_header("Origin")) return true;
        const std::string origin = req.get_header_value("Origin");
        return std::find(options_.allowedOrigins.begin(), options_.allowedOrigins.end(), origin) !=
               options_.allowedOrigins.end();
    }

    // Grants the asking origin only when it is the game's own.
    void Cors(const httplib::Request& req, httplib::Response& res) const {
        if (!req.has_header("Origin") || !OriginAllowed(req)) return;
        res.set_header("Access-Control-Allow-Origin", req.get_header_value("Origin"));
        res.set_header("Vary", "Origin");
        res.set_header("Access-Control-Allow-Methods", "POST, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
    }

    void Refuse(const httplib::Request& req, httplib::Response& res, int status, const std::string& why) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            out_ << "refused " << Printable(req.path) << ": " << why << std::endl;
        }
        res.status = status;
        res.set_content(why, "text/plain");
    }

  public:
    // One POST: what the server's route runs (public for the fuzz target).
    void Record(const httplib::Request& req, httplib::Response& res) {
        using namespace std::chrono;
        if (!OriginAllowed(req))
            return Refuse(req, res, 403,
                          "origin " + Printable(req.get_header_value("Origin")) + " is not the game's");
        if (engine::JsonNestingDepth(req.body, kMaxDepth) > kMaxDepth)
            return Refuse(req, res, 413, "nested deeper than " + std::to_string(kMaxDepth));
        auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        engine::Json line;
        line["time"] = ms;
        line["path"] = req.path;
        auto parsed = engine::Json::parse(req.body, nullptr, /*allow_exceptions=*/false);
        line["record"] = parsed.is_discarded() ? engine::Json(req.body) : parsed;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++count_;
            out_ << req.path << " " << Printable(req.body) << std::endl;
            std::ofstream file(options_.outPath, std::ios::app | std::ios::binary);
            file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        }
        Cors(req, res);
        res.set_content("ok", "text/plain");
    }

  private:
    Options options_;
    std::ostream& out_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::size_t count_ = 0;
};

}  // namespace devlog
