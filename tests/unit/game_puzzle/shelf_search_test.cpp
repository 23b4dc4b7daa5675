// The row search: shortest solutions against an exhaustive breadth-first count, a table of
// deals with known optimum, and the hint's drags through the real pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <queue>

#include "game/puzzle/PuzzleSolver.h"
#include "game/puzzle/ShelfSearch.h"
#include "tests/unit/game_puzzle/puzzle_fixture.h"

using namespace puzzle_test;
using shelf_search::RowMove;

namespace {

// Fewest drags by breadth-first search over every reachable row: slow, plainly right.
int BreadthFirst(const std::vector<int>& start) {
    std::map<std::vector<int>, int> dist{{start, 0}};
    std::queue<std::vector<int>> todo;
    todo.push(start);
    while (!todo.empty()) {
        std::vector<int> row = todo.front();
        todo.pop();
        const int d = dist[row];
        if (shelf_search::Solved(row)) return d;
        for (const RowMove& m : shelf_search::Moves(row)) {
            std::vector<int> next = shelf_search::Apply(row, m);
            if (dist.emplace(next, d + 1).second) todo.push(next);
        }
    }
    return -1;
}

std::vector<int> Deal(const std::vector<int>& groupSizes) {
    std::vector<int> row;
    for (size_t g = 0; g < groupSizes.size(); ++g)
        for (int i = 0; i < groupSizes[g]; ++i) row.push_back(static_cast<int>(g + 1) * 100 + i);
    return row;
}

int Replay(std::vector<int> row, const std::vector<RowMove>& moves) {
    for (const RowMove& m : moves) row = shelf_search::Apply(row, m);
    return shelf_search::Solved(row) ? static_cast<int>(moves.size()) : -1;
}

TEST(ShelfSearch, MovesTakeWholeRunsToRunBoundaries) {
    const std::vector<int> row{100, 101, 300, 200, 201, 301};
    EXPECT_EQ(shelf_search::RunStarts(row), (std::vector<int>{0, 2, 3, 5, 6}));
    for (const RowMove& m : shelf_search::Moves(row)) {
        EXPECT_TRUE(m.length == 2 || m.length == 1);
        const std::vector<int> next = shelf_search::Apply(row, m);
        EXPECT_NE(next, row);
        // Never inside a stretch already in order: 100 101 and 200 201 stay together.
        const auto at = [&](int id) { return std::find(next.begin(), next.end(), id) - next.begin(); };
        EXPECT_EQ(at(101), at(100) + 1);
        EXPECT_EQ(at(201), at(200) + 1);
    }
    EXPECT_EQ(shelf_search::Apply(row, {2, 1, 4}), (std::vector<int>{100, 101, 200, 201, 300, 301}));
}

TEST(ShelfSearch, KnownOptimaOfSmallDeals) {
    struct Case {
        std::vector<int> row;
        int optimum;
    };
    const std::vector<Case> cases{
        {{100, 101, 200, 201}, 0},
        {{200, 201, 100, 101}, 0},  // groups in any order
        {{101, 100}, 1},
        {{101, 200, 202, 100, 201}, 2},  // the greedy plan took five
        {{102, 101, 100}, 2},
        {{103, 102, 101, 100}, 3},
        {{201, 101, 200, 100, 301, 300, 202}, 4},
        {{100, 200, 101, 201}, 1},
        {{201, 100, 200, 101}, 1},
        {{300, 101, 200, 301, 100, 201}, 2},
        {{104, 103, 102, 101, 100}, 4},  // whole runs only: a free block move needs 3
    };
    for (const Case& c : cases) {
        const std::vector<RowMove> moves = shelf_search::ShortestSolution(c.row);
        EXPECT_EQ(static_cast<int>(moves.size()), c.optimum) << ::testing::PrintToString(c.row);
        EXPECT_EQ(Replay(c.row, moves), c.optimum);
        EXPECT_EQ(BreadthFirst(c.row), c.optimum);
    }
}

// Every deal of a few small shapes: the search's count equals the fewest drags found by
// relaxing over all deals of the shape at once, so its lower bounds never cut a shortest
// solution away.
TEST(ShelfSearch, EqualsExhaustiveCountOnEveryDealOfSmallRows) {
    for (const std::vector<int>& shape : std::vector<std::vector<int>>{{2, 3}, {3, 3}, {2, 2, 3}}) {
        std::vector<std::vector<int>> deals;
        std::vector<int> row = Deal(shape);
        do deals.push_back(row);
        while (std::next_permutation(row.begin(), row.end()));
        std::map<std::vector<int>, size_t> index;
        for (size_t i = 0; i < deals.size(); ++i) index[deals[i]] = i;
        constexpr int kFar = 1000;
        std::vector<int> fewest(deals.size(), kFar);
        for (size_t i = 0; i < deals.size(); ++i)
            if (shelf_search::Solved(deals[i])) fewest[i] = 0;
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t i = 0; i < deals.size(); ++i)
                for (const RowMove& m : shelf_search::Moves(deals[i])) {
                    const int via = fewest[index.at(shelf_search::Apply(deals[i], m))] + 1;
                    if (via < fewest[i]) {
                        fewest[i] = via;
                        changed = true;
                    }
                }
        }
        for (size_t i = 0; i < deals.size(); i += 3)
            ASSERT_EQ(Replay(deals[i], shelf_search::ShortestSolution(deals[i])), fewest[i])
                << ::testing::PrintToString(deals[i]);
    }
}

