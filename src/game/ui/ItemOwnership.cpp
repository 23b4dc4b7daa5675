/*
 * Reads and extends the stored text without saving it; the caller writes the result back.
 */
#include "game/ui/ItemOwnership.h"

#include <algorithm>
#include <string_view>

namespace item_ownership {

namespace {
bool IsCommaForm(const std::string& stored) {
    return stored.find(',') != std::string::npos;
}
}  // namespace

bool IsOwned(const std::string& stored, int id) {
    const std::string text = std::to_string(id);
    if (!IsCommaForm(stored)) return !stored.empty() && stored.find(text) != std::string::npos;
    for (std::size_t start = 0; start < stored.size();) {
        // The last part may have no comma after it, so the end is clamped to the text's size. In
        // "3,12" the parts are "3" and "12", and id 1 matches neither.
        const std::size_t end = std::min(stored.find(',', start), stored.size());
        if (std::string_view(stored).substr(start, end - start) == text) return true;
        start = end + 1;
    }
    return false;
}

std::string WithPurchase(const std::string& stored, int id, const std::vector<int>& catalogueIds) {
    std::string out;
    if (IsCommaForm(stored)) {
        out = stored;
        if (out.back() != ',') out += ',';
    } else {
        // With "31" stored, catalogue 1, 2, 3 and a purchase of 2, this gives "1,3," and the line
        // after the branch adds "2,".
        for (int owned : catalogueIds)
            if (owned != id && IsOwned(stored, owned)) out += std::to_string(owned) + ",";
    }
    if (!IsOwned(out, id)) out += std::to_string(id) + ",";
    return out;
}

}  // namespace item_ownership
