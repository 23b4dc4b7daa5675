/*
 * Converts stored settings between text and typed values. A dump is split into pairs of lines, key
 * then value; each line is percent-decoded, and the value's "i:" or "s:" tag then selects integer
 * or string. Damaged entries are left out while the rest still load.
 */
#include "engine/storage/stored_values.h"

#include <charconv>

namespace engine::storage {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding; nullopt for an escape that is not two hex digits.
std::optional<std::string> Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must be present: "%41" becomes 'A' (4 * 16 + 1 = 65), while "%4" is refused.
        if (i + 2 >= s.size()) return std::nullopt;
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}
}  // namespace

std::optional<int> ParseStoredInt(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in int's range, so "12x" and "2147483648" both give nullopt.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<StoredValue> DecodeTaggedValue(std::string_view tagged) {
    if (tagged.starts_with("i:")) {
        if (auto v = ParseStoredInt(tagged.substr(2))) return StoredValue{*v};
        return std::nullopt;
    }
    if (tagged.starts_with("s:")) return StoredValue{std::string(tagged.substr(2))};
    return std::nullopt;
}

std::string EncodeTaggedValue(const StoredValue& value) {
    if (const int* v = std::get_if<int>(&value)) return "i:" + std::to_string(*v);
    return "s:" + std::get<std::string>(value);
}

std::map<std::string, StoredValue> DecodeStoreDump(
    std::string_view dump, const std::function<void(const std::string& key)>& damaged) {
    std::map<std::string, StoredValue> values;
    size_t pos = 0;
    while (pos < dump.size()) {
        // Lines are split before decoding, so an escaped newline (%0A) stays inside its field. For
        // "coin\ni:120\n", a is 4, b is 10 and the next pair starts at 11. A final pair without
        // its closing newline is dropped.
        const size_t a = dump.find('\n', pos);
        if (a == std::string_view::npos) break;
        const size_t b = dump.find('\n', a + 1);
        if (b == std::string_view::npos) break;
        const auto key = Unescape(dump.substr(pos, a - pos));
        const auto text = Unescape(dump.substr(a + 1, b - a - 1));
        pos = b + 1;
        // Without a readable key there is no name to report, so the pair is skipped silently.
        if (!key) continue;
        std::optional<StoredValue> value = text ? DecodeTaggedValue(*text) : std::nullopt;
        if (value)
            values[*key] = std::move(*value);
        else if (damaged)
            damaged(*key);
    }
    return values;
}

}  // namespace engine::storage
