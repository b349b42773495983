#include "ShortestPathCounts.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "Error.h"
#include "Messages.h"
#include "UnitGraph.h"

namespace netrel {
namespace {

using Counts = SquareMatrix<std::uint64_t>;

// Two's-complement sums and products modulo 2^64.
struct WrappingArithmetic {
    static std::uint64_t MulAdd(std::uint64_t sum, std::uint64_t a, std::uint64_t b) {
        return sum + a * b;
    }
};

// Exact for non-negative operands up to the saturation value, which absorbs everything above.
struct SaturatingArithmetic {
    static std::uint64_t MulAdd(std::uint64_t sum, std::uint64_t a, std::uint64_t b) {
        std::uint64_t product, total;
        if (__builtin_mul_overflow(a, b, &product))
            return UnitGraph::kSaturated;
        if (__builtin_add_overflow(sum, product, &total))
            return UnitGraph::kSaturated;
        return total;
    }
};

// The non-zero entries of each row of the one-step matrix, by increasing column.
using SparseRows = std::vector<std::vector<std::pair<int, std::uint64_t>>>;

SparseRows NonZeroRows(const SquareMatrix<std::int64_t>& c, int n) {
    SparseRows rows(static_cast<std::size_t>(n) + 1);
    for (int m = 1; m <= n; ++m) {
        for (int j = 1; j <= n; ++j) {
            if (c(m, j) != 0)
                rows[m].emplace_back(j, static_cast<std::uint64_t>(c(m, j)));
        }
    }
    return rows;
}

// Longest distance for which a pair keeps a count from the product steps (2..N), 1 if none:
// the steps after it write nothing that is kept.
int LongestKeptDistance(const SquareMatrix<std::int32_t>& d, int n) {
    int longest = 1;
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (d(i, j) >= 2 && d(i, j) <= n)
                longest = std::max(longest, d(i, j));
        }
    }
    return longest;
}

// S[i][j] (i < j) := sum over m of W[i][m] * C[m][j], skipping the zero terms.
template <typename Arithmetic>
void MultiplyUpper(const Counts& w, const SparseRows& c, int n, Counts& s) {
    for (int i = 1; i < n; ++i) {
        std::uint64_t* out = s.row(i);
        std::fill(out + i + 1, out + n + 1, 0);
        const std::uint64_t* walks = w.row(i);
        for (int m = 1; m <= n; ++m) {
            if (walks[m] == 0)
                continue;
            const auto& row = c[m];
            auto it = std::partition_point(row.begin(), row.end(),
                                           [i](const auto& entry) { return entry.first <= i; });
            for (; it != row.end(); ++it) {
                out[it->first] = Arithmetic::MulAdd(out[it->first], walks[m], it->second);
            }
        }
    }
}

// The walk-counting procedure; leaves the counts in r.
template <typename Arithmetic>
void CountByWalks(const GraphState& state, Counts& r) {
    const int n = state.N();
    Counts w(n), s(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const auto one = static_cast<std::uint64_t>(state.C(i, j));
            // Row by row, so for a pair at distance 1 the lower triangle's value wins.
            if (state.D(i, j) == 1)
                r(i, j) = r(j, i) = one;
            w(i, j) = one;
        }
    }
    const SparseRows oneStep = NonZeroRows(state.C, n);
    const int longest = LongestKeptDistance(state.D, n);
    for (int k = 1; k + 1 <= longest; ++k) {
        MultiplyUpper<Arithmetic>(w, oneStep, n, s);
        for (int i = 1; i < n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                if (state.D(i, j) == k + 1)
                    r(i, j) = r(j, i) = s(i, j);
                w(i, j) = w(j, i) = s(i, j);
            }
        }
    }
}

// For a 0/1 adjacency matrix whose D holds the breadth-first distances, the walk counts at the
// kept lengths are the breadth-first path counts. Returns false, leaving r unspecified, when some
// pair's distance differs from the one the procedure would keep a count for.
bool CountByBreadthFirst(const UnitGraph& graph, const GraphState& state, Counts& r) {
    const int n = state.N();
    const std::size_t stride = static_cast<std::size_t>(n) + 1;
    UnitGraph::Batch batch;
    for (int first = 1; first <= n; first += UnitGraph::kBatch) {
        const int last = std::min(first + UnitGraph::kBatch - 1, n);
        graph.explore(first, last, -1, true, batch);
        for (int source = first; source <= last; ++source) {
            const std::size_t row = (source - first) * stride;
            const std::int32_t* found = &batch.distance[row];
            const std::int32_t* given = state.D.row(source);
            for (int v = 1; v <= n; ++v) {
                const bool kept = given[v] >= 1 && given[v] <= n;
                if (v != source && (found[v] < 0 ? kept : given[v] != found[v]))
                    return false;
            }
            std::uint64_t* out = r.row(source);
            std::copy_n(&batch.count[row + 1], n, out + 1);
            out[source] = 0;
        }
    }
    return true;
}

}  // namespace

void CountShortestPaths(GraphState& state) {
    const int n = state.N();
    if (n < 1)
        return;
    Counts r(n);
    // A 0/1 adjacency matrix is what the tool is made for: its counts are exact or an error.
    const auto graph = UnitGraph::FromCounts(state.C, n);
    const bool exact = graph.has_value();
    if (exact) {
        if (!CountByBreadthFirst(*graph, state, r)) {
            r = Counts(n);
            CountByWalks<SaturatingArithmetic>(state, r);
        }
    } else {
        CountByWalks<WrappingArithmetic>(state, r);
    }
    constexpr auto kLargest = static_cast<std::uint64_t>(INT64_MAX);
    for (int i = 1; exact && i <= n; ++i) {
        const std::uint64_t* row = r.row(i);
        if (std::any_of(row + 1, row + n + 1, [](std::uint64_t count) { return count > kLargest; }))
            throw Error(std::string(messages::kIntegerOverflow));
    }
    for (int i = 1; i <= n; ++i) {
        const std::uint64_t* row = r.row(i);
        std::transform(row + 1, row + n + 1, state.C.row(i) + 1,
                       [](std::uint64_t count) { return static_cast<std::int64_t>(count); });
    }
}

}  // namespace netrel
