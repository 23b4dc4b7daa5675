// The hint's drags replayed through the pointer as a phone's page delivers it (whole CSS
// pixels at 3x, a dozen moves and no lingering at the end) land the run on the slot the
// hint means: every hop of every run, on short and long rows, on a short and a tall phone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/puzzle/PuzzleSolver.h"
#include "game/puzzle/ShelfSearch.h"
#include "tests/unit/game_puzzle/puzzle_fixture.h"

using namespace puzzle_test;

namespace {

constexpr int kRunGroup = 9100, kRestGroup = 9200;

// Three rows alike: a run of `runLength` books of one group, and the rest of the row from
// a second group, each book a run of its own, so that the run may be dropped at any slot.
BoardOptions RowsOf(int rowLength, int runLength, int screenHeight) {
    BoardOptions o;
    o.screen.screenWidth = 1080;
    o.screen.screenHeight = screenHeight;
    o.edit = [=](GameData& data) {
        auto add = [&](int groupId, int count) {
            BookData g = data.bookData.front();
            g.idx = static_cast<int>(data.bookData.size());
            g.groupId = groupId;
            g.groupCount = count;
            data.bookData.push_back(g);
        };
        add(kRunGroup, runLength);
        add(kRestGroup, rowLength - runLength);
        data.stageData[0] =
            MakeStage(data, {{kRunGroup, kRestGroup}, {kRunGroup, kRestGroup}, {kRunGroup, kRestGroup}});
    };
    return o;
}

// The row with the run at `slot`: the second group's books stand in falling order around it.
std::vector<int> RowWithRunAt(const GameData& data, int rowLength, int runLength, int slot) {
    const int run = data.FindGroup(kRunGroup)->idx * 100, rest = data.FindGroup(kRestGroup)->idx * 100;
    std::vector<int> row;
    for (int i = rowLength - runLength - 1; i >= 0; --i) row.push_back(rest + i);
    std::vector<int> books;
    for (int i = 0; i < runLength; ++i) books.push_back(run + i);
    row.insert(row.begin() + slot, books.begin(), books.end());
    return row;
}

// A touch as the page reports it: the CSS pixel it falls in, at 3 device pixels to one.
engine::Vec2 AsTouch(engine::Vec2 p) {
    return {std::floor(p.x / 3) * 3, std::floor(p.y / 3) * 3};
}

void Replay(Board& board, const PuzzleSolver::DragPlan& plan) {
    engine::Input& input = board.world.input();
    input.PushDown(AsTouch(plan.press));
    board.world.Tick(kDt);
    for (engine::Vec2 p : PuzzleSolver::DragPath(plan, 12)) {
        input.PushMove(AsTouch(p));
        board.world.Tick(kDt);
    }
    input.PushUp(AsTouch(plan.release));
    board.world.Tick(kDt);
}

TEST(HintDrag, EveryHopOfEveryRunLandsOnItsSlot) {
    struct Shape {
        int rowLength, runLength;
    };
    const Shape shapes[] = {{4, 1},  {4, 3},  {8, 1},   {8, 3},  {8, 6},
                            {12, 1}, {12, 4}, {12, 10}, {16, 2}, {16, 7}};
    int drags = 0;
    for (int screenHeight : {1920, 2400})
        for (const Shape& shape : shapes) {
            const int n = shape.rowLength, k = shape.runLength;
            Board board(RowsOf(n, k, screenHeight));
            board.Play();
            for (int line : {0, 2})  // the rows farthest from the camera's axis
                for (int from : {0, (n - k) / 2, n - k})
                    for (int to = 0; to <= n - k; ++to) {
                        if (to == from) continue;
                        const std::vector<int> row = RowWithRunAt(*board.data, n, k, from);
                        board.SetRow(line, row);
                        const shelf_search::RowMove move{from, k, to};
                        const auto plan = PuzzleSolver::PlanDrag(*board.manager, line, move);
                        ASSERT_TRUE(plan);
                        Replay(board, *plan);
                        ++drags;
                        ASSERT_EQ(board.Ids(line), shelf_search::Apply(row, move))
                            << "screen 1080 x " << screenHeight << ", row " << line << " of " << n
                            << ": run of " << k << " from slot " << from << " to " << to;
                    }
        }
    EXPECT_GT(drags, 500);
}

}  // namespace
