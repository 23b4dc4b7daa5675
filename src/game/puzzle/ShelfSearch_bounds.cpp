#include "game/puzzle/ShelfSearch_bounds.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace shelf_search::bounds {

namespace {

// 5040 permutations at seven books build in a few milliseconds; eight would take ten
// times that for groups no stage deals, so larger groups fall back to their mended pairs.
constexpr int kMaxTableBooks = 7;

int GroupOfId(int id) {
    return id / 100;
}

int Factorial(int n) {
    int f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
}

constexpr std::array<uint8_t, 256> kBitsSet = [] {
    std::array<uint8_t, 256> bits{};
    for (size_t m = 1; m < bits.size(); ++m) bits[m] = static_cast<uint8_t>(bits[m / 2] + (m % 2));
    return bits;
}();

// Lehmer rank of a permutation of 0 .. size - 1 (size at most eight): each place's digit
// is its value less the smaller values already placed.
int PermutationRank(const uint8_t* p, int size) {
    int rank = 0;
    unsigned placed = 0;
    for (int i = 0; i < size; ++i) {
        const unsigned below = (1u << p[i]) - 1;
        rank = rank * (size - i) + p[i] - kBitsSet[placed & below];
        placed |= 1u << p[i];
    }
    return rank;
}

void PermutationOfRank(int rank, int size, uint8_t* p) {
    std::array<int, kMaxTableBooks> digits{};
    for (int i = size - 1; i >= 0; --i) {
        digits[static_cast<size_t>(i)] = rank % (size - i);
        rank /= size - i;
    }
    std::array<bool, kMaxTableBooks> used{};
    for (int i = 0; i < size; ++i)
        for (int v = 0, skip = digits[static_cast<size_t>(i)]; v < size; ++v) {
            if (used[static_cast<size_t>(v)]) continue;
            if (skip-- == 0) {
                p[i] = static_cast<uint8_t>(v);
                used[static_cast<size_t>(v)] = true;
                break;
            }
        }
}

// Breadth-first from the tidy orders of a group of `a` books and one of `b` (none when b is
// 0), ranks 0 .. a - 1 the first group's, the rest the second's. A relaxed drag lifts any
// stretch of one group that is already in order and drops it anywhere; lifting it back
// undoes it, so distances from the tidy orders are distances to them. The largest tables
// take milliseconds, so a build can stop after any number of orders and go on later.
class OrderTableBuild {
  public:
    // Works on for at most `orders` orders (fewer are taken off when it finishes first);
    // true once the table is complete.
    bool Advance(int a, int b, long& orders) {
        if (done_) return true;
        const int size = a + b;
        if (queue_.empty()) Start(a, b);
        const auto follows = [&](uint8_t x, uint8_t y) { return y == x + 1 && (x < a) == (y < a); };
        std::array<uint8_t, kMaxTableBooks> p{};
        for (; head_ < queue_.size(); ++head_) {
            if (orders <= 0) return false;
            --orders;
            PermutationOfRank(queue_[head_], size, p.data());
            const uint8_t next = static_cast<uint8_t>(table_[static_cast<size_t>(queue_[head_])] + 1);
            for (int from = 0; from < size; ++from)
                for (int end = from + 1; end <= size; ++end) {
                    if (end > from + 1 &&
                        !follows(p[static_cast<size_t>(end - 2)], p[static_cast<size_t>(end - 1)]))
                        break;
                    Reach(p, size, from, end, next);
                }
        }
        done_ = true;
        queue_ = {};
        return true;
    }

    const std::vector<uint8_t>* table() const { return done_ ? &table_ : nullptr; }

  private:
    static constexpr uint8_t kUnseen = 255;

