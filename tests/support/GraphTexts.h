#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CellTable.h"
#include "GraphState.h"
#include "UnitGraph.h"

// Graphs for tests and benchmarks, and the grid texts a user would type for them.
namespace netrel::testing {

using Edges = std::vector<std::pair<int, int>>;  // vertices from 1

Edges PathEdges(int n);
Edges RingEdges(int n);
Edges CompleteEdges(int n);
Edges GridEdges(int rows, int columns);  // vertices numbered row by row
Edges RandomEdges(int n, double probability, std::uint32_t seed);
// A random simple graph whose every vertex has `degree` links (n * degree even).
Edges RandomRegularEdges(int n, int degree, std::uint32_t seed);
// Layers of the given width between two end vertices, each vertex joined to all of the next
// layer: the end points have width^layers shortest paths.
Edges LayeredEdges(int layers, int width);
int LayeredVertexCount(int layers, int width);
// The edges of a graph on n vertices with each link turned into a chain, the k-th of
// shortest + k % (longest - shortest + 1) links, its inner vertices numbered from n + 1 on.
Edges ChainedEdges(int n, const Edges& edges, int shortest, int longest);
// The highest vertex number of the edges, 0 for none.
int HighestVertex(const Edges& edges);

// The grid after a build for n vertices with "1" typed on both sides for each edge.
CellTable AdjacencyTable(int n, const Edges& edges);
// The same matrix as the lines of text a user would type or save: "1" for each edge, "0" on the
// diagonal, empty cells elsewhere, tab-separated.
std::string MatrixInputOf(int n, const Edges& edges);
// A table whose n x n block holds the given rows of texts (row i, column j at rows[i-1][j-1]).
CellTable TableOf(const std::vector<std::vector<std::string>>& rows);

// A state with N = n read from the table.
GraphState ReadState(const CellTable& table, int n);

// The simple graph on n vertices with these edges, as read from its plain adjacency matrix.
UnitGraph PlainGraph(int n, const Edges& edges);

}  // namespace netrel::testing

namespace netrel::testing {

// Read, distances and counts, as the compute action runs them.
GraphState ComputedState(const CellTable& table, int n);

}  // namespace netrel::testing
