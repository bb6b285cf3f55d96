#pragma once
// A constant table with inclusive index ranges of its own (rows -1 to 105, say),
// read through one accessor that answers a fixed "outside" value for any index
// beyond its ranges, so that a damaged voice byte or a stray index never reads
// outside the table. Built at compile time by a constexpr builder through At(),
// which refuses an index outside the ranges (a compile error in a builder).
#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>

namespace corvane {

// First and last index of one dimension, both included.
struct IndexRange {
    int first = 0;
    int last = 0;
    constexpr int Count() const { return last - first + 1; }
    // Any integer type, compared by value (no wrap of a huge unsigned index).
    template <std::integral I>
    constexpr bool Holds(I i) const {
        return std::cmp_greater_equal(i, first) && std::cmp_less_equal(i, last);
    }
};

template <class Cell, IndexRange... Ranges>
class BoundedTable {
public:
    static constexpr std::size_t Rank = sizeof...(Ranges);
    static constexpr std::array<IndexRange, Rank> ranges{Ranges...};
    static constexpr std::size_t CellCount = (std::size_t{1} * ... * static_cast<std::size_t>(Ranges.Count()));

    // Every cell starts as start (0 or the empty text); a read outside gives outside.
    constexpr explicit BoundedTable(Cell start = Cell{}, Cell outside = Cell{}) : outside_(outside) {
        cells_.fill(start);
    }

    template <std::integral... I>
    requires(sizeof...(I) == Rank) constexpr const Cell& operator()(I... index) const {
        if (!InRanges(index...)) return outside_;
        return cells_[Offset({static_cast<int>(index)...})];
    }

    // The writable cell of a builder.
    template <std::integral... I>
    requires(sizeof...(I) == Rank) constexpr Cell& At(I... index) {
        if (!InRanges(index...)) throw std::out_of_range("table index");
        return cells_[Offset({static_cast<int>(index)...})];
    }

    // Cells first to last of a one-dimensional table, in index order (a list's
    // entries); empty when the run leaves the range.
    constexpr std::span<const Cell> Run(int first, int last) const requires(Rank == 1) {
        if (first > last || !ranges[0].Holds(first) || !ranges[0].Holds(last)) return {};
        return std::span<const Cell>(cells_).subspan(static_cast<std::size_t>(first - ranges[0].first),
                                                     static_cast<std::size_t>(last - first + 1));
    }

    constexpr const Cell& Outside() const { return outside_; }

private:
    template <std::integral... I>
    static constexpr bool InRanges(I... index) {
        std::size_t d = 0;
        return (ranges[d++].Holds(index) && ...);
    }

    static constexpr std::size_t Offset(const std::array<int, Rank>& at) {
        std::size_t offset = 0;
        for (std::size_t d = 0; d < Rank; ++d) {
            offset = offset * static_cast<std::size_t>(ranges[d].Count()) +
                     static_cast<std::size_t>(at[d] - ranges[d].first);
        }
        return offset;
    }

    std::array<Cell, CellCount> cells_{};
    Cell outside_{};
};

// Whether lines of rows, each naming a run line.first to line.last, name every
// row from first to last once, in order: the check of a table written as runs
// of equal rows.
template <class Line, std::size_t N>
constexpr bool RunsCoverRows(const Line (&lines)[N], int first, int last) {
    int next = first;
    for (const Line& line : lines) {
        if (line.first != next || line.last < line.first) return false;
        next = line.last + 1;
    }
    return next == last + 1;
}

}  // namespace corvane
