// Authored stage records: a stage is one to three rows (lowest first), each row naming
// the groups whose books it holds.
#pragma once

#include <vector>

struct BookShelfStep {
    std::vector<int> stepGroupId;  // groups of the row, by BookData::groupId, in creation order
    int stepCount = 7;             // book places the row's case is built for
};

struct StageData {
    int idx = 0;
    int stageLevel = 0;
    std::vector<BookShelfStep> bookShelfStep;
    int clearTime = 0;
    int star1Time = 0;
    int star2Time = 0;
    int star3Time = 0;
    int background = 0;
};
