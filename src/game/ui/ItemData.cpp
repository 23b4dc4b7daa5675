/*
 * Turns the item list's JSON into records, all or nothing: the first bad record ends the parse
 * with an empty list. Load reads the text and passes it to Parse, which checks each element with
 * ReadRecord and then checks that its id is new. An empty "items" array is valid and also gives an
 * empty list, so only the error text tells it from a failure.
 */
#include "game/ui/ItemData.h"

#include <set>

#include "engine/core/json.h"

#include "engine/core/resources.h"

namespace common {

namespace {
// Returns false so that a check can report and fail in one statement; a null error drops the
// message.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

bool ReadRecord(const engine::Json& j, size_t i, ItemData& out, std::string* error) {
    const std::string where = "items[" + std::to_string(i) + "]: ";
    if (!j.is_object()) return Fail(error, where + "not an object");
    // The lower bound differs by field: 0 is refused as an id but accepted as a price.
    auto intField = [&](const char* key, int& dst, int min) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer() || it->get<long long>() < min)
            return Fail(error, where + key + ": an integer >= " + std::to_string(min) + " is required");
        dst = it->get<int>();
        return true;
    };
    auto textField = [&](const char* key, std::string& dst) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
            return Fail(error, where + key + ": a non-empty text is required");
        dst = it->get<std::string>();
        return true;
    };
    // The chain stops at the first failure, so a record with several bad fields reports only the
    // earliest in this order.
    return intField("id", out.id, 1) && textField("itemName", out.itemName) &&
           textField("imageName", out.imageName) && intField("price", out.price, 0);
}
}  // namespace

std::vector<ItemData> ItemData::Parse(const std::string& text, std::string* error) {
    auto root = engine::ParseOutsideJson(text);
    if (root.is_discarded() || !root.is_object() || !root.contains("items") || !root["items"].is_array()) {
        Fail(error, "items: an object with an array \"items\" is required");
        return {};
    }
    std::vector<ItemData> items;
    std::set<int> ids;
    for (size_t i = 0; i < root["items"].size(); ++i) {
        ItemData item;
        if (!ReadRecord(root["items"][i], i, item, error)) return {};
        // Purchases are stored by id, so two records sharing one would become owned together.
        if (!ids.insert(item.id).second) {
            Fail(error,
                 "items[" + std::to_string(i) + "]: id: " + std::to_string(item.id) + " is used twice");
            return {};
        }
        items.push_back(item);
    }
    return items;
}

std::vector<ItemData> ItemData::Load(const std::string& file, std::string* error) {
    auto text = engine::Resources::ReadText(file);
    if (!text) {
        Fail(error, file + ": missing");
        return {};
    }
    // Parse reports into a local text so that the file name can go in front, as in
    // "data/items.json: items[2]: id: 7 is used twice".
    std::string why;
    auto items = Parse(*text, &why);
    if (!why.empty()) Fail(error, file + ": " + why);
    return items;
}

}  // namespace common
