// Resources: authored content files (data, pictures, sounds) read by relative path.
//
// Paths are relative to the content folder: "data/stages.json", "sounds/Win.ogg".
// The folder is TIDYSHELF_CONTENT (environment) when set, else the build's content
// folder; on the web it is the preloaded /content.
#pragma once

#include <optional>
#include <string>

namespace engine {

class Resources {
  public:
    static std::string Root();
    static void SetRoot(const std::string& root);  // tests point it at fixture folders
    static std::string PathOf(const std::string& relative);
    static std::optional<std::string> ReadBytes(const std::string& relative);
    static std::optional<std::string> ReadText(const std::string& relative) { return ReadBytes(relative); }
    static bool Exists(const std::string& relative);
};

}  // namespace engine
