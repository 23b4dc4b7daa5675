// The puzzle's per-frame cost on the largest authored board (three rows of twelve):
// one held-drag frame (pointer ray, drag, reorder, redraw), one whole-board judging, and
// the solver's next move as the hint and the tutorial ask for it, and the row search
// behind it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "content/prefabs/puzzle/PuzzlePrefabs.h"
#include "engine/core/camera.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/flow/StatusManager.h"
#include "game/puzzle/CreateMap.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/InGameManager.h"
#include "game/puzzle/PuzzleSolver.h"
#include "game/puzzle/ShelfSearch.h"
#include "platform/headless/headless_platform.h"

namespace {

constexpr double kDt = 1.0 / 60;

struct BigBoard {
    platform::headless::TempFolder data{"tidyshelf-bench"};  // outlives the world
    std::unique_ptr<engine::World> world;
    InGameManager* manager = nullptr;

    BigBoard() {
        platform::headless::Options options;
        options.dataFolder = data.path();
        world = platform::headless::MakeWorld(options);
        world->log().SetEcho(false);
        world->Instantiate(puzzle_prefabs::kInGameManager);
        manager = InGameManager::instance();
        const GameData& data = *manager->gameData.get();
        common::StatusManager::instance()->curStageNum = LargestStage(data);
        world->Tick(kDt);
        common::StatusManager::instance()->gameState = common::GameState::PLAY;
    }

    static int LargestStage(const GameData& data) {
        int best = 0, bestBooks = -1;
        for (size_t i = 0; i < data.stageData.size(); ++i) {
            int books = 0;
            for (const BookShelfStep& row : data.stageData[i].bookShelfStep) books += row.stepCount;
            if (data.stageData[i].bookShelfStep.size() == 3 && books > bestBooks) {
                best = static_cast<int>(i);
                bestBooks = books;
            }
        }
        return best;
    }

    // Screen point over the book in a slot, at rest (z = slot) or lifted.
    engine::Vec2 Over(int line, int slot, float dxBooks, bool lifted) const {
        const engine::Vec3 at = manager->SlotPosition(line, slot);
        const book* b = manager->BookAt(line, slot);
        const auto* box = b->object().GetComponent<engine::BoxCollider>();
        const float w = manager->BookWidth();
        const float front = box->center.z - box->size.z / 2;
        const float z = (lifted ? InGameManager::bookTakeOffZ : at.z) + front;
        engine::Vec3 s = manager->mainCamera->WorldToScreenPoint(
            {at.x + w / 2 + dxBooks * w, at.y + box->center.y * b->object().lossyScale().y, z});
        return {s.x, s.y};
    }
};

void BM_HeldDragFrame(benchmark::State& state) {
    BigBoard board;
    engine::World& world = *board.world;
    const int line = 2, slot = 6;
    world.input().PushDown(board.Over(line, slot, 0, false));
    world.Tick(kDt);  // the press
    world.Tick(kDt);  // first held frame
    // The pointer sweeps to and fro over a book and a half either side: jumps happen.
    std::vector<engine::Vec2> sweep;
    for (int i = 0; i < 16; ++i) {
        const float t = static_cast<float>(i < 8 ? i : 16 - i) / 8.0f;
        sweep.push_back(board.Over(line, slot, -1.5f + 3.0f * t, true));
    }
    size_t step = 0;
    for (auto _ : state) {
        world.input().PushMove(sweep[step++ % sweep.size()]);
        world.input().BeginFrame(world);
        const auto start = std::chrono::steady_clock::now();
        board.manager->MouseInput();  // ray test, SelectBookMove, GameLogic, MoveBookDraw
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        world.tweens().Advance();  // drop the moves this frame replaced
    }
}
BENCHMARK(BM_HeldDragFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_CheckGroupOrder(benchmark::State& state) {
    BigBoard board;
    board.manager->CheckGroupOrder();
    for (auto _ : state) benchmark::DoNotOptimize(board.manager->CheckGroupOrder());
}
BENCHMARK(BM_CheckGroupOrder)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// The first hint of a shuffled deal: the shortest solution of each of the board's three
// rows from scratch (what a hint costs when the player has left the last hint's line).
void BM_ShortestSolutionOfEveryRow(benchmark::State& state) {
    BigBoard board;
    std::vector<std::vector<int>> rows;
    for (int line = 0; line < board.manager->Board().Lines(); ++line)
        rows.push_back(PuzzleSolver::RowIds(*board.manager, line));
    for (auto _ : state)
        for (const auto& row : rows) benchmark::DoNotOptimize(shelf_search::ShortestSolution(row));
}
BENCHMARK(BM_ShortestSolutionOfEveryRow)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

// Twelve-book rows of three and four groups, shuffled with a fixed seed.
std::vector<std::vector<int>> DealtRows() {
    std::mt19937 rng(20270103);
    std::vector<std::vector<int>> rows;
    for (const std::vector<int>& sizes :
         std::vector<std::vector<int>>{{4, 4, 4}, {3, 4, 5}, {3, 3, 3, 3}, {6, 3, 3}})
        for (int deal = 0; deal < 8; ++deal) {
            std::vector<int> row;
            for (size_t g = 0; g < sizes.size(); ++g)
                for (int i = 0; i < sizes[g]; ++i) row.push_back(static_cast<int>(g + 1) * 100 + i);
            std::shuffle(row.begin(), row.end(), rng);
            rows.push_back(row);
        }
    return rows;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The spread of a single row's search in one go, the slowest of them what a hint on the
// hardest row would cost a frame if it were not sliced.
void BM_ShortestSolutionOfDealtRows(benchmark::State& state) {
    const std::vector<std::vector<int>> rows = DealtRows();
    double slowest = 0;
    for (auto _ : state)
        for (const auto& row : rows) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(shelf_search::ShortestSolution(row));
            slowest = std::max(slowest, MillisecondsSince(start));
        }
    state.counters["rows"] = static_cast<double>(rows.size());
    state.counters["slowest_row_ms"] = slowest;
}
BENCHMARK(BM_ShortestSolutionOfDealtRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same rows searched as the hint does, a frame's share of nodes at a time with the
// table the world keeps: the slowest slice is what a hint adds to a frame, the most slices
// how many frames the hardest row's hand waits.
void BM_HintSlicesOfDealtRows(benchmark::State& state) {
    const std::vector<std::vector<int>> rows = DealtRows();
    shelf_search::NeedsMemo memo;
    double slowest = 0;
    long most = 0;
    for (auto _ : state)
        for (const auto& row : rows) {
            shelf_search::RowSearch search(row, memo);
            long slices = 0;
            for (bool done = false; !done; ++slices) {
                const auto start = std::chrono::steady_clock::now();
                done = search.Step(PuzzleSolver::kNodesPerFrame);
                slowest = std::max(slowest, MillisecondsSince(start));
            }
            most = std::max(most, slices);
        }
    state.counters["slowest_slice_ms"] = slowest;
    state.counters["most_slices"] = static_cast<double>(most);
}
BENCHMARK(BM_HintSlicesOfDealtRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// The shuffled deal: the first row out of order answered from its kept solution.
void BM_PlanNextDrag(benchmark::State& state) {
    BigBoard board;
    for (auto _ : state) benchmark::DoNotOptimize(PuzzleSolver::PlanNextDrag(*board.manager));
}
BENCHMARK(BM_PlanNextDrag)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
