#pragma once

#include "GraphState.h"
#include "Progress.h"

namespace netrel {

// Number of (min, +) squaring passes for N vertices: round(ln N / ln 2) + 1. N = 0 raises the
// division-by-zero error and a negative N the invalid-operation error, as the logarithm would.
int DistancePassCount(std::int32_t n);

// Turns D, as read from the grid, into shortest-path lengths by repeated (min, +) squaring with
// 32-bit wrapping sums: each pass sets D[i][j] and D[j][i] (i < j) to the least D[i][k] + D[k][j].
// The diagonal is never written.
void ComputeDistances(GraphState& state, Progress* progress = nullptr);

}  // namespace netrel
