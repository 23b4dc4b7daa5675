// Names of the files in a content folder, for code that loads "every picture of a folder".
//
//   for (const std::string& name : ResourceFolder::Names("pictures/Tex", ".png")) ...  // "12", "21_0", ...
//
// Names are returned without the extension, sorted; a missing folder gives none.
#pragma once

#include <string>
#include <vector>

namespace engine {

class ResourceFolder {
  public:
    static std::vector<std::string> Names(const std::string& relativeFolder, const std::string& extension);
};

}  // namespace engine
