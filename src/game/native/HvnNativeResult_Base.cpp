/*
 * Turns answer text into record fields without trusting its shape. ParseObject lets through only a
 * JSON object, ReadJson takes the envelope keys from it and hands a nested "data" object to the
 * derived record's ReadData, which uses the same key readers. A reader writes its target only on a
 * usable value, so the defaults set in the records survive bad input.
 */
#include "game/native/HvnNativeResult_Base.h"

#include <climits>
#include <cmath>

// The match is exact: "Empty" or " empty" passes through as ordinary text.
std::string HvnNativeResultStringUtil::ParseDataString(const std::optional<std::string>& s) {
    if (!s || s->empty() || *s == "empty") return "";
    return *s;
}

// Copies the envelope only; whatever a derived record keeps in its own data stays behind.
void HvnNativeResult_Base::Set(const HvnNativeResult_Base& other) {
    action = other.action;
    error_code = other.error_code;
    error_msg = other.error_msg;
}

std::string HvnNativeResult_Base::ToString() const {
    return "action: " + action + ", hasError: " + HvnBoolText(HasError()) +
           ", errorCode: " + std::to_string(error_code) + ", errorMsg: " + ErrorMsg();
}

void HvnNativeResult_Base::ReadJson(const engine::Json& root) {
    if (!root.is_object()) return;
    HvnNativeJson::ReadString(root, "action", action);
    HvnNativeJson::ReadInt(root, "error_code", error_code);
    HvnNativeJson::ReadString(root, "error_msg", error_msg);
    auto data = root.find("data");
    // A missing, null or non-object "data" skips ReadData, which is how a derived record's data
    // stays absent.
    if (data != root.end() && data->is_object()) ReadData(*data);
}

namespace HvnNativeJson {

bool ToInt(const engine::Json& value, int& out) {
    // Unsigned values come first because is_number_integer() is true for them too, and a huge one
    // read as int64 would turn negative.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // The bounds are one step beyond int because the cast cuts toward zero: 2147483647.9
        // becomes 2147483647, while 2147483648.0 is refused. Casting a value outside them would be
        // undefined behaviour.
        if (!std::isfinite(d) || d <= static_cast<double>(INT_MIN) - 1.0 ||
            d >= static_cast<double>(INT_MAX) + 1.0)
            return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

void ReadString(const engine::Json& object, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it != object.end() && it->is_string()) out = it->get_ref<const std::string&>();
}

void ReadInt(const engine::Json& object, const char* key, int& out) {
    auto it = object.find(key);
    if (it != object.end()) ToInt(*it, out);
}

void ReadBool(const engine::Json& object, const char* key, bool& out) {
    auto it = object.find(key);
    // Only a JSON true or false counts; the number 1 or the text "true" leaves out as it was.
    if (it != object.end() && it->is_boolean()) out = it->get<bool>();
}

std::optional<engine::Json> ParseObject(const std::string& text) {
    engine::Json root = engine::ParseOutsideJson(text);
    if (!root.is_object()) return std::nullopt;
    return root;
}

}  // namespace HvnNativeJson
