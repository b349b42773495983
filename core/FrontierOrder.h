#pragma once

#include <cstdint>
#include <vector>

#include "UnitGraph.h"

namespace netrel {

// One edge of a frontier order. A vertex is on the frontier from its first edge in the order
// to its last one; while there it occupies a slot, the lowest one free when it arrived.
struct FrontierStep {
    int u = 0, v = 0;
    std::int8_t slotU = 0, slotV = 0;
    bool entersU = false, entersV = false;  // this is the vertex's first edge
    bool leavesU = false, leavesV = false;  // this is the vertex's last edge
};

// The edges of a simple graph in an order that keeps the frontier small: the vertices are
// taken one at a time, each with its edges to the vertices taken before it, the next vertex
// being the one that leaves the fewest vertices on the frontier (a greedy path decomposition),
// from the start vertex that gives the narrowest frontier.
struct FrontierOrder {
    std::vector<FrontierStep> steps;
    std::vector<int> component;  // of each vertex (1..n): the same number for connected vertices
    int width = 0;               // most slots in use at once

    // Orders the edges of the graph; gives up on a start once its frontier exceeds `widthLimit`.
    static FrontierOrder Choose(const UnitGraph& graph, int widthLimit);
};

}  // namespace netrel
