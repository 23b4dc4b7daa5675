// GameData: the authored stages and book groups, loaded from the content files when the
// component wakes. A file that breaks a rule the board relies on stops start-up: one
// error line naming the file, the record and the field, and the application is asked
// to quit; the board then has no stages and builds nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/puzzle/BookData.h"
#include "game/puzzle/StageData.h"

class GameData : public engine::Component {
  public:
    static constexpr const char* kStagesFile = "data/stages.json";
    static constexpr const char* kGroupsFile = "data/bookgroups.json";

    std::vector<StageData> stageData;
    std::vector<BookData> bookData;

    // Files read at Awake; a test may point them elsewhere before the object wakes.
    std::string stagesFile = kStagesFile;
    std::string groupsFile = kGroupsFile;
    std::string loadError;  // empty when the content loaded

    void Awake() override;

    // The first group whose groupId matches, or none.
    BookData* FindGroup(int groupId);
    const BookData* FindGroup(int groupId) const;
};