    void Start(int a, int b) {
        const int size = a + b;
        table_.assign(static_cast<size_t>(Factorial(size)), kUnseen);
        std::array<uint8_t, kMaxTableBooks> p{};
        for (int i = 0; i < size; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        queue_.push_back(PermutationRank(p.data(), size));
        for (int i = 0; i < size; ++i)
            p[static_cast<size_t>(i)] = static_cast<uint8_t>(i < b ? a + i : i - b);
        if (b > 0) queue_.push_back(PermutationRank(p.data(), size));
        for (int rank : queue_) table_[static_cast<size_t>(rank)] = 0;
    }

    // Every drop of the stretch [from, end) of p.
    void Reach(const std::array<uint8_t, kMaxTableBooks>& p, int size, int from, int end, uint8_t distance) {
        std::array<uint8_t, kMaxTableBooks> rest{};
        int restSize = 0;
        for (int k = 0; k < size; ++k)
            if (k < from || k >= end) rest[static_cast<size_t>(restSize++)] = p[static_cast<size_t>(k)];
        for (int to = 0; to <= restSize; ++to) {
            if (to == from) continue;
            std::array<uint8_t, kMaxTableBooks> moved{};
            int w = 0;
            for (int k = 0; k <= restSize; ++k) {
                if (k == to)
                    for (int x = from; x < end; ++x)
                        moved[static_cast<size_t>(w++)] = p[static_cast<size_t>(x)];
                if (k < restSize) moved[static_cast<size_t>(w++)] = rest[static_cast<size_t>(k)];
            }
            const int rank = PermutationRank(moved.data(), size);
            if (table_[static_cast<size_t>(rank)] != kUnseen) continue;
            table_[static_cast<size_t>(rank)] = distance;
            queue_.push_back(rank);
        }
    }

    std::vector<uint8_t> table_;
    std::vector<int> queue_;
    size_t head_ = 0;
    bool done_ = false;
};

constexpr size_t kTableSizes = kMaxTableBooks + 1;

// One build per shape for the whole process, shared by every search (one thread at a time).
OrderTableBuild* BuildOf(int a, int b) {
    static std::array<OrderTableBuild, kTableSizes * kTableSizes> builds;
    if (a < 1 || b < 0 || a + b > kMaxTableBooks) return nullptr;
    return &builds[static_cast<size_t>(a) * kTableSizes + static_cast<size_t>(b)];
}

std::mutex& TablesMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

const std::vector<uint8_t>& OrderTable(int a, int b) {
    static const std::vector<uint8_t> none;
    long unbounded = std::numeric_limits<long>::max();
    if (!BuildOrderTable(a, b, unbounded)) return none;
    return *ReadyOrderTable(a, b);
}

const std::vector<uint8_t>* ReadyOrderTable(int a, int b) {
    const std::lock_guard<std::mutex> lock(TablesMutex());
    OrderTableBuild* build = BuildOf(a, b);
    return build ? build->table() : nullptr;
}

bool BuildOrderTable(int a, int b, long& orders) {
    const std::lock_guard<std::mutex> lock(TablesMutex());
    OrderTableBuild* build = BuildOf(a, b);
    return build && build->Advance(a, b, orders);
}

RowBounds::RowBounds(std::span<const int> row) : n_(static_cast<int>(std::min(row.size(), kMaxBooks))) {
    std::vector<int> sorted(row.begin(), row.begin() + n_);
    std::sort(sorted.begin(), sorted.end());
    for (size_t r = 0; r + 1 < sorted.size(); ++r)
        link_[r] = sorted[r + 1] == sorted[r] + 1 && GroupOfId(sorted[r + 1]) == GroupOfId(sorted[r]);
    for (int i = 0; i < n_; ++i)
        start_[static_cast<size_t>(i)] = static_cast<uint8_t>(
            std::lower_bound(sorted.begin(), sorted.end(), row[static_cast<size_t>(i)]) - sorted.begin());
    for (int r = 0; r < n_; ++r) {
        const bool first = r == 0 || GroupOfId(sorted[static_cast<size_t>(r)]) !=
                                         GroupOfId(sorted[static_cast<size_t>(r - 1)]);
        if (first) firstRanks_.push_back(r);
        groupOf_[static_cast<size_t>(r)] = static_cast<uint8_t>(firstRanks_.size() - 1);
    }
    for (size_t g = 0; g < firstRanks_.size(); ++g) {
        const int end = g + 1 < firstRanks_.size() ? firstRanks_[g + 1] : n_;
        groupSizes_.push_back(end - firstRanks_[g]);
        groupTables_.push_back(&OrderTable(groupSizes_.back(), 0));
    }
    ListPairs();
    targetOf_.fill(-1);
    for (size_t g = 0; g < firstRanks_.size(); ++g)
        targetOf_[static_cast<size_t>(firstRanks_[g])] = static_cast<int8_t>(g);
    if (firstRanks_.size() <= kMaxOrderedGroups)
        targetOf_[static_cast<size_t>(n_) + 1] = static_cast<int8_t>(firstRanks_.size());
}

bool RowBounds::Tidiable() const {
    Ranks sorted{};
    for (int r = 0; r < n_; ++r) sorted[static_cast<size_t>(r)] = static_cast<uint8_t>(r);
    return Missing(sorted) <= 0;
}

int RowBounds::Missing(const Ranks& row) const {
    int good = 0;
    for (int i = 1; i < n_; ++i) good += Next(row[static_cast<size_t>(i - 1)], row[static_cast<size_t>(i)]);
    return n_ - static_cast<int>(firstRanks_.size()) - good;
}

int RowBounds::Bound(const Ranks& row, int missing) const {
    GroupProjection projection;
    Project(row, projection);
    return std::max((missing + 2) / 3, GroupBound(row, projection));
}

void RowBounds::Project(const Ranks& row, GroupProjection& out) const {
    std::array<uint8_t, kMaxBooks> filled{};
    for (int i = 0; i < n_; ++i) {
        const uint8_t r = row[static_cast<size_t>(i)];
        const uint8_t g = groupOf_[r];
        const int first = firstRanks_[g];
        out.places[static_cast<size_t>(first) + filled[g]++] = static_cast<uint8_t>(r - first);
    }
    out.total = 0;
    for (size_t g = 0; g < firstRanks_.size(); ++g) {
        const int needs = OrderNeeds(static_cast<int>(g), out.places.data() + firstRanks_[g]);
        out.needs[g] = static_cast<uint8_t>(needs);
        out.total += needs;
    }
}

// Disjoint pairs of groups whose books fit a table: each pair's drags are at least what its
// two groups need seen together (a relaxation as for one group, which also counts the drags
// that keep the two groups from standing in each other's way), and the other groups' at
// least what each needs alone.
void RowBounds::ListPairs() {
    pairs_.clear();
    pairings_.clear();
    pending_.clear();
    const int groups = static_cast<int>(firstRanks_.size());
    if (groups > kMaxPairedGroups) return;
    for (int g = 0; g < groups; ++g)
        for (int h = g + 1; h < groups; ++h) {
            // The smaller group first: a pair of sizes (a, b) reads the same table as (b, a).
            const bool swap = groupSizes_[static_cast<size_t>(h)] < groupSizes_[static_cast<size_t>(g)];
            const int first = swap ? h : g, second = swap ? g : h;
            const int a = groupSizes_[static_cast<size_t>(first)],
                      b = groupSizes_[static_cast<size_t>(second)];
            if (a + b > kMaxTableBooks) continue;
            // Up to six books a table builds in a fraction of a millisecond: at once, so a
            // small board's hint never waits. Seven take a few: in slices.
            const std::vector<uint8_t>* table =
                a + b < kMaxTableBooks ? &OrderTable(a, b) : ReadyOrderTable(a, b);
            if (table)
                pairs_.push_back({first, second, table});
            else
                pending_.push_back({a, b});
        }
    const auto disjoint = [](const Pair& x, const Pair& y) {
        return x.first != y.first && x.first != y.second && x.second != y.first && x.second != y.second;
    };
    for (size_t i = 0; i < pairs_.size(); ++i) {
        pairings_.push_back({static_cast<int>(i), -1});
        for (size_t j = i + 1; j < pairs_.size(); ++j)
            if (disjoint(pairs_[i], pairs_[j]))
                pairings_.push_back({static_cast<int>(i), static_cast<int>(j)});
    }
}

bool RowBounds::BuildTables(long& orders) {
    if (pending_.empty()) return true;
    for (const auto& [a, b] : pending_)
        if (!BuildOrderTable(a, b, orders)) return false;
    ListPairs();
    return true;
}

int RowBounds::GroupBound(const Ranks& row, const GroupProjection& projection) const {
    if (pairings_.empty()) return projection.total;
    // What each pair needs beyond its two groups alone.
    std::array<int, kMaxPairs> beyond{};
    for (size_t k = 0; k < pairs_.size(); ++k) {
        const Pair& pair = pairs_[k];
        const int first = firstRanks_[static_cast<size_t>(pair.first)];
        const int second = firstRanks_[static_cast<size_t>(pair.second)];
        const int firstSize = groupSizes_[static_cast<size_t>(pair.first)];
        std::array<uint8_t, kMaxBooks> places{};
        int size = 0;
        for (int i = 0; i < n_; ++i) {
            const uint8_t r = row[static_cast<size_t>(i)];
            const int g = groupOf_[r];
            if (g == pair.first) places[static_cast<size_t>(size++)] = static_cast<uint8_t>(r - first);
            if (g == pair.second)
                places[static_cast<size_t>(size++)] = static_cast<uint8_t>(firstSize + r - second);
        }
        beyond[k] = (*pair.table)[static_cast<size_t>(PermutationRank(places.data(), size))] -
                    projection.needs[static_cast<size_t>(pair.first)] -
                    projection.needs[static_cast<size_t>(pair.second)];
    }
    int most = 0;
    for (const auto& [a, b] : pairings_)
        most = std::max(most, beyond[static_cast<size_t>(a)] + (b >= 0 ? beyond[static_cast<size_t>(b)] : 0));
    return projection.total + most;
}

int RowBounds::OrderNeeds(int group, const uint8_t* places) const {
    const int size = groupSizes_[static_cast<size_t>(group)];
    const std::vector<uint8_t>& table = *groupTables_[static_cast<size_t>(group)];
    if (!table.empty()) return table[static_cast<size_t>(PermutationRank(places, size))];
    // Too large for a table: a relaxed drag mends at most three of the group's own pairs.
    int breaks = 0;
    for (int i = 1; i < size; ++i) breaks += places[i] != places[i - 1] + 1 ? 1 : 0;
    return (breaks + 2) / 3;
}

// The cycle bound of block moves: fix an order of the groups, so the tidy row is one
// sequence, and pair each book with the one after it in the row and the one before it in
// the tidy sequence (sentinels L and R at the ends). The pairing falls into cycles; one
// block move changes the number of odd cycles by at most two and the tidy row has n + 1,
// so it takes at least (n + 1 - odd) / 2 drags. Any order of the groups may be the row's
// end, so the row is within budget when one order allows it.
//
// Only a group's first book and R have a tidy predecessor that depends on the order, so
// the cycles are cut once per row into chains, each from an entry (L or a group's last
// book) to an open item (the book before a group's first book, or before R); an order
// only links chains to entries. Which chain ends at which target, and each chain's parity,
// are all an order sees: for up to four groups the best order of every such linking is
// worked out once, in a table.
namespace {

using Links = std::array<uint8_t, kMaxOrderedGroups + 1>;
constexpr int kMaxTabledGroups = 4;

// Every order of the groups, each as the entry before each target (a group's first book,
// or R as target `groups`): L is entry 0, group g's last book entry g + 1.
std::vector<Links> OrdersOf(int groups) {
    std::vector<Links> orders;
    std::vector<uint8_t> order(static_cast<size_t>(groups));
    for (int g = 0; g < groups; ++g) order[static_cast<size_t>(g)] = static_cast<uint8_t>(g);
    do {
        Links entryBefore{};
        uint8_t previous = 0;
        for (uint8_t g : order) {
            entryBefore[g] = previous;
            previous = static_cast<uint8_t>(g + 1);
        }
        entryBefore[static_cast<size_t>(groups)] = previous;
        orders.push_back(entryBefore);
    } while (std::next_permutation(order.begin(), order.end()));
    return orders;
}

const std::vector<Links>& Orders(int groups) {
    static std::array<std::vector<Links>, kMaxOrderedGroups + 1> orders;
    static std::array<std::once_flag, kMaxOrderedGroups + 1> listed;
    const size_t i = static_cast<size_t>(groups);
    std::call_once(listed[i], [&] { orders[i] = OrdersOf(groups); });
    return orders[i];
}

// The most odd cycles any order makes of the chains.
int MostOddCycles(int groups, const Links& chainTarget, const Links& chainOdd) {
    int most = 0;
    for (const Links& entryBefore : Orders(groups)) {
        std::array<bool, kMaxOrderedGroups + 1> seen{};
        int odd = 0;
        for (int e = 0; e <= groups; ++e) {
            if (seen[static_cast<size_t>(e)]) continue;
            int parity = 0;
            for (int c = e; !seen[static_cast<size_t>(c)];
                 c = entryBefore[chainTarget[static_cast<size_t>(c)]]) {
                seen[static_cast<size_t>(c)] = true;
                parity ^= chainOdd[static_cast<size_t>(c)];
            }
            odd += parity;
        }
        most = std::max(most, odd);
    }
    return most;
}

// Indexed by the rank of the chains' targets (a permutation of 0 .. groups) and their
// parities as bits.
std::vector<uint8_t> BuildOddCycleTable(int groups) {
    const int items = groups + 1;
    std::vector<uint8_t> table(static_cast<size_t>(Factorial(items)) << items);
    for (int rank = 0; rank < Factorial(items); ++rank) {
        Links target{};
        PermutationOfRank(rank, items, target.data());
        for (int bits = 0; bits < 1 << items; ++bits) {
            Links odd{};
            for (int e = 0; e < items; ++e)
                odd[static_cast<size_t>(e)] = static_cast<uint8_t>((bits >> e) & 1);
            table[(static_cast<size_t>(rank) << items) | static_cast<size_t>(bits)] =
                static_cast<uint8_t>(MostOddCycles(groups, target, odd));
        }
    }
    return table;
}

int TabledMostOddCycles(int groups, const Links& chainTarget, const Links& chainOdd) {
    static std::array<std::vector<uint8_t>, kMaxTabledGroups + 1> tables;
    static std::array<std::once_flag, kMaxTabledGroups + 1> built;
    const int items = groups + 1;
    unsigned seen = 0;
    int bits = 0;
    for (int e = 0; e < items; ++e) {
        seen |= 1u << chainTarget[static_cast<size_t>(e)];
        bits |= chainOdd[static_cast<size_t>(e)] << e;
    }
    if (groups > kMaxTabledGroups || seen != (1u << items) - 1)
        return MostOddCycles(groups, chainTarget, chainOdd);
    const size_t i = static_cast<size_t>(groups);
    std::call_once(built[i], [&] { tables[i] = BuildOddCycleTable(groups); });
    return tables[i][(static_cast<size_t>(PermutationRank(chainTarget.data(), items)) << items) |
                     static_cast<size_t>(bits)];
}

}  // namespace

bool RowBounds::CycleBoundAllows(const Ranks& row, int budget) const {
    const int groups = static_cast<int>(firstRanks_.size());
    if (groups == 0 || groups > static_cast<int>(kMaxOrderedGroups)) return true;
    const int items = n_ + 2;  // ranks, then L = n, R = n + 1
    const int L = n_, R = n_ + 1;
    std::array<uint8_t, kMaxBooks + 2> next{};
    next[static_cast<size_t>(L)] = n_ > 0 ? row[0] : static_cast<uint8_t>(R);
    for (int i = 0; i < n_; ++i)
        next[row[static_cast<size_t>(i)]] =
            i + 1 < n_ ? row[(static_cast<size_t>(i) + 1)] : static_cast<uint8_t>(R);
    const auto openTarget = [&](int item) {
        return static_cast<int>(targetOf_[next[static_cast<size_t>(item)]]);
    };
    std::array<bool, kMaxBooks + 2> onChain{};
    Links chainTarget{}, chainOdd{};
    for (int e = 0; e <= groups; ++e) {
        int x = e == 0 ? L : (e < groups ? firstRanks_[static_cast<size_t>(e)] : n_) - 1;
        int length = 1;
        onChain[static_cast<size_t>(x)] = true;
        for (int t = openTarget(x); t < 0; t = openTarget(x)) {
            x = next[static_cast<size_t>(x)] - 1;
            onChain[static_cast<size_t>(x)] = true;
            ++length;
        }
        chainTarget[static_cast<size_t>(e)] = static_cast<uint8_t>(openTarget(x));
        chainOdd[static_cast<size_t>(e)] = static_cast<uint8_t>(length % 2);
    }
    int odd = 0;
    for (int x = 0; x < items - 1; ++x) {  // R is never a cycle's start
        if (onChain[static_cast<size_t>(x)]) continue;
        int length = 0;
        for (int y = x; !onChain[static_cast<size_t>(y)]; y = next[static_cast<size_t>(y)] - 1) {
            onChain[static_cast<size_t>(y)] = true;
            ++length;
        }
        odd += length % 2;
    }
    odd += TabledMostOddCycles(groups, chainTarget, chainOdd);
    return (n_ + 1 - odd + 1) / 2 <= budget;
}

}  // namespace shelf_search::bounds
