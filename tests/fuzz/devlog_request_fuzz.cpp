// Arbitrary requests to the development log server's handler: the first byte picks the
// path and whether a foreign or the game's own origin asks; the rest is the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "tools/devlogserver/dev_log_server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static std::ostringstream printed;
    // Made before the server, so it goes after it at exit.
    static const platform::headless::TempFolder folder("tidyshelf-fuzz-devlog");
    static const std::string out = folder.path() + "/devlog.jsonl";
    static devlog::DevLogServer server({"127.0.0.1", 0, out}, printed);
    httplib::Request req;
    req.path = devlog::DevLogServer::kPaths[data[0] % 4];
    if (data[0] & 4)
        req.headers.emplace("Origin", (data[0] & 8) ? "http://127.0.0.1:8080" : "https://evil.example");
    req.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    httplib::Response res;
    server.Record(req, res);
    for (char c : printed.str())
        if (c != '\n' && static_cast<unsigned char>(c) < 0x20) std::abort();
    printed.str("");
    std::remove(out.c_str());
    return 0;
}
