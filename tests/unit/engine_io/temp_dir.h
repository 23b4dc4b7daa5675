// A fresh folder under the system temp folder, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine_io_test {

// Owns a uniquely named temporary folder for the object's lifetime; copying is disabled because
// two owners would remove the same folder.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidyshelf-io-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place and returns null on failure, which leaves path_
        // empty and gives the destructor nothing to remove.
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace engine_io_test
