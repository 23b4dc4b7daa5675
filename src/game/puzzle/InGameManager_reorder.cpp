// Row reordering while a run is held: at most one insertion jump per frame, always to a
// run boundary, so a stretch already in order is never split.
#include "engine/core/log.h"
#include "game/puzzle/InGameManager.h"

namespace {

enum JumpKind { kFront, kEnd, kLeft, kRight };

}  // namespace

// Walks the slots outside the held run, pairs the run found there with the next one to its right,
// and jumps at the first boundary whose threshold is passed. The thresholds come from the slots'
// originPos, which Jump leaves alone because it moves identities only.
void InGameManager::GameLogic() {
    const book* held = selectBook.get();
    if (!held || !checkGroupTmp || checkGroupTmp->empty()) return;
    const int line = held->lineIdx;
    const auto& slots = matchBooks[static_cast<size_t>(line)];
    const int n = static_cast<int>(slots.size());
    const float w = BookWidth();
    const int g0 = checkGroupTmp->front(), g1 = checkGroupTmp->back();
    const int k = g1 - g0 + 1;
    const float XL = selectPosXLeft, XR = selectPosXRight;
    auto s = [&](int j) { return slots[static_cast<size_t>(j)].originPos.x; };

    for (int i = 0; i < n; ++i) {
        if (i >= g0 && i <= g1) continue;
        Run before = CheckGroupOrderMatch(slots[static_cast<size_t>(i)].originIdx, line, true, false);
        if (!before || before->empty()) continue;
        const int b0 = before->front(), b1 = before->back();
        const int bc = static_cast<int>(before->size());
        beforeX = s(b0) + w * static_cast<float>(bc) / 2;
        beforeXLeft = s(b0) + w / 2;
        beforeXRight = s(b1) + w / 2;
        beforeIdx = b0;

        // The right neighbour is sought past the held run, since its slots are still in the row.
        // With held slots 2 to 3 and b1 = 1, h goes from 2 to 4. If that runs off the row, the run
        // becomes its own neighbour, which lets the end test below see the last run.
        int h = b1 + 1;
        if (h == g0) h += k;
        if (h == n) h = b0;
        Run after = CheckGroupOrderMatch(slots[static_cast<size_t>(h)].originIdx, line, true, false);
        if (!after || after->empty()) continue;
        const int a0 = after->front(), a1 = after->back();
        const int ac = static_cast<int>(after->size());
        afterX = s(a0) + w * static_cast<float>(ac) / 2;
        afterXLeft = s(a0) + w / 2;
        afterXRight = s(a1) + w / 2;
        afterIdx = a0;

        if (i == 0 && XL < beforeX) {
            engine::Log::Info("처음");
            // The return matters: after a jump the slots have changed and g0 and g1 are stale.
            Jump(kFront, g0, g1, b1, a0);
            return;
        }
        if (XR > afterX && a1 == n - 1) {
            engine::Log::Info("끝");
            Jump(kEnd, g0, g1, b1, a0);
            return;
        }
        // A boundary touching the held run is where it already stands, so a jump there would
        // change nothing.
        if (b1 + 1 == g0 || a0 == g1 + 1) continue;
        if (beforeXRight < XL && XL < afterXLeft && g0 > beforeIdx) {
            engine::Log::Info("좌측 이동");
            Jump(kLeft, g0, g1, b1, a0);
            return;
        }
        if (beforeXRight < XR && XR < afterXLeft && g0 < beforeIdx) {
            engine::Log::Info("우측 이동");
            Jump(kRight, g0, g1, b1, a0);
            return;
        }
    }
    MoveBookDraw(false);
}

// Each jump rotates the stretch between the run's old and new place, so the row still
// holds every identity once.
void InGameManager::Jump(int kind, int g0, int g1, int b1, int a0) {
    // Saves the held identities first, because the shifts overwrite their slots.
    auto& slots = matchBooks[static_cast<size_t>(selectBook->lineIdx)];
    const int n = static_cast<int>(slots.size());
    const int k = g1 - g0 + 1;
    std::vector<int> ids;
    for (int j = g0; j <= g1; ++j) ids.push_back(slots[static_cast<size_t>(j)].originIdx);
    auto id = [&](int j) -> int& { return slots[static_cast<size_t>(j)].originIdx; };
    int first = 0;
    switch (kind) {
        case kFront:
            // Copies from the right end downwards, so each source is read before it is
            // overwritten; the jumps to the right copy upwards for the same reason.
            for (int j = g1; j >= k; --j) id(j) = id(j - k);
            first = 0;
            break;
        case kEnd:
            for (int j = g0; j <= n - k - 1; ++j) id(j) = id(j + k);
            first = n - k;
            break;
        case kLeft:
            // With g0 = 3, g1 = 4, b1 = 0, slots 4 and 3 take the books of 2 and 1, and the run
            // lands at 1.
            for (int j = g1; j >= b1 + k + 1; --j) id(j) = id(j - k);
            first = b1 + 1;
            break;
        default:
            // With g0 = 0, g1 = 1, a0 = 4, slots 0 and 1 take the books of 2 and 3, and the run
            // lands at 2.
            for (int j = g0; j <= a0 - k - 1; ++j) id(j) = id(j + k);
            first = a0 - k;
            break;
    }
    std::vector<int> run;
    for (int t = 0; t < k; ++t) {
        id(first + t) = ids[static_cast<size_t>(t)];
        run.push_back(first + t);
    }
    // GameLogic reads the held run's place from here on its next call, so it must name the new
    // slots.
    checkGroupTmp = std::move(run);
    Vibrate();
    MoveBookDraw(false);
}
