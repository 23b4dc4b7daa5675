// The one UTF-8 codec: what it reads from good and bad bytes, and what it writes.
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace {

using engine::text::DecodeUtf8;
using engine::text::EncodeUtf8;

// Decoding has no failure result: each byte that fits no valid sequence becomes its own U+FFFD,
// and reading resumes at the next byte. So "\xe2\x98" before "A" gives two replacements and then
// the A, not one replacement for the whole cut sequence.
TEST(Utf8, DecodesValidTextAndReplacesEachBadByteSoWhatFollowsIsKept) {
    struct Case {
        const char* why;
        std::string in;
        std::u32string out;
    } cases[] = {
        {"one to four bytes", "A\xc3\xa9\xe2\x98\x85\xf0\x9f\x98\x80", U"A\u00e9\u2605\U0001F600"},
        {"the last code point", "\xf4\x8f\xbf\xbf", U"\U0010FFFF"},
        {"stray continuation byte", "a\x80z", U"a\uFFFDz"},
        {"bytes no sequence starts with",
         "\xf8\xff"
         "b",
         U"\uFFFD\uFFFDb"},
        {"overlong '/'", "\xc0\xaf", U"\uFFFD\uFFFD"},
        {"overlong NUL in three bytes", "\xe0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"a surrogate half", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated at the end", "\xea\xb0", U"\uFFFD\uFFFD"},
        {"cut short by the next character",
         "\xe2\x98"
         "A",
         U"\uFFFD\uFFFDA"},
        {"a NUL is a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    // The reason text is printed on failure, since the strings themselves are hard to tell apart
    // in a log.
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.why;
}

// The code points sit on both sides of each length change: U+007F takes one byte and U+0080 two,
// U+07FF two and U+0800 three, U+FFFF three and U+10000 four.
TEST(Utf8, EncodesWhatItDecodesAndReplacesWhatUtf8CannotCarry) {
    for (char32_t c :
         {U'\0', U'A', U'\u007f', U'\u0080', U'\u07ff', U'\u0800', U'\uFFFF', U'\U00010000', U'\U0010FFFF'})
        EXPECT_EQ(DecodeUtf8(EncodeUtf8(c)), std::u32string(1, c)) << static_cast<unsigned>(c);
    // Surrogates and values above U+10FFFF have no UTF-8 form, so they are written as EF BF BD,
    // the encoding of U+FFFD.
    for (char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}})
        EXPECT_EQ(EncodeUtf8(c), "\xef\xbf\xbd") << static_cast<unsigned>(c);
}

}  // namespace
