#include "game/ui/ItemOwnership.h"

#include <sstream>

namespace item_ownership {

namespace {
bool IsCommaForm(const std::string& stored) { return stored.find(',') != std::string::npos; }
}  // namespace

bool IsOwned(const std::string& stored, int id) {
    const std::string text = std::to_string(id);
    if (!IsCommaForm(stored)) return !stored.empty() && stored.find(text) != std::string::npos;
    std::stringstream in(stored);
    std::string part;
    while (std::getline(in, part, ','))
        if (part == text) return true;
    return false;
}

std::string WithPurchase(const std::string& stored, int id, const std::vector<int>& catalogueIds) {
    std::string out;
    if (IsCommaForm(stored)) {
        out = stored;
        if (out.back() != ',') out += ',';
    } else {
        for (int owned : catalogueIds)
            if (owned != id && IsOwned(stored, owned)) out += std::to_string(owned) + ",";
    }
    if (!IsOwned(out, id)) out += std::to_string(id) + ",";
    return out;
}

}  // namespace item_ownership
