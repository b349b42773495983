/*
 * Shortens a graph state's distances by repeated min-plus squaring, then replaces its link counts
 * with counts of shortest paths. The second step picks its entries by D, so the distances must be
 * final before it runs. Both compute products above the diagonal and mirror them, which presumes
 * symmetric matrices, and gather results in scratch matrices so that no half-updated value is
 * read.
 */
#include "PlainProcedure.h"

#include <cstdint>

#include "ShortestDistances.h"

namespace netrel::reference {
namespace {

// Signed overflow is undefined, so the sum goes through unsigned and wraps: 2147483647 + 1 gives
// -2147483648.
std::int32_t Add32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int64_t MulAdd64(std::int64_t sum, std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(sum) +
                                     static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

}  // namespace

void PlainComputeDistances(GraphState& state) {
    const int n = state.N();
    const int passes = DistancePassCount(n);
    SquareMatrix<std::int32_t> t(n);
    auto& d = state.D;
    // With zeros on the diagonal, k = i keeps the old distance and each pass doubles the links a
    // path may use: 1, 2, 4.
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                std::int32_t best = Add32(d(i, 1), d(1, j));
                for (int k = 2; k <= n; ++k) {
                    const std::int32_t sum = Add32(d(i, k), d(k, j));
                    if (sum < best)
                        best = sum;
                }
                t(i, j) = best;
            }
        }
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                d(i, j) = t(i, j);
                d(j, i) = t(i, j);
            }
        }
    }
}

void PlainCountShortestPaths(GraphState& state) {
    const int n = state.N();
    if (n < 1)
        return;
    SquareMatrix<std::int64_t> r(n), w(n), s(n);
    auto& c = state.C;
    auto& d = state.D;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (d(i, j) == 1) {
                r(i, j) = c(i, j);
                r(j, i) = c(i, j);
            }
            w(i, j) = c(i, j);
        }
    }
    // Round k extends walks of k links by one more. In a ring of four with ones in C, D(1, 3) = 2
    // matches at k = 1: 1·1 through vertex 2 plus 1·1 through vertex 4 gives 2.
    for (int k = 1; k <= n - 1; ++k) {
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                std::int64_t sum = 0;
                for (int m = 1; m <= n; ++m)
                    sum = MulAdd64(sum, w(i, m), c(m, j));
                s(i, j) = sum;
            }
        }
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                if (d(i, j) == k + 1) {
                    r(i, j) = s(i, j);
                    r(j, i) = s(i, j);
                }
                w(i, j) = s(i, j);
                w(j, i) = s(i, j);
            }
        }
    }
    // C is replaced last, since every round multiplies by the original links.
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            c(i, j) = r(i, j);
    }
}

}  // namespace netrel::reference
