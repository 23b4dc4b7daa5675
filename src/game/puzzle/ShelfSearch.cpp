#include "game/puzzle/ShelfSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/puzzle/ShelfSearch_bounds.h"

namespace shelf_search {

namespace {

bool Follows(int left, int right) {
    return right == left + 1 && right / 100 == left / 100;
}

// Adjacent pairs that still have to become "n, n + 1": a solved row of g groups has n - g.
int Missing(std::span<const int> row, int groups) {
    int good = 0;
    for (size_t i = 1; i < row.size(); ++i) good += Follows(row[i - 1], row[i]) ? 1 : 0;
    return static_cast<int>(row.size()) - groups - good;
}

int GroupCount(std::span<const int> row) {
    std::vector<int> groups;
    for (int id : row) groups.push_back(id / 100);
    std::sort(groups.begin(), groups.end());
    return static_cast<int>(std::unique(groups.begin(), groups.end()) - groups.begin());
}

using bounds::kMaxBooks;
using bounds::Ranks;

Ranks Moved(const Ranks& row, int n, const RowMove& m) {
    Ranks out{};
    const auto at = [&](int i) { return row[static_cast<size_t>(i)]; };
    int w = 0;
    const int restSize = n - m.length;
    for (int i = 0; i <= restSize; ++i) {
        if (i == m.to)
            for (int j = 0; j < m.length; ++j) out[static_cast<size_t>(w++)] = at(m.from + j);
        if (i < restSize) out[static_cast<size_t>(w++)] = at(i < m.from ? i : i + m.length);
    }
    return out;
}

// The group-order bound of the rows a run's drags lead to: only the run's own group
// changes, by where the run lands among that group's other books.
class RunInGroup {
  public:
    RunInGroup(const bounds::RowBounds& bounds, const bounds::GroupProjection& projection, const Ranks& row,
               int start, int length)
        : bounds_(bounds),
          start_(start),
          length_(length),
          group_(bounds.GroupOf(row[static_cast<size_t>(start)])) {
        places_ = projection.places.data() + bounds.FirstRank(group_);
        othersNeed = projection.total - projection.needs[static_cast<size_t>(group_)];
        int count = 0;
        for (int i = 0; i < bounds.books(); ++i) {
            before_[static_cast<size_t>(i)] = static_cast<uint8_t>(count);
            count += bounds.GroupOf(row[static_cast<size_t>(i)]) == group_ ? 1 : 0;
        }
        before_[static_cast<size_t>(bounds.books())] = static_cast<uint8_t>(count);
        from_ = before_[static_cast<size_t>(start)];
        needsAt_.fill(kUnknown);
        needsAt_[static_cast<size_t>(from_)] = projection.needs[static_cast<size_t>(group_)];
    }

    // The bound once the run is dropped at `slot` of the row without it.
    int NeedsAfter(int slot) {
        const int at = slot < start_
                           ? before_[static_cast<size_t>(slot)]
                           : before_[static_cast<size_t>(slot) + static_cast<size_t>(length_)] - length_;
        uint8_t& needs = needsAt_[static_cast<size_t>(at)];
        if (needs == kUnknown) needs = static_cast<uint8_t>(NeedsWithRunAt(at));
        return othersNeed + needs;
    }

    int othersNeed = 0;  // the bound's share of every other group

  private:
    static constexpr uint8_t kUnknown = 255;

    // The group's order with the run's books at place `at` among the others.
    int NeedsWithRunAt(int at) const {
        std::array<uint8_t, kMaxBooks> moved{};
        const int others = bounds_.GroupSize(group_) - length_;
        int w = 0;
        for (int k = 0; k <= others; ++k) {
            if (k == at)
                for (int j = 0; j < length_; ++j) moved[static_cast<size_t>(w++)] = places_[from_ + j];
            if (k < others) moved[static_cast<size_t>(w++)] = places_[k < from_ ? k : k + length_];
        }
        return bounds_.OrderNeeds(group_, moved.data());
    }

