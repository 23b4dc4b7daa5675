// The installation's user id, its password-protected save file and the last stage reward.
//
//   common::DataManager::instance()->Init(gameManager);   // once, at game-scene start
//   std::int64_t id = common::DataManager::instance()->_userId;
//
// The id is made once per installation (stored under "_userId" and flushed at once) and
// names the save file. The file's password is the setting "flow.dataPassword"; it is
// never logged. Created on first use; survives scene changes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ports.h"
#include "engine/core/ref.h"

namespace common {

class GameManager;

// The coin value of the last cleared stage, as the success popup shows it; the balance
// is credited when the player moves on (progress::StageClear).
class StageData {
  public:
    int coin = 0;
};

class DataManager : public engine::Component {
  public:
    static DataManager* instance();

    static constexpr const char* CURRENT_LEVEL = "CURRENT_LEVEL";
    static constexpr const char* TOTAL_COIN = "TOTAL_COIN";
    static constexpr const char* ITEM_DATA = "ITEM_DATA";

    // A save file as this holder keeps it: its name and the entries last loaded or set.
    struct SaveFile {
        std::string name;
        engine::SaveFileStore::Entries entries;
        bool opened = false;
    };

    SaveFile myFile;
    SaveFile myCharacterFile;      // never opened
    SaveFile myWaitCharacterFile;  // never opened
    std::string beforeScene;
    StageData stageData;
    engine::Ref<GameManager> manager;
    std::int64_t _userId = 0;

    // The save file's password, from the settings; empty when none is configured.
    static std::string DATA_PASSWORD();

    void Init(GameManager* owner);
    void SaveGameData();

    // A stored id: its decimal text when positive, otherwise nothing.
    static std::int64_t ParseUserId(const std::string& text);
    // A new positive id from the wall clock: 2^63 minus the UTC time in 100 ns ticks
    // since 0001-01-01 (the absolute value of the clock's 64-bit local encoding).
    static std::int64_t MakeUserId();

  private:
    void LoadUserId();
    void OpenSaveFile();
};

}  // namespace common
