#pragma once

#include <cstdint>
#include <vector>

#include "SparseGraph.h"

namespace netrel {

// How the pairs i < j of a sparse graph spread over distance and number of shortest paths,
// gathered from every source on every core in memory that grows with the number of distinct
// (D, C) classes, not of pairs.
struct PairSummary {
    // Counts above this are kept to this many significant bits, so that the classes stay few.
    static constexpr int kCountBits = 24;

    struct Class {
        std::int32_t distance = 0;
        std::int64_t count = 0;  // exact below 2^kCountBits, else rounded down to kCountBits bits
        std::uint64_t pairs = 0;
    };

    std::uint64_t pairs = 0;      // every pair i < j
    std::uint64_t connected = 0;  // the pairs with a path
    bool rounded = false;         // some count was rounded
    std::vector<Class> classes;   // the connected pairs, by increasing distance, then count
};

// The summary of every pair. A count beyond 64 signed bits raises the integer-overflow error
// naming its pair.
PairSummary SummarizePairs(const SparseGraph& graph);

// The q-quantile (0 <= q <= 1) of values that the pairs take, given the number of pairs of each
// value by increasing value: the index of the first value at which the running total reaches
// q times the total, at least one pair.
std::size_t QuantileIndex(const std::vector<std::uint64_t>& pairsByValue, double q);

}  // namespace netrel
