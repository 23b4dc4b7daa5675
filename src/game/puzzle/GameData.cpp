/*
 * Fills the stage and group tables from the loader when the component wakes, both or neither: a
 * failed load leaves both empty, logs the error and asks the application to quit.
 */
#include "game/puzzle/GameData.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/puzzle/GameDataLoader.h"

void GameData::Awake() {
    GameDataLoader::Result result = GameDataLoader::Load(stagesFile, groupsFile);
    if (!result.ok) {
        loadError = result.error;
        stageData.clear();
        bookData.clear();
        engine::Log::Error(loadError);
        world().app().Quit();
        return;
    }
    loadError.clear();
    stageData = std::move(result.stageData);
    bookData = std::move(result.bookData);
}

BookData* GameData::FindGroup(int groupId) {
    for (BookData& g : bookData)
        if (g.groupId == groupId) return &g;
    return nullptr;
}

const BookData* GameData::FindGroup(int groupId) const {
    // The cast only lets both overloads share one scan.
    return const_cast<GameData*>(this)->FindGroup(groupId);
}
