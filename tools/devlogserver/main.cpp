// tidyshelf-devlogserver [--host 127.0.0.1] [--port 8787] [--out devlog.jsonl]
//                        [--origin http://127.0.0.1:8080]...
// Prints one line per received ad or signed log record and appends it to the file.
// --origin names the page the web game is served from (repeat it for several); browsers
// on any other page are refused. A port already in use is an error, never shared.
// Each record is flushed as it comes, so stopping the server (Ctrl-C) loses nothing.
#include <cstdlib>
#include <iostream>
#include <string>

#include "dev_log_server.h"

namespace {
int Usage() {
    std::cerr << "usage: tidyshelf-devlogserver [--host ADDRESS] [--port N] [--out FILE] [--origin URL]...\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    devlog::Options options;
    bool originGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        if (arg == "--host")
            options.host = value;
        else if (arg == "--port")
            options.port = std::atoi(value.c_str());
        else if (arg == "--out")
            options.outPath = value;
        else if (arg == "--origin") {
            if (!originGiven) options.allowedOrigins.clear();
            originGiven = true;
            options.allowedOrigins.push_back(value);
        } else
            return Usage();
    }
    if (options.host != "127.0.0.1" && options.host != "localhost" && options.host != "::1")
        std::cerr << "devlogserver: listening on " << options.host << ", beyond this machine\n";
    devlog::DevLogServer server(options, std::cout);
    if (!server.Bind()) {
        std::cerr
            << "devlogserver: cannot listen on " << options.host << ":" << options.port
            << ": the port is already in use (another devlogserver?) or the address is not this machine's\n";
        return 1;
    }
    std::cout << "devlogserver: http://" << options.host << ":" << server.port() << " -> " << options.outPath
              << std::endl;
    server.Run();
    return 0;
}