    const bounds::RowBounds& bounds_;
    int start_;
    int length_;
    int group_;
    const uint8_t* places_ = nullptr;
    int from_ = 0;                                 // the run's first place among its group's books
    std::array<uint8_t, kMaxBooks + 1> before_{};  // the group's books before each slot
    std::array<uint8_t, kMaxBooks + 1> needsAt_{};
};

}  // namespace

// An order of a table being built costs about what four to six nodes of the search do
// (natively, and in the browser where the table's first allocations come on top).
constexpr long kNodesPerTableOrder = 6;

// Iterative deepening on an explicit stack, so that a slice can end between any two nodes
// and the next one carry on from there.
class RowSearch::Impl {
  public:
    Impl(std::span<const int> row, NeedsMemo& needs) : bounds_(row), needs_(needs) {
        needs_.Clear();
        const int missing = bounds_.Missing(bounds_.start());
        // A row whose groups miss a book in the middle has no tidy order to reach.
        if (row.size() > kMaxBooks || missing <= 0 || !bounds_.Tidiable()) {
            done_ = true;
            return;
        }
        startMissing_ = missing;
        bound_ = bounds_.Bound(bounds_.start(), missing) - 1;
    }

    bool Step(long budget) {
        if (done_) return true;
        // The tables of the row's pairs of groups come first, so that the search is the same
        // however it is sliced; they are built once per process.
        if (!tablesBuilt_) {
            long orders = budget / kNodesPerTableOrder;
            tablesBuilt_ = bounds_.BuildTables(orders);
            if (!tablesBuilt_) return false;
            budget = orders * kNodesPerTableOrder;
        }
        while (!done_) {
            if (depth_ == 0) {
                ++bound_;
                if (budget-- <= 0) {
                    --bound_;  // the iteration has not started
                    return false;
                }
                if (!Enter(bounds_.start(), startMissing_)) continue;
            }
            Frame& frame = frames_[depth_ - 1];
            if (frame.next == frame.candidates.size()) {
                Leave();
                continue;
            }
            if (budget-- <= 0) return false;
            const Candidate c = frame.candidates[frame.next++];
            const int missing = frame.missing - c.gain;
            path_.push_back(c.move);
            if (missing == 0) {
                done_ = true;
                frames_.clear();
                return true;
            }
            if (!Enter(Moved(frame.row, bounds_.books(), c.move), missing)) path_.pop_back();
        }
        return true;
    }

    bool done() const { return done_; }
    const std::vector<RowMove>& solution() const { return path_; }
    long nodes() const { return nodes_; }

  private:
    struct Candidate {
        RowMove move;
        int gain;
    };
    struct Frame {
        Ranks row{};
        int missing = 0;
        uint64_t key = 0;
        bool keyed = false;
        std::vector<Candidate> candidates;  // kept between nodes: no allocation once grown
        size_t next = 0;
    };

    // Up to sixteen books pack into one key; longer rows search without remembering
    // states, which is slower but as exact.
    bool Key(const Ranks& row, uint64_t& key) const {
        if (bounds_.books() > 16) return false;
        key = 0;
        for (int i = 0; i < bounds_.books(); ++i) key = (key << 4) | row[static_cast<size_t>(i)];
        return true;
    }

    // Opens a row at the current depth unless it is known, or the pairs of groups or the
    // cycle bound show, that it cannot be tidied with the drags left (the cheaper bounds
    // were checked on the drag that led here).
    bool Enter(const Ranks& row, int missing) {
        ++nodes_;
        const int budget = bound_ - static_cast<int>(depth_);
        uint64_t key = 0;
        const bool keyed = Key(row, key);
        if (keyed && needs_.Find(key) > budget) return false;
        bounds::GroupProjection projection;
        bounds_.Project(row, projection);
        if (bounds_.GroupBound(row, projection) > budget) return false;
        if (!bounds_.CycleBoundAllows(row, budget)) return false;
        if (frames_.size() <= depth_) frames_.resize(depth_ + 1);
        Frame& frame = frames_[depth_++];
        frame.row = row;
        frame.missing = missing;
        frame.key = key;
        frame.keyed = keyed;
        frame.next = 0;
        Candidates(row, missing, budget - 1, frame.candidates);
        return true;
    }

