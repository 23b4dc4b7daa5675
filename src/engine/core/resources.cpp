#include "engine/core/resources.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/file_bytes.h"

namespace engine {

namespace {
std::string& OverrideRoot() {
    static std::string root;
    return root;
}
}  // namespace

std::string Resources::Root() {
    if (!OverrideRoot().empty()) return OverrideRoot();
#ifdef TIDYSHELF_WEB
    return "/content";
#else
    if (const char* env = std::getenv("TIDYSHELF_CONTENT"); env && *env) return env;
    return TIDYSHELF_CONTENT_DIR;
#endif
}

void Resources::SetRoot(const std::string& root) {
    OverrideRoot() = root;
}

std::string Resources::PathOf(const std::string& relative) {
#if defined(TIDYSHELF_PROFILE_DATA_DIR) && !defined(TIDYSHELF_WEB)
    // The build profile's data may be a generated copy outside the content folder; a root
    // set at run time (tests, TIDYSHELF_CONTENT) keeps its own data.
    const char* env = std::getenv("TIDYSHELF_CONTENT");
    if (OverrideRoot().empty() && !(env && *env) && relative.starts_with("data/"))
        return std::string(TIDYSHELF_PROFILE_DATA_DIR) + relative.substr(4);
#endif
    return Root() + "/" + relative;
}

std::optional<std::string> Resources::ReadBytes(const std::string& relative) {
    return ReadFileBytes(PathOf(relative));
}

bool Resources::Exists(const std::string& relative) {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(relative), ec);
}

}  // namespace engine
