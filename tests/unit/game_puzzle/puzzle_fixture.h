// A headless game scene with the puzzle's board, for the puzzle tests: the real
// template and content, optionally edited before the first frame builds the board.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/prefabs/puzzle/PuzzlePrefabs.h"
#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/core/haptics.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/flow/StatusManager.h"
#include "game/puzzle/CreateMap.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/InGameManager.h"
#include "tests/support/headless.h"

namespace puzzle_test {

constexpr double kDt = 1.0 / 60;

// Counts sounds by clip name: every voice seen at the end of a frame, once.
class SoundLog {
  public:
    explicit SoundLog(engine::World& w) : world_(w) {
        id_ = w.AddFrameObserver([this] { Sample(); });
    }
    ~SoundLog() { world_.RemoveFrameObserver(id_); }
    void Sample() {
        for (const engine::Voice& v : world_.audio().voices()) {
            if (!seen_.insert(v.id).second || !v.clip) continue;
            const std::string& path = v.clip->name;
            ++counts_[path.substr(path.find_last_of('/') + 1)];
        }
    }
    int Count(const std::string& name) {
        Sample();
        auto it = counts_.find(name);
        return it == counts_.end() ? 0 : it->second;
    }

  private:
    engine::World& world_;
    int id_ = 0;
    std::set<std::uint64_t> seen_;
    std::map<std::string, int> counts_;
};

struct BoardOptions {
    int stage = 0;
    std::function<void(GameData&)> edit;  // runs after the content loaded, before the build
    bool keepBuildOrder = false;          // rows not shuffled: every group starts complete
    platform::headless::Options screen = engine::test::HeadlessWorld::Quick();
};

class Board {
  public:
    engine::test::HeadlessWorld world;
    SoundLog sounds{world};
    InGameManager* manager = nullptr;
    CreateMap* map = nullptr;
    GameData* data = nullptr;

    explicit Board(int stage) : Board(BoardOptions{stage, {}, false}) {}
    explicit Board(const BoardOptions& o) : world(o.screen) {
        world.Instantiate(puzzle_prefabs::kInGameManager);
        manager = InGameManager::instance();
        map = manager->createMap.get();
        data = manager->gameData.get();
        if (o.edit) o.edit(*data);
        if (o.keepBuildOrder) map->rowShuffle = [](std::vector<engine::Ref<book>>&) {};
        status()->curStageNum = o.stage;
        world.Tick(kDt);  // the board builder starts and builds
    }

    common::StatusManager* status() { return common::StatusManager::instance(); }
    void Play() { status()->gameState = common::GameState::PLAY; }
    engine::Camera& camera() { return *manager->mainCamera.get(); }
    float w() const { return map->bookWidth; }

    std::vector<int> Ids(int line) const { return manager->Board().rows[static_cast<size_t>(line)]; }
    // Puts a row into a given order, books standing in their slots.
    void SetRow(int line, const std::vector<int>& ids) {
        BoardState next = manager->Board();
        next.rows[static_cast<size_t>(line)] = ids;
        ASSERT_TRUE(manager->SetBoard(next));
    }
    // Sets the judging's latch as a stage before this one might have left it.
    void SetLatch(bool won, std::array<int, 3> counted) {
        BoardState next = manager->Board();
        next.won = won;
        next.groupsCounted = counted;
        ASSERT_TRUE(manager->SetBoard(next));
    }
    // Screen point over the centre of the book in a slot (at rest, or lifted to z).
    engine::Vec2 ScreenOf(int line, int slot, float dx = 0, std::optional<float> liftedZ = {}) {
        const engine::Vec3 at = manager->SlotPosition(line, slot);
        const book* b = manager->BookAt(line, slot);
        const auto* box = b->object().GetComponent<engine::BoxCollider>();
        const engine::Vec3 scale = b->object().lossyScale();
        const float front = (box->center.z - box->size.z / 2) * scale.z;
        const float z = liftedZ ? *liftedZ + front : at.z + front;
        engine::Vec3 s =
            camera().WorldToScreenPoint({at.x + w() / 2 + dx, at.y + box->center.y * scale.y, z});
        return {s.x, s.y};
    }
    // Whether every book stands where its slot is (after glides settled).
    ::testing::AssertionResult BooksInSlots() {
        const BoardState& rows = manager->Board();
        for (int line = 0; line < rows.Lines(); ++line)
            for (int slot = 0; slot < rows.Length(line); ++slot) {
                const int id = rows.At(line, slot);
                const engine::Vec3 at = manager->SlotPosition(line, slot);
                const book* b = manager->BookInRow(line, id);
                if (!b) return ::testing::AssertionFailure() << "no book " << id;
                if (!(b->originPos == at))
                    return ::testing::AssertionFailure() << "book " << id << " belongs elsewhere";
                const engine::Vec3 p = b->object().position();
                if (std::abs(p.x - at.x) > 1e-4f || std::abs(p.y - at.y) > 1e-4f ||
                    std::abs(p.z - at.z) > 1e-4f)
                    return ::testing::AssertionFailure()
                           << "book " << id << " at x " << p.x << " z " << p.z << ", slot at x " << at.x;
            }
        return ::testing::AssertionSuccess();
    }
};

// A stage of one row per entry, each row holding the listed groups (by groupId).
inline StageData MakeStage(const GameData& data, const std::vector<std::vector<int>>& rows) {
    StageData s;
    s.clearTime = 100;
    s.star1Time = 10;
    s.star2Time = 20;
    s.star3Time = 30;
    for (const auto& ids : rows) {
        BookShelfStep row;
        row.stepGroupId = ids;
        row.stepCount = 0;
        for (int id : ids)
            if (const BookData* g = data.FindGroup(id)) row.stepCount += g->groupCount;
        s.bookShelfStep.push_back(row);
    }
    return s;
}

}  // namespace puzzle_test
