// Authored book group record. A book's identity is its 0-based position in the group
// plus 100 x the group's idx, so a group holds fewer than 100 books.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "game/puzzle/PuzzleEnums.h"

struct BookData {
    int idx = 0;  // equals the record's position in GameData::bookData
    int groupId = 0;
    std::string groupName;
    int groupCount = 0;
    EBOOK_TYPE bookType = EBOOK_TYPE::NORMAL;
    engine::Color bookColor;
    ETEXTURE_TYPE textureType = ETEXTURE_TYPE::NONE;
    int textureId = 0;  // 0: no picture
    engine::Color topColor;
    engine::Color bodyColor;
    engine::Color bottomColor;
    ETEXT_TYPE textType = ETEXT_TYPE::COLUMN;
    std::string text;
    engine::Color textColor;
    ETEXT_FORMATION textFormation = ETEXT_FORMATION::BOTTOM;
    engine::Color textNumColor;
    bool textNumOff = false;
};
