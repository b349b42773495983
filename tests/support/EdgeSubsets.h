#pragma once

#include <cstdint>
#include <vector>

#include "GraphTexts.h"

namespace netrel::testing {

// For every pair, the number N_k of k-edge subsets that connect it, by trying every subset:
// the exact probability of graphs of up to about 20 links, computed without any cleverness.
class Enumeration {
  public:
    Enumeration(int n, const Edges& edges);

    // The sum of N_k p^k (1 - p)^(m - k), all terms positive.
    long double probability(int i, int j, long double p) const;

  private:
    int n_, m_;
    std::vector<std::vector<std::uint64_t>> counts_;
};

}  // namespace netrel::testing