    // Every way on from the top row failed: remember it needs more than was left.
    void Leave() {
        const Frame& frame = frames_[--depth_];
        if (frame.keyed) needs_.Store(frame.key, bound_ - static_cast<int>(depth_) + 1);
        if (depth_ > 0) path_.pop_back();
    }

    // Every drag after which the mended-pairs and group-order bounds still allow `left`
    // drags, most mended first. A drag mends at most three pairs and changes one group's
    // order only, so both bounds of the row it leads to are known before it is made.
    void Candidates(const Ranks& row, int missing, int left, std::vector<Candidate>& out) const {
        out.clear();
        const int n = bounds_.books();
        const int need = std::max(0, missing - 3 * left);
        const auto at = [&](int i) { return row[static_cast<size_t>(i)]; };
        const auto next = [&](uint8_t a, uint8_t b) { return bounds_.Next(a, b); };
        std::array<int, kMaxBooks + 1> starts{};
        int runs = 0;
        for (int i = 0; i < n; ++i)
            if (i == 0 || !next(at(i - 1), at(i))) starts[static_cast<size_t>(runs++)] = i;
        starts[static_cast<size_t>(runs)] = n;
        bounds::GroupProjection projection;
        bounds_.Project(row, projection);
        for (int r = 0; r < runs; ++r) {
            const int s = starts[static_cast<size_t>(r)], e = starts[(static_cast<size_t>(r) + 1)],
                      len = e - s;
            const int closed = s > 0 && e < n && next(at(s - 1), at(e)) ? 1 : 0;
            const auto rest = [&](int i) { return at(i < s ? i : i + len); };
            const int restSize = n - len;
            RunInGroup group(bounds_, projection, row, s, len);
            if (group.othersNeed > left) continue;
            for (int b = 0; b <= runs; ++b) {
                const int t = starts[static_cast<size_t>(b)];
                if (t == s || t == e) continue;
                const int p = t < s ? t : t - len;
                const int gain = closed + (p > 0 && next(rest(p - 1), at(s)) ? 1 : 0) +
                                 (p < restSize && next(at(e - 1), rest(p)) ? 1 : 0);
                if (gain < need || group.NeedsAfter(p) > left) continue;
                out.push_back({{s, len, p}, gain});
            }
        }
        // Most mended first, in the order found within a gain (a counting sort: no buffer).
        std::array<size_t, 5> from{};
        for (const Candidate& c : out) ++from[static_cast<size_t>(4 - c.gain)];
        for (size_t k = 1; k < from.size(); ++k) from[k] += from[k - 1];
        sorted_.resize(out.size());
        for (size_t i = out.size(); i-- > 0;) sorted_[--from[static_cast<size_t>(4 - out[i].gain)]] = out[i];
        out.swap(sorted_);
    }

