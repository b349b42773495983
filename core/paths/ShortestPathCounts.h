#pragma once

#include "GraphState.h"
#include "Progress.h"

namespace netrel {

// Replaces C by the number of shortest paths of every pair: walks are counted length by length
// with C as the one-step matrix, and a pair keeps the count at the length equal to its distance
// in D (0 where that distance is not in 1..N). Sums wrap in 64 bits, except for a 0/1 adjacency
// matrix, whose counts are exact or raise the integer-overflow error, leaving C as it was.
void CountShortestPaths(GraphState& state, Progress* progress = nullptr);

}  // namespace netrel
