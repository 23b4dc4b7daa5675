// Strict readers of stored preference values, shared by every store and its tests.
//
// A stored integer is an optional '-' and decimal digits, nothing else, within int's
// range: "2147483648" is a damaged value, never read back as -2147483648 the way atoi
// wraps it. Damaged values are left out, and the store reports each one.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine::storage {

using StoredValue = std::variant<int, std::string>;

std::optional<int> ParseStoredInt(std::string_view text);

// One value as the browser store writes it: "i:<integer>" or "s:<text>".
std::optional<StoredValue> DecodeTaggedValue(std::string_view tagged);
std::string EncodeTaggedValue(const StoredValue& value);

// The browser store's dump: "key\nvalue\n" records, both URL-encoded. Each damaged
// record is passed to `damaged` with its key and left out.
std::map<std::string, StoredValue> DecodeStoreDump(
    std::string_view dump, const std::function<void(const std::string& key)>& damaged);

}  // namespace engine::storage
