// tidyshelf-devlogserver [--host 127.0.0.1] [--port 8787] [--out devlog.jsonl]
// Prints one line per received ad or signed log record and appends it to the file.
// Each record is flushed as it comes, so stopping the server (Ctrl-C) loses nothing.
#include <cstdlib>
#include <iostream>
#include <string>

#include "dev_log_server.h"

namespace {
int Usage() {
    std::cerr << "usage: tidyshelf-devlogserver [--host ADDRESS] [--port N] [--out FILE]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    devlog::Options options;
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
        else
            return Usage();
    }
    if (options.host != "127.0.0.1" && options.host != "localhost" && options.host != "::1")
        std::cerr << "devlogserver: listening on " << options.host << ", beyond this machine\n";
    devlog::DevLogServer server(options, std::cout);
    if (!server.Bind()) {
        std::cerr << "devlogserver: cannot listen on " << options.host << ":" << options.port << "\n";
        return 1;
    }
    std::cout << "devlogserver: http://" << options.host << ":" << server.port() << " -> " << options.outPath
              << std::endl;
    server.Run();
    return 0;
}
