#include "ShortestPathCounts.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "Error.h"
#include "Messages.h"
#include "ParallelSearch.h"
#include "RowParallel.h"
#include "UnitGraph.h"

namespace netrel {

namespace {

using Counts = SquareMatrix<std::uint64_t>;

// Two's-complement sums and products modulo 2^64.
struct WrappingArithmetic {
    static std::uint64_t MulAdd(std::uint64_t sum, std::uint64_t a, std::uint64_t b) {
        return sum + a * b;
    }
    static void RowMulAdd(std::uint64_t* __restrict out, const std::uint64_t* __restrict row,
                          std::uint64_t a, int from, int to) {
        for (int j = from; j < to; ++j)
            out[j] += a * row[j];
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
    static void RowMulAdd(std::uint64_t* out, const std::uint64_t* row, std::uint64_t a, int from,
                          int to) {
        for (int j = from; j < to; ++j)
            out[j] = MulAdd(out[j], a, row[j]);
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

// The one-step matrix C in the form its products read fastest: its non-zero entries row by row
// when it is sparse, a plain copy when it is dense (contiguous rows vectorise).
struct OneStep {
    OneStep(const SquareMatrix<std::int64_t>& c, int n) : dense(0) {
        rows = NonZeroRows(c, n);
        std::size_t nonZero = 0;
        for (const auto& row : rows)
            nonZero += row.size();
        if (nonZero * 8 > static_cast<std::size_t>(n) * n) {
            dense = Counts(n);
            for (int m = 1; m <= n; ++m) {
                for (int j = 1; j <= n; ++j)
                    dense(m, j) = static_cast<std::uint64_t>(c(m, j));
            }
        }
    }
    bool isDense() const { return dense.size() > 0; }

    SparseRows rows;
    Counts dense;
};

// Rows of S are computed in blocks of this many, each row of a dense C read once per block.
constexpr int kRowBlock = 8;

// The rows first..last of S[i][j] (i < j) := sum over m of W[i][m] * C[m][j], skipping the zero
// terms. Every entry is a sum of the same terms whatever the order, so the results do not depend
// on how the rows are shared out.
template <typename Arithmetic>
void MultiplyUpperRows(const Counts& w, const OneStep& c, int n, Counts& s, int first, int last) {
    for (int i = first; i <= last; ++i)
        std::fill(s.row(i) + i + 1, s.row(i) + n + 1, 0);
    for (int m = 1; m <= n; ++m) {
        for (int i = first; i <= last; ++i) {
            const std::uint64_t walk = w(i, m);
            if (walk == 0)
                continue;
            std::uint64_t* out = s.row(i);
            if (c.isDense()) {
                Arithmetic::RowMulAdd(out, c.dense.row(m), walk, i + 1, n + 1);
                continue;
            }
            const auto& row = c.rows[m];
            auto it = std::partition_point(row.begin(), row.end(),
                                           [i](const auto& entry) { return entry.first <= i; });
            for (; it != row.end(); ++it)
                out[it->first] = Arithmetic::MulAdd(out[it->first], walk, it->second);
        }
    }
}

template <typename Arithmetic>
void MultiplyUpper(const Counts& w, const OneStep& c, int n, Counts& s,
                   const StepProgress& report) {
    const int blocks = (n - 1 + kRowBlock - 1) / kRowBlock;
    ForEachRow(
        0, blocks - 1, n >= kParallelFrom,
        [&](int block) {
            const int first = 1 + block * kRowBlock;
            MultiplyUpperRows<Arithmetic>(w, c, n, s, first,
                                          std::min(first + kRowBlock - 1, n - 1));
        },
        report);
}

// Pairs at a distance from `from` to `to` keep a count of 0.
void KeepNoWalks(const GraphState& state, Counts& r, int from, int to) {
    const int n = state.N();
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (state.D(i, j) >= from && state.D(i, j) <= to)
                r(i, j) = r(j, i) = 0;
        }
    }
}

// The walk-counting procedure; leaves the counts in r.
template <typename Arithmetic>
void CountByWalks(const GraphState& state, Counts& r, Progress* progress) {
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
    const OneStep oneStep(state.C, n);
    const int longest = LongestKeptDistance(state.D, n);
    // W's diagonal keeps C's for good: only the pairs i < j are rewritten.
    bool diagonalWalks = false;
    for (int i = 1; i <= n; ++i)
        diagonalWalks = diagonalWalks || w(i, i) != 0;
    const int blocks = (n - 1 + kRowBlock - 1) / kRowBlock;
    const std::int64_t total = static_cast<std::int64_t>(longest - 1) * blocks;
    for (int k = 1; k + 1 <= longest; ++k) {
        MultiplyUpper<Arithmetic>(w, oneStep, n, s, {progress, (k - 1) * blocks, total});
        bool anyWalk = diagonalWalks;
        for (int i = 1; i < n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                if (state.D(i, j) == k + 1)
                    r(i, j) = r(j, i) = s(i, j);
                w(i, j) = w(j, i) = s(i, j);
                anyWalk = anyWalk || s(i, j) != 0;
            }
        }
        // Once W is all zero, so is every later product.
        if (!anyWalk) {
            KeepNoWalks(state, r, k + 2, longest);
            return;
        }
    }
}

constexpr auto kLargestCount = static_cast<std::uint64_t>(INT64_MAX);

// C as it was read: the graph's adjacency matrix.
void RestoreAdjacency(const UnitGraph& graph, GraphState& state) {
    const int n = state.N();
    for (int i = 1; i <= n; ++i) {
        std::int64_t* row = state.C.row(i);
        for (int j = 1; j <= n; ++j)
            row[j] = graph.hasEdge(i, j) ? 1 : 0;
    }
}

// For a 0/1 adjacency matrix whose D holds the breadth-first distances, the walk counts at the
// kept lengths are the breadth-first path counts; they go straight into C, which the graph can
// restore. Returns false, C as it was, when some pair's distance differs from the one the
// procedure would keep a count for. A count beyond 64 signed bits raises the integer-overflow
// error, C as it was; so does a stop.
bool CountByBreadthFirst(const UnitGraph& graph, GraphState& state, Progress* progress) {
    const int n = state.N();
    const std::size_t stride = static_cast<std::size_t>(n) + 1;
    std::atomic<bool> differs{false}, overflows{false};
    const auto store = [&](int first, int last, const UnitGraph::Batch& batch) {
        for (int source = first; source <= last && !differs; ++source) {
            const std::size_t row = (source - first) * stride;
            const std::int32_t* found = &batch.distance[row];
            const std::int32_t* given = state.D.row(source);
            const std::uint64_t* counts = &batch.count[row];
            std::int64_t* out = state.C.row(source);
            bool tooLarge = false;
            for (int v = 1; v <= n; ++v) {
                const bool kept = given[v] >= 1 && given[v] <= n;
                if (v != source && (found[v] < 0 ? kept : given[v] != found[v]))
                    differs = true;
                tooLarge = tooLarge || counts[v] > kLargestCount;
                out[v] = static_cast<std::int64_t>(counts[v]);
            }
            out[source] = 0;
            if (tooLarge)
                overflows = true;
        }
    };
    try {
        ExploreAllSources(graph, n, -1, true, store, {progress, 0, SourceBatchCount(n)});
    } catch (...) {
        RestoreAdjacency(graph, state);
        throw;
    }
    if (differs || overflows)
        RestoreAdjacency(graph, state);
    if (differs)
        return false;
    if (overflows)
        throw Error(messages::kIntegerOverflow);
    return true;
}

}  // namespace

void CountShortestPaths(GraphState& state, Progress* progress) {
    const int n = state.N();
    if (n < 1)
        return;
    // A 0/1 adjacency matrix is what the tool is made for: its counts are exact or an error.
    const auto graph = UnitGraph::FromCounts(state.C, n);
    const bool exact = graph.has_value();
    if (exact && CountByBreadthFirst(*graph, state, progress))
        return;
    Counts r(n);
    if (exact) {
        CountByWalks<SaturatingArithmetic>(state, r, progress);
    } else {
        CountByWalks<WrappingArithmetic>(state, r, progress);
    }
    for (int i = 1; exact && i <= n; ++i) {
        const std::uint64_t* row = r.row(i);
        if (std::any_of(row + 1, row + n + 1,
                        [](std::uint64_t count) { return count > kLargestCount; }))
            throw Error(messages::kIntegerOverflow);
    }
    for (int i = 1; i <= n; ++i) {
        const std::uint64_t* row = r.row(i);
        std::transform(row + 1, row + n + 1, state.C.row(i) + 1,
                       [](std::uint64_t count) { return static_cast<std::int64_t>(count); });
    }
}

}  // namespace netrel
