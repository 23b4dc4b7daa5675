// The one UTF-8 codec of the project: the renderer's text layout, the font baker and the
// helper kit's UTF-16 conversions all read and write text through it.
//
//   for (char32_t c : engine::text::DecodeUtf8(label)) ...
//   size_t i = 0; while (i < s.size()) { char32_t c = engine::text::NextCodePoint(s, i); ... }
//   engine::text::AppendUtf8(out, U'\u2605');
//
// Malformed input (a stray or invalid byte, an overlong form, a surrogate half, a code point
// past U+10FFFF, a sequence cut short) decodes to U+FFFD one byte at a time, so the bytes
// after it are read afresh and nothing valid is swallowed. Code points that UTF-8 cannot
// carry (surrogates, past U+10FFFF) encode as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the sequence at `i` and moves `i` past it (one byte when malformed).
char32_t NextCodePoint(std::string_view s, std::size_t& i);
std::u32string DecodeUtf8(std::string_view s);

void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(char32_t c);

}  // namespace engine::text
