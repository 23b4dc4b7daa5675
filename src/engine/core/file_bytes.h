// Whole-file reads and writes over C stdio. File streams would bring the locale machinery
// (every facet, narrow and wide) into the web build, several times the size of this.
//
//   if (auto bytes = engine::ReadFileBytes(path)) Parse(*bytes);
//   engine::WriteFileBytes(path, text, engine::FileMode::Append);
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The file's bytes, or nullopt when it cannot be opened.
inline std::optional<std::string> ReadFileBytes(const std::string& path) {
    FileHandle f(std::fopen(path.c_str(), "rb"));
    if (!f) return std::nullopt;
    std::string out;
    char chunk[16384];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) out.append(chunk, n);
    return out;
}

enum class FileMode { Replace, Append };

// False when the file cannot be opened or not every byte reaches it.
inline bool WriteFileBytes(const std::string& path, std::string_view bytes,
                           FileMode mode = FileMode::Replace) {
    std::FILE* f = std::fopen(path.c_str(), mode == FileMode::Append ? "ab" : "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

}  // namespace engine
