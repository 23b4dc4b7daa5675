// Reads and checks the authored stage and group files.
//
//   GameDataLoader::Result r = GameDataLoader::Load("data/stages.json", "data/bookgroups.json");
//   if (!r.ok) Log::Error(r.error);   // "data/stages.json: stageData[4].bookShelfStep[1]: stepCount: ..."
//
// Everything the board builder, the drag and the judge rely on is checked here, so that
// a content mistake shows at start-up instead of as a board that cannot be won: 1 to 3
// rows, stepCount equal to the row's books, group ids that exist and appear once per
// stage, groupCount from 2 to 99, idx equal to the record's position, star thresholds in
// order below clearTime, enough stages for the stage advance, cover pictures that exist.
#pragma once

#include <string>
#include <vector>

#include "game/puzzle/BookData.h"
#include "game/puzzle/StageData.h"

class GameDataLoader {
  public:
    // The stage advance draws from index 15 upward and needs two candidates.
    static constexpr int kMinStages = 17;
    static constexpr int kMaxRows = 3;
    static constexpr int kMinGroupCount = 2;
    static constexpr int kMaxGroupCount = 99;

    struct Result {
        bool ok = false;
        std::string error;  // "<file>: <record>: <field>: <problem>"
        std::vector<StageData> stageData;
        std::vector<BookData> bookData;
    };

    static Result Load(const std::string& stagesFile, const std::string& groupsFile);
    // The same from texts; the file names label the messages.
    static Result Parse(const std::string& stagesFile, const std::string& stagesText,
                        const std::string& groupsFile, const std::string& groupsText);

    // Resource path of a cover picture by name ("12", "21_0"), and its content file.
    static std::string PicturePath(const std::string& name) { return "Tex/" + name; }
    static std::string PictureFile(const std::string& name) { return "pictures/Tex/" + name + ".png"; }
};