    bounds::RowBounds bounds_;
    NeedsMemo& needs_;  // fewest drags a row is known to need
    int startMissing_ = 0;
    int bound_ = 0;     // drags allowed in the current iteration
    size_t depth_ = 0;  // open frames
    std::vector<Frame> frames_;
    std::vector<RowMove> path_;
    mutable std::vector<Candidate> sorted_;
    long nodes_ = 0;
    bool done_ = false;
    bool tablesBuilt_ = false;
};

bool Solved(std::span<const int> row) {
    return Missing(row, GroupCount(row)) <= 0;
}

std::vector<int> RunStarts(std::span<const int> row) {
    std::vector<int> starts;
    const int n = static_cast<int>(row.size());
    for (int i = 0; i < n; ++i)
        if (i == 0 || !Follows(row[static_cast<size_t>(i - 1)], row[static_cast<size_t>(i)]))
            starts.push_back(i);
    starts.push_back(n);
    return starts;
}

std::vector<RowMove> Moves(std::span<const int> row) {
    std::vector<RowMove> moves;
    const std::vector<int> starts = RunStarts(row);
    for (size_t r = 0; r + 1 < starts.size(); ++r) {
        const int from = starts[r];
        const int length = starts[r + 1] - from;
        std::vector<int> rest(row.begin(), row.begin() + from);
        rest.insert(rest.end(), row.begin() + from + length, row.end());
        for (int to : RunStarts(rest))
            if (to != from) moves.push_back({from, length, to});
    }
    return moves;
}

std::vector<int> Apply(std::span<const int> row, const RowMove& move) {
    std::vector<int> rest(row.begin(), row.begin() + move.from);
    rest.insert(rest.end(), row.begin() + move.from + move.length, row.end());
    rest.insert(rest.begin() + move.to, row.begin() + move.from, row.begin() + move.from + move.length);
    return rest;
}

void NeedsMemo::Clear() {
    filled_ = 0;
    if (++mark_ != 0) return;
    // The marks wrapped: every slot's mark could match again, so forget them for real.
    std::fill(marks_.begin(), marks_.end(), uint16_t{0});
    mark_ = 1;
}

int NeedsMemo::Find(uint64_t key) const {
    if (keys_.empty()) return 0;
    const size_t mask = keys_.size() - 1;
    for (size_t probe = 0, i = Slot(key); probe < kProbes; ++probe, i = (i + 1) & mask) {
        if (marks_[i] != mark_) return 0;
        if (keys_[i] == key) return needs_[i];
    }
    return 0;
}

void NeedsMemo::Store(uint64_t key, int needs) {
    if (filled_ * 2 >= keys_.size() && keys_.size() < kMaxSlots) Grow();
    const size_t mask = keys_.size() - 1;
    size_t i = Slot(key);
    for (size_t probe = 0; probe + 1 < kProbes; ++probe, i = (i + 1) & mask)
        if (marks_[i] != mark_ || keys_[i] == key) break;
    if (marks_[i] != mark_) ++filled_;
    keys_[i] = key;
    needs_[i] = static_cast<uint8_t>(std::min(needs, 255));
    marks_[i] = mark_;
}

void NeedsMemo::Grow() {
    std::vector<uint64_t> keys = std::move(keys_);
    std::vector<uint8_t> needs = std::move(needs_);
    std::vector<uint16_t> marks = std::move(marks_);
    const size_t slots = keys.empty() ? kFirstSlots : keys.size() * 2;
    keys_.assign(slots, 0);
    needs_.assign(slots, 0);
    marks_.assign(slots, 0);
    const uint16_t mark = mark_;
    mark_ = 1;
    filled_ = 0;
    for (size_t i = 0; i < keys.size(); ++i)
        if (marks[i] == mark) Store(keys[i], needs[i]);
}

void NeedsMemo::ReserveAll() {
    while (keys_.size() < kMaxSlots) Grow();
}

size_t NeedsMemo::Slot(uint64_t key) const {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<size_t>(key) & (keys_.size() - 1);
}

RowSearch::RowSearch(std::span<const int> row, NeedsMemo& memo) : impl_(std::make_unique<Impl>(row, memo)) {}
RowSearch::~RowSearch() = default;
RowSearch::RowSearch(RowSearch&&) noexcept = default;
RowSearch& RowSearch::operator=(RowSearch&&) noexcept = default;

bool RowSearch::Step(long nodes) {
    return impl_->Step(nodes);
}

bool RowSearch::done() const {
    return impl_->done();
}

const std::vector<RowMove>& RowSearch::solution() const {
    return impl_->solution();
}

long RowSearch::nodes() const {
    return impl_->nodes();
}

std::vector<RowMove> ShortestSolution(std::span<const int> row, NeedsMemo& memo) {
    RowSearch search(row, memo);
    search.Step(std::numeric_limits<long>::max());
    return search.solution();
}

std::vector<RowMove> ShortestSolution(std::span<const int> row) {
    NeedsMemo memo;
    return ShortestSolution(row, memo);
}

}  // namespace shelf_search
