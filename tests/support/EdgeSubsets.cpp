/*
 * Tries all 2^m edge subsets once in the constructor and tallies, for each pair and each subset
 * size, how many subsets connect it; any p is then answered from those tallies alone.
 */
#include "EdgeSubsets.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace netrel::testing {

Enumeration::Enumeration(int n, const Edges& edges)
    : n_(n),
      m_(static_cast<int>(edges.size())),
      counts_((n + 1) * (n + 1), std::vector<std::uint64_t>(m_ + 1, 0)) {
    std::vector<int> parent(n + 1);
    // The subset is a 32-bit mask, so the edges must number fewer than 32.
    for (std::uint32_t subset = 0; subset < (1U << m_); ++subset) {
        std::iota(parent.begin(), parent.end(), 0);
        auto root = [&](int v) {
            while (parent[v] != v)
                v = parent[v] = parent[parent[v]];
            return v;
        };
        for (int e = 0; e < m_; ++e) {
            if (subset >> e & 1U)
                parent[root(edges[e].first)] = root(edges[e].second);
        }
        const int k = std::popcount(subset);
        for (int i = 1; i <= n; ++i) {
            // Only cells with i < j are filled, which is why probability() orders its pair first.
            for (int j = i + 1; j <= n; ++j)
                counts_[i * (n + 1) + j][k] += root(i) == root(j) ? 1 : 0;
        }
    }
}

long double Enumeration::probability(int i, int j, long double p) const {
    const auto& counts = counts_[std::min(i, j) * (n_ + 1) + std::max(i, j)];
    long double sum = 0;
    // In a triangle a pair has tallies 0, 1, 3, 1, so p = 0.5 gives 5/8 = 0.625.
    for (int k = 0; k <= m_; ++k)
        sum += counts[k] * std::pow(p, k) * std::pow(1 - p, m_ - k);
    return sum;
}

}  // namespace netrel::testing
