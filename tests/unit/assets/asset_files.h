// Shared helpers of the asset tests: where the committed content lives and how to read it.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace assets_test {

inline std::filesystem::path ContentDir() {
    return TIDYSHELF_CONTENT_DIR;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace assets_test