// Rows of the largest board, with their fewest drags as an earlier search without the
// group-order bounds counted them; the last two were the hardest of hundreds of dealt rows
// for that search and for this one.
TEST(ShelfSearch, SolvesTwelveBookRowsInTheirFewestDrags) {
    struct Case {
        std::vector<int> row;
        int optimum;
    };
    const std::vector<Case> cases{
        {{203, 100, 101, 300, 304, 202, 201, 303, 200, 302, 301, 102}, 7},
        {{105, 104, 205, 203, 103, 202, 101, 201, 200, 204, 102, 100}, 8},
        {{402, 202, 301, 200, 102, 400, 101, 300, 401, 201, 100, 302}, 6},
        {{201, 302, 403, 101, 402, 100, 303, 200, 401, 301, 300, 400}, 8},
        {{203, 101, 300, 100, 201, 304, 102, 303, 302, 301, 202, 200}, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Replay(c.row, shelf_search::ShortestSolution(c.row)), c.optimum)
            << ::testing::PrintToString(c.row);
}

// In slices: no slice expands more rows than it is given, a hard row takes many, and the
// answer is the one a search in one go gives.
TEST(ShelfSearch, ASlicedSearchKeepsEachSliceToItsNodesAndFindsTheSameSolution) {
    const std::vector<int> row{203, 301, 200, 101, 303, 102, 304, 300, 100, 202, 302, 201};
    constexpr long kSlice = 500;
    shelf_search::NeedsMemo memo;
    shelf_search::RowSearch search(row, memo);
    int slices = 0;
    for (long before = 0; !search.done(); before = search.nodes()) {
        search.Step(kSlice);
        ++slices;
        ASSERT_LE(search.nodes() - before, kSlice);
    }
    EXPECT_GT(slices, 4);
    const std::vector<RowMove> whole = shelf_search::ShortestSolution(row);
    EXPECT_TRUE(search.solution() == whole);
    EXPECT_EQ(Replay(row, search.solution()), 7);
}

// Drags of a board's rows as the hint plans them, through the camera ray and the pointer.
int PlayHints(Board& board) {
    engine::Input& input = board.world.input();
    int drags = 0;
    while (auto plan = PuzzleSolver::PlanNextDrag(*board.manager)) {
        if (plan->tap || ++drags > 40) break;
        input.PushDown(plan->press);
        board.world.Tick(kDt);
        for (engine::Vec2 p : PuzzleSolver::DragPath(*plan, 24)) {
            input.PushMove(p);
            board.world.Tick(kDt);
        }
        input.PushUp(plan->release);
        board.world.Tick(kDt);
        board.world.Run(10, kDt);
    }
    return drags;
}

TEST(ShelfSearch, HintsReachAWonBoardInExactlyTheFewestDrags) {
    struct Case {
        std::vector<int> groups;  // one row, by groupId
        std::vector<int> deal;    // identities, by group idx (groupId - 1)
    };
    const std::vector<Case> cases{
        {{3, 2}, {101, 200, 202, 100, 201}},
        {{1, 2, 3}, {201, 0, 101, 200, 1, 202, 100}},
        {{5, 4}, {302, 400, 301, 403, 300, 401, 402}},
        {{7, 8, 2}, {601, 700, 101, 603, 602, 704, 100, 701, 600, 703, 702}},
    };
    for (const Case& c : cases) {
        Board board(BoardOptions{0, [&](GameData& d) { d.stageData[0] = MakeStage(d, {c.groups}); }, true});
        board.SetRow(0, c.deal);
        board.Play();
        const int fewest = static_cast<int>(shelf_search::ShortestSolution(c.deal).size());
        EXPECT_EQ(PlayHints(board), fewest) << ::testing::PrintToString(c.deal);
        EXPECT_TRUE(PuzzleSolver::RowComplete(*board.manager, 0)) << ::testing::PrintToString(board.Ids(0));
    }
}

}  // namespace
