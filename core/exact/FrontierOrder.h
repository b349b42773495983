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
// a tie broken or not by the frontier one vertex further; of the orders from several starts,
// with and without that lookahead, the one whose frontier costs the transfer least.
struct FrontierOrder {
    std::vector<FrontierStep> steps;
    std::vector<int> component;  // of each vertex (1..n): the same number for connected vertices
    int width = 0;               // most slots in use at once
    // The steps are taken in groups, [0, groupEnds[0]), [groupEnds[0], groupEnds[1]), ...: the
    // links of one vertex to those before it, a few at a time, each state taken through all of
    // them at once (only the states after a group are kept). A vertex with no link to a later
    // one has its first link alone in a group: every vertex of two links or more is on the
    // frontier after some group.
    std::vector<int> groupEnds;
    static constexpr int kGroupLinks = 3;

    // Orders the edges of the graph; gives up on a start once its frontier exceeds `widthLimit`.
    static FrontierOrder Choose(const UnitGraph& graph, int widthLimit);

    // A width no order of the graph's edges can go below, found in time linear in the links:
    // the degeneracy (the largest least degree of a subgraph). A subgraph whose vertices all
    // have k neighbours in it holds k + 1 vertices at once on the frontier of any order, when
    // its first vertex to leave takes its last link.
    static int WidthLowerBound(const UnitGraph& graph);
};

}  // namespace netrel
