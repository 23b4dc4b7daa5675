// Text and number conversions of the helper kit.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <regex>

#include "engine/crypto/crypto.h"
#include "engine/text/utf8.h"
#include "game/common/AES.h"
#include "game/common/ExtensionMethod.h"

namespace common {

namespace {

// The result points into the caller's characters, so the string behind it must outlive it.
std::string_view Trim(std::string_view s) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The whole text must be the number, or the answer is 0: " +42 " gives 42, while "12a", an empty
// text and a value outside Int give 0.
template <class Int>
Int ParseInteger(const std::optional<std::string>& text) {
    if (!text) return 0;
    std::string_view s = Trim(*text);
    // from_chars takes a leading minus but not a plus, so a plus is dropped here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    Int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return 0;
    return value;
}

// Invariant-culture float text: digits, one '.', an exponent; no grouping.
std::optional<double> ParseReal(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string s(Trim(*text));
    std::string lower = Lower(s);
    if (lower == "infinity" || lower == "+infinity") return std::numeric_limits<double>::infinity();
    if (lower == "-infinity") return -std::numeric_limits<double>::infinity();
    if (lower == "nan") return std::numeric_limits<double>::quiet_NaN();
    // strtod also reads hexadecimal and forms such as "inf"; this filter keeps them out, so "0x10"
    // is refused for its x.
    if (s.empty() || s.find_first_not_of("+-.0123456789eE") != std::string::npos) return std::nullopt;
    // The whole text must be the number; a finite text past the range of double is none.
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    // Filtered text can still be malformed: strtod stops after 1.2 in "1.2.3", leaving end short,
    // and "1e999" overflows to infinity.
    if (end != s.c_str() + s.size() || std::isinf(value)) return std::nullopt;
    return value;
}

std::u16string ToUtf16(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        char32_t cp = engine::text::NextCodePoint(s, i);
        if (cp >= 0x10000) {
            // Above U+FFFF a character takes a surrogate pair: U+1F600 less 0x10000 is 0xF600,
            // whose top ten bits 0x3D give 0xD83D and low ten bits 0x200 give 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string FromUtf16(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A surrogate without its partner has no UTF-8 form, so the replacement character
            // stands in; Short can leave one by cutting a pair.
            u = 0xFFFD;
        }
        engine::text::AppendUtf8(out, u);
    }
    return out;
}

}  // namespace

float ExtensionMethod::FloatValue(const OptText& text) {
    auto v = ParseReal(text);
    if (!v) return 0;
    // Casting a finite double outside float's range is undefined, so 1e39 is turned into infinity
    // here; real infinities and NaN go through the cast.
    if (std::isfinite(*v) && std::fabs(*v) > std::numeric_limits<float>::max())
        return *v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(*v);
}

double ExtensionMethod::DoubleValue(const OptText& text) {
    return ParseReal(text).value_or(0.0);
}
int ExtensionMethod::IntValue(const OptText& text) {
    return ParseInteger<int>(text);
}
std::int64_t ExtensionMethod::LongValue(const OptText& text) {
    return ParseInteger<std::int64_t>(text);
}

bool ExtensionMethod::BoolValue(const OptText& text) {
    if (!text) return false;
    return Lower(Trim(*text)) == "true";
}

// Length counts UTF-16 units, not bytes, and the dots come on top of it: "abcdef" at 4 gives
// "abcd...". A negative length returns the text whole.
ExtensionMethod::OptText ExtensionMethod::Short(const OptText& text, int length) {
    if (!text) return text;
    std::u16string units = ToUtf16(*text);
    if (length < 0 || static_cast<int>(units.size()) <= length) return text;
    return FromUtf16(units.substr(0, static_cast<size_t>(length))) + "...";
}

bool ExtensionMethod::IsNullOrEmpty(const OptText& text) {
    return !text || text->empty() || *text == "null";
}

std::string ExtensionMethod::UTF8(const std::string& text) {
    std::string out;
    for (char16_t u : ToUtf16(text)) {
        if (u >= 32 && u <= 126) {
            out += static_cast<char>(u);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(u));
            out += buf;
        }
    }
    return out;
}

std::string ExtensionMethod::Unicode(const std::string& text) {
    return FromUtf16(ToUtf16(text));
}

// "item_data" becomes "ItemData"; letters that do not follow an underscore or start the text keep
// their case.
std::string ExtensionMethod::ConvertClassString(const std::string& text) {
    std::string out;
    bool upper = true;
    for (char c : text) {
        if (c == '_') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

std::string ExtensionMethod::MD5(const std::string& text) {
    std::string hex = engine::crypto::Md5Hex(text);
    if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

std::string ExtensionMethod::ParseOSVersion(const std::string& osText) {
    static const std::regex kTrailing("[\\.0-9]+$");
    static const std::regex kTriple("[0-9]+\\.[0-9]+\\.[0-9]+");
    std::smatch m;
    // A run of digits and dots at the very end wins, as in "Android 13"; otherwise the first
    // three-part number is taken, so "iOS 16.4.1 beta" gives 16.4.1.
    if (std::regex_search(osText, m, kTrailing) && m.length(0) > 0) return m.str(0);
    if (std::regex_search(osText, m, kTriple)) return m.str(0);
    return "";
}

ExtensionMethod::OptText ExtensionMethod::Encrypt(const OptText& text) {
    if (IsNullOrEmpty(text)) return text;
    std::string trimmed(Trim(*text));
    if (trimmed.empty()) return text;
    return AES::Encrypt(trimmed);
}

ExtensionMethod::OptText ExtensionMethod::Decrypt(const OptText& text) {
    if (IsNullOrEmpty(text)) return text;
    std::string plus = *text;
    // Form decoding of URLs turns a plus into a space; this turns it back before decryption.
    // Nothing is trimmed, so outer spaces become pluses too.
    std::replace(plus.begin(), plus.end(), ' ', '+');
    if (plus.empty()) return text;
    return AES::Decrypt(plus);
}

// Shortest text that reads back as the same value, like the platform's default number form.
std::string ExtensionMethod::FloatText(double value, bool single) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[40];
    // Seventeen significant digits identify any double, so the loop ends with a text that reads
    // back. For 0.1f the single test stops at "0.1", where the double test would go on to
    // 0.10000000149011612.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        double back = std::strtod(buf, nullptr);
        if (single ? static_cast<float>(back) == static_cast<float>(value) : back == value) break;
    }
    return buf;
}

// Going through the shortest text turns 0.1f into the double 0.1, which plain widening would not.
double ExtensionMethod::ShortestFloat(float value) {
    if (!std::isfinite(value)) return 0;  // JSON has no infinities
    return std::strtod(FloatText(value, true).c_str(), nullptr);
}

}  // namespace common
