// Enumerations of the stage and book records, stored as 32-bit integers and written by
// name in the content files ("NORMAL", "EACH", ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class EBOOK_TYPE : std::int32_t { NORMAL = 0, DOWN_5PERCENT = 1, Down_10PERCENT = 2, UP_5PERCENT = 3 };
enum class ETEXTURE_TYPE : std::int32_t { NONE = 0, EACH = 1, GROUP = 2 };
enum class ETEXT_TYPE : std::int32_t { COLUMN = 0, WIDTH = 1 };
enum class ETEXT_FORMATION : std::int32_t { BOTTOM = 0, UP = 1 };
enum class EHAND_TYPE : std::int32_t { none = 0, Human = 1, Animal = 2 };

namespace puzzle_enums {

const char* ToString(EBOOK_TYPE v);
const char* ToString(ETEXTURE_TYPE v);
const char* ToString(ETEXT_TYPE v);
const char* ToString(ETEXT_FORMATION v);

std::optional<EBOOK_TYPE> ParseBookType(const std::string& text);
std::optional<ETEXTURE_TYPE> ParseTextureType(const std::string& text);
std::optional<ETEXT_TYPE> ParseTextType(const std::string& text);
std::optional<ETEXT_FORMATION> ParseTextFormation(const std::string& text);

// Height factor of a book type; nullopt for a value outside the enumeration.
std::optional<float> HeightFactor(EBOOK_TYPE v);

}  // namespace puzzle_enums
