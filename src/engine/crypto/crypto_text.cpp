// Text encodings of bytes, shared by every build (no crypto library needed).
#include "engine/crypto/crypto.h"

namespace engine::crypto {
namespace {

// Maps a character to its 6-bit value, or -1 if it is outside the chosen alphabet. The alphabets
// differ only at 62 and 63. '=' also gives -1, so padding in the middle of a text is refused.
int Base64Value(char c, bool url) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == (url ? '-' : '+')) return 62;
    if (c == (url ? '_' : '/')) return 63;
    return -1;
}

// Shared decoder: strips up to two trailing '=', checks the lengths, then gathers 6 bits per
// character and emits a byte whenever 8 are ready. "QUI=" leaves the body "QUI", whose 18 bits
// give "AB" with 2 bits dropped.
std::optional<std::string> DecodeBase64(std::string_view text, bool url) {
    std::size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    std::string_view body = text.substr(0, text.size() - pad);
    // Padding is optional in the URL form, but once present it must complete a group of four.
    if (pad > 0 && (text.size() % 4) != 0) return std::nullopt;
    if (!url && (text.size() % 4) != 0) return std::nullopt;
    // A single leftover character carries 6 bits, too few for a byte.
    if (body.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(body.size() * 3 / 4);
    unsigned acc = 0;
    int bits = 0;
    for (char c : body) {
        int v = Base64Value(c, url);
        if (v < 0) return std::nullopt;
        // Old bits may run off the top of acc: at most 12 are pending at once, and the mask below
        // picks out the wanted byte.
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFFu));
        }
    }
    return out;
}

}  // namespace

std::string Md5Hex(std::string_view data) {
    return HexEncode(Md5(data));
}

std::string HexEncode(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned bytes keep the table index in 0 to 15; 0xAF becomes "af".
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(4 * ((bytes.size() + 2) / 3));
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (std::size_t rest = bytes.size() - i; rest > 0) {
        // The one or two bytes left sit at the top of the 24-bit group with zeros below. "A"
        // (0x41) gives indexes 16 and 16, hence "QQ==".
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += rest == 2 ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    return DecodeBase64(text, false);
}

std::string Base64UrlEncode(std::string_view bytes) {
    std::string out = Base64Encode(bytes);
    while (!out.empty() && out.back() == '=') out.pop_back();
    for (char& c : out) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return out;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    return DecodeBase64(text, true);
}

}  // namespace engine::crypto
