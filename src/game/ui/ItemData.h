// Item records of the shop, authored in content/data/items.json.
#pragma once

#include <string>
#include <vector>

namespace common {

struct ItemData {
    int id = 0;
    std::string itemName;
    std::string imageName;  // picture under "Sprites/Hands/"
    int price = 0;

    static constexpr const char* kFile = "data/items.json";
    // The records of the file; on a bad file, none, and `error` names the record and field.
    static std::vector<ItemData> Load(const std::string& file, std::string* error = nullptr);
    static std::vector<ItemData> Parse(const std::string& text, std::string* error = nullptr);
};

}  // namespace common
