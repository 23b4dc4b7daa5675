// ShelfSearch: the fewest drags that tidy one row, on the row alone (book identities, no
// scene). A drag lifts a whole run (a maximal stretch whose identities rise by one) and
// drops it at a boundary between the runs of what is left, or at either end; that is all
// the row's reordering can do. Rows are independent, so a board's shortest solution is
// its rows' shortest solutions one after another.
//
//   std::vector<int> row{101, 200, 202, 100, 201};
//   std::vector<shelf_search::RowMove> plan = shelf_search::ShortestSolution(row);  // 2 moves
//   row = shelf_search::Apply(row, plan.front());                                  // 100 101 200 202 201
//
//   shelf_search::RowSearch search(row, memo);   // a frame's share at a time
//   if (search.Step(8000)) Use(search.solution());  // else: Step again next frame
//
// The search is iterative deepening with lower bounds (ShelfSearch_bounds.h) and a table
// of rows known to need more drags than were left. It can run in slices: a RowSearch
// stops after a given number of nodes and carries on from there on the next call, so a
// caller on a frame budget spreads a hard row over several frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace shelf_search {

struct RowMove {
    int from = 0;    // slot of the run's first book before the drag
    int length = 0;  // books in the run
    int to = 0;      // slot of the run's first book after the drag
    bool operator==(const RowMove&) const = default;
};

// Every group of the row stands whole, numbers ascending (groups in any order). Assumes
// the row holds every book of its groups once, as a dealt row does.
bool Solved(std::span<const int> row);
// Slots where maximal runs start, ascending, then the row's length.
std::vector<int> RunStarts(std::span<const int> row);
// Every drag the row allows, each changing the row.
std::vector<RowMove> Moves(std::span<const int> row);
std::vector<int> Apply(std::span<const int> row, const RowMove& move);
// What a search learns about row states: a row that failed with b drags to spare needs
// b + 1. Meant to be kept and handed to search after search (the game keeps one per
// world): it grows with the searches' needs up to a fixed size (about 700 KB) and then
// stays, so long play keeps a steady heap and an easy row never pays for a large table. A
// full slot is overwritten, which costs pruning, never exactness: an entry is trusted only
// for its own key. One search at a time: a new search forgets the last one's entries.
class NeedsMemo {
  public:
    // Forgets every entry (in constant time: entries carry the mark of their search).
    void Clear();
    // The drags the row is known to need, or 0 when nothing is known.
    int Find(uint64_t key) const;
    void Store(uint64_t key, int needs);
    // Takes the largest size at once: a memo kept over long play then holds its memory from
    // the first search, instead of stepping up on the first hard row hours in.
    void ReserveAll();

  private:
    static constexpr size_t kFirstSlots = size_t{1} << 10;
    static constexpr size_t kMaxSlots = size_t{1} << 16;
    static constexpr size_t kProbes = 8;
    size_t Slot(uint64_t key) const;
    void Grow();

    std::vector<uint64_t> keys_;
    std::vector<uint8_t> needs_;
    std::vector<uint16_t> marks_;
    uint16_t mark_ = 1;
    size_t filled_ = 0;  // slots holding this search's entries
};

// A shortest solution found a slice at a time. Each Step expands at most `nodes` rows of
// the search (the first steps of a process may spend that share on building the tables
// of a bound instead); the answer is the same however the work is sliced.
class RowSearch {
  public:
    RowSearch(std::span<const int> row, NeedsMemo& memo);
    ~RowSearch();
    RowSearch(RowSearch&&) noexcept;
    RowSearch& operator=(RowSearch&&) noexcept;

    // Works on; true once the solution is known.
    bool Step(long nodes);
    bool done() const;
    // A shortest list of drags (empty when the row was tidy); only once done.
    const std::vector<RowMove>& solution() const;
    // Rows expanded so far.
    long nodes() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// A shortest list of drags that solves the row; empty when it is solved already. The memo
// form reuses the caller's table (the game keeps one per world).
std::vector<RowMove> ShortestSolution(std::span<const int> row, NeedsMemo& memo);
std::vector<RowMove> ShortestSolution(std::span<const int> row);

}  // namespace shelf_search
