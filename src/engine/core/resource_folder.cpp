/*
 * Lists the regular files directly inside a content folder whose extension matches, dot included.
 * File system errors go into an error code instead of being thrown, and end the listing early.
 */
#include "engine/core/resource_folder.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/resources.h"

namespace engine {

std::vector<std::string> ResourceFolder::Names(const std::string& relativeFolder,
                                               const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(Resources::PathOf(relativeFolder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::filesystem::path& p = it->path();
        if (p.extension() == extension) names.push_back(p.stem().string());
    }
    // Directory order is unspecified, so sorting makes it repeatable; as text, "10" precedes "2".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
