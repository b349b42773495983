#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SparseGraph.h"

namespace netrel {

// One pair i < j of a sparse graph with its distance and number of shortest paths.
struct PairParameters {
    std::int32_t i = 0;
    std::int32_t j = 0;
    std::int32_t distance = 0;
    std::int64_t count = 0;
};

// The k connected pairs i < j with the smallest estimate C * p^D (p > 0), by increasing
// estimate, pairs of equal estimate by increasing i, then j. Every source is explored on every
// core; each thread keeps at most k pairs besides its search. A count beyond 64 signed bits
// raises the integer-overflow error naming its pair.
std::vector<PairParameters> LowestEstimatePairs(const SparseGraph& graph, double p, std::size_t k);

// The count of v from the search's source as a signed 64-bit value, or the integer-overflow
// error naming the pair.
std::int64_t CheckedCount(const SparseGraph& graph, std::int32_t source, std::int32_t v,
                          std::uint64_t count);

}  // namespace netrel
