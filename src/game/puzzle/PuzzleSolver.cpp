#include "game/puzzle/PuzzleSolver.h"

#include <algorithm>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/InGameManager.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The last row solved and its solution (a followed hint leaves the rest of it shortest),
// and the search under way when a plan is made in slices.
struct SolutionCache {
    SolutionCache() { memo.ReserveAll(); }
    shelf_search::NeedsMemo memo;  // kept from search to search: a steady heap over long play
    std::vector<int> row;
    std::vector<shelf_search::RowMove> moves;
    std::vector<int> searchedRow;
    std::optional<shelf_search::RowSearch> search;  // uses memo, so declared after it
};

constexpr long kUnbounded = std::numeric_limits<long>::max();

// A shortest solution of the row as it stands, unless `nodes` ran out first.
std::optional<std::vector<shelf_search::RowMove>> SolutionWithin(const InGameManager& board, int line,
                                                                 long nodes) {
    const std::vector<int> row = PuzzleSolver::RowIds(board, line);
    SolutionCache& cache = board.world().Service<SolutionCache>();
    if (cache.row == row) return cache.moves;
    // The cached row one drag further along its own solution: the rest is still shortest.
    if (!cache.moves.empty() && shelf_search::Apply(cache.row, cache.moves.front()) == row) {
        cache.row = row;
        cache.moves.erase(cache.moves.begin());
        return cache.moves;
    }
    // The row changed under a search in slices: its work so far is for another row.
    if (!cache.search || cache.searchedRow != row) {
        cache.search.reset();
        cache.search.emplace(row, cache.memo);
        cache.searchedRow = row;
    }
    if (!cache.search->Step(nodes)) return std::nullopt;
    cache.row = row;
    cache.moves = cache.search->solution();
    cache.search.reset();
    return cache.moves;
}

// World z offset of a book's front face from the book's own z.
float FrontOffset(const book& b) {
    // Without a box collider the offset is 0, so the book's own z is used.
    const auto* box = b.object().GetComponent<engine::BoxCollider>();
    if (!box) return 0;
    return (box->center.z - box->size.z / 2) * b.object().lossyScale().z;
}

// Height of the collider's centre above the book's origin, in world units, or 0 without a
// collider.
float CentreHeight(const book& b) {
    const auto* box = b.object().GetComponent<engine::BoxCollider>();
    return box ? box->center.y * b.object().lossyScale().y : 0;
}

Vec2 Screen(const engine::Camera& cam, Vec3 p) {
    Vec3 s = cam.WorldToScreenPoint(p);
    return {s.x, s.y};
}

}  // namespace

bool PuzzleSolver::RowComplete(const InGameManager& board, int line) {
    const GameData* data = board.gameData.get();
    const StageData* stage = board.CurrentStage();
    if (!data || !stage || line >= static_cast<int>(stage->bookShelfStep.size()) ||
        line >= board.Board().Lines())
        return false;
    size_t complete = 0;
    for (const BoardSpan& run : board.Board().Runs(line)) {
        const int id = board.Board().At(line, run.first);
        const int m = run.size();
        const int group = id / 100;
        if (m >= 2 && id % 100 == 0 && group < static_cast<int>(data->bookData.size()) &&
            data->bookData[static_cast<size_t>(group)].groupCount == m)
            ++complete;
    }
    return complete == stage->bookShelfStep[static_cast<size_t>(line)].stepGroupId.size();
}

std::vector<int> PuzzleSolver::RowIds(const InGameManager& board, int line) {
    if (line < 0 || line >= board.Board().Lines()) return {};
    return board.Board().rows[static_cast<size_t>(line)];
}

std::vector<shelf_search::RowMove> PuzzleSolver::RowSolution(const InGameManager& board, int line) {
    return *SolutionWithin(board, line, kUnbounded);
}

std::optional<PuzzleSolver::DragPlan> PuzzleSolver::PlanDrag(const InGameManager& board, int line,
                                                             const shelf_search::RowMove& move) {
    const engine::Camera* cam = board.mainCamera.get();
    const book* first = board.BookAt(line, move.from);
    if (!cam || !first || move.to == move.from) return std::nullopt;
    const float w = board.BookWidth();
    const Vec3 from = board.SlotPosition(line, move.from);
    const Vec3 to = board.SlotPosition(line, move.to);
    const float y = from.y + CentreHeight(*first);
    const float offset = FrontOffset(*first);
    DragPlan plan;
    plan.line = line;
    plan.fromSlot = move.from;
    plan.runLength = move.length;
    plan.toSlot = move.to;
    plan.press = Screen(*cam, {from.x + w / 2, y, from.z + offset});
    // The drag reads the finger where its ray meets the plane the run moves in, and keeps
    // the run where it was grabbed: the release is planned in that plane, from that grab.
    const std::optional<float> grabbed = board.ScreenToHeldPlane(plan.press);
    if (!grabbed) return std::nullopt;
    const float grab = *grabbed - from.x;
    // The row puts the run at `to` while the run's left edge is within a book of that
    // slot's edge on the far side (moving right: past the last book it passes by the centre
    // of that book; moving left: the same for its first book). Half a book is the middle
    // of that window, as far as can be from a short and from a long drop.
    const float past = move.to > move.from ? w / 2 : -w / 2;
    plan.release = Screen(*cam, {to.x + past + grab, y, board.bookTakeOffZ});
    return plan;
}

std::optional<PuzzleSolver::DragPlan> PuzzleSolver::PlanNextDrag(const InGameManager& board) {
    return PlanNextDragWithin(board, kUnbounded).plan;
}

PuzzleSolver::PlanProgress PuzzleSolver::PlanNextDragWithin(const InGameManager& board, long nodes) {
    const GameData* data = board.gameData.get();
    const engine::Camera* cam = board.mainCamera.get();
    const BoardState& rows = board.Board();
    if (!data || !cam || rows.Lines() == 0) return {true, std::nullopt};
    bool allComplete = true;
    for (int line = 0; line < rows.Lines(); ++line) {
        if (RowComplete(board, line)) continue;
        allComplete = false;
        const auto moves = SolutionWithin(board, line, nodes);
        if (!moves) return {false, std::nullopt};
        if (moves->empty()) continue;  // a row that can never be completed (a lone book)
        if (auto plan = PlanDrag(board, line, moves->front())) return {true, plan};
    }
    if (!allComplete || rows.won) return {true, std::nullopt};
    const book* any = board.BookAt(0, 0);
    if (!any) return {true, std::nullopt};
    const float w = board.BookWidth();
    DragPlan tap;
    const Vec3 p = board.SlotPosition(0, 0);
    tap.press = tap.release = Screen(*cam, {p.x + w / 2, p.y + CentreHeight(*any), p.z + FrontOffset(*any)});
    tap.runLength = 1;
    tap.tap = true;
    return {true, tap};
}

// The press itself is left out: 4 steps give 0.25, 0.5, 0.75 and 1 of the way. A tap, or a step
// count below 1, gives an empty path.
std::vector<engine::Vec2> PuzzleSolver::DragPath(const DragPlan& plan, int steps) {
    std::vector<Vec2> out;
    if (plan.tap) return out;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(plan.press + (plan.release - plan.press) * t);
    }
    return out;
}
