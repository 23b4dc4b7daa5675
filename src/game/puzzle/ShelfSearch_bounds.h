// The row search's view of a row and its lower bounds on the drags still needed. A row is
// held as ranks (a book's place among the row's sorted identities) in a fixed array, so a
// node costs no allocation; everything that depends only on which books the row holds is
// worked out once per search.
//
// Three bounds, each admissible on its own, the search taking the largest:
// - mended pairs: every adjacent pair that is not yet "n, n + 1" of one group must become
//   one, and a drag makes at most three (where the run leaves, both sides of where it lands);
// - group orders: each drag moves the books of one group, so the drags are at least the sum
//   over groups of what each group's order alone needs (the group seen without the other
//   books, with any in-order stretch movable anywhere: a relaxation of the real drags), and
//   likewise over disjoint pairs of small groups seen together;
// - block-move cycles: the cycle bound of block moves, for the best order of the groups.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace shelf_search::bounds {

inline constexpr size_t kMaxBooks = 32;
using Ranks = std::array<uint8_t, kMaxBooks>;
// Beyond six groups (720 orders) the cycle bound costs more than it saves.
inline constexpr size_t kMaxOrderedGroups = 6;
// Pairs of groups are weighed for rows of up to four groups (six pairs).
inline constexpr int kMaxPairedGroups = 4;
inline constexpr size_t kMaxPairs = 6;

// Each group's books in row order, as places within the group (group g's from its first
// rank on), and the relaxed drags each group's order needs alone.
struct GroupProjection {
    std::array<uint8_t, kMaxBooks> places{};
    std::array<uint8_t, kMaxBooks> needs{};
    int total = 0;  // the group-order bound
};

class RowBounds {
  public:
    explicit RowBounds(std::span<const int> row);

    int books() const { return n_; }
    // The row the search starts from, as ranks.
    const Ranks& start() const { return start_; }
    // Whether rank b may follow rank a in a tidy row ("n, n + 1" of one group).
    bool Next(uint8_t a, uint8_t b) const { return b == a + 1 && link_[a]; }
    // Whether the row's books sorted make a tidy row (no group misses a middle book).
    bool Tidiable() const;
    // Adjacent pairs still to mend; 0 once the row is tidy.
    int Missing(const Ranks& row) const;
    // The larger of the mended-pairs and group-order bounds.
    int Bound(const Ranks& row, int missing) const;
    // The group-order bound with pairs of groups weighed in (at least projection.total).
    int GroupBound(const Ranks& row, const GroupProjection& projection) const;
    bool CycleBoundAllows(const Ranks& row, int budget) const;

    int GroupOf(uint8_t rank) const { return groupOf_[rank]; }
    int FirstRank(int group) const { return firstRanks_[static_cast<size_t>(group)]; }
    int GroupSize(int group) const { return groupSizes_[static_cast<size_t>(group)]; }
    void Project(const Ranks& row, GroupProjection& out) const;
    // What one group's order needs, its books given as places in row order.
    int OrderNeeds(int group, const uint8_t* places) const;
    // Builds the tables of the row's pairs of groups that no search has built yet, for at
    // most `orders` of their orders; true once the pairs are all weighed in.
    bool BuildTables(long& orders);

  private:
    struct Pair {
        int first, second;  // groups; the first's books rank below the second's in the table
        const std::vector<uint8_t>* table;
    };
    void ListPairs();

    int n_;
    std::array<bool, kMaxBooks> link_{};
    Ranks start_{};
    std::vector<int> firstRanks_;  // each group's first rank
    std::vector<int> groupSizes_;
    std::vector<const std::vector<uint8_t>*> groupTables_;  // each group's order table (may be empty)
    std::array<uint8_t, kMaxBooks> groupOf_{};              // each rank's group
    // For the cycle bound, by rank (and R past the last): the target a successor stands for
    // when it depends on the order of the groups (a group's first book, or R), else -1.
    std::array<int8_t, kMaxBooks + 2> targetOf_{};
    std::vector<Pair> pairs_;                   // pairs of groups small enough for a table
    std::vector<std::array<int, 2>> pairings_;  // one or two disjoint pairs, by index (-1: none)
    std::vector<std::array<int, 2>> pending_;   // sizes of pairs whose table is not built yet
};

// Fewest relaxed drags that put a group of `a` books in order, and one of `b` beside it
// (none when b is 0), by the rank of the books' permutation (the first group's ranks below
// the second's); only up to seven books in all have a table (empty beyond). Built at once
// if no search has built it yet.
const std::vector<uint8_t>& OrderTable(int a, int b);
// The table if it is built, else nothing.
const std::vector<uint8_t>* ReadyOrderTable(int a, int b);
// Works on building it for at most `orders` orders, taking them off; true once built.
bool BuildOrderTable(int a, int b, long& orders);

}  // namespace shelf_search::bounds
