#pragma once

#include <optional>
#include <string>

#include "CellTable.h"
#include "GraphState.h"
#include "UnitGraph.h"

namespace netrel {

// Why the N x N block of the grid (row i, column j at cell (j, i)) is not a plain adjacency
// matrix, naming the first offending cell row by row; empty when it is one. A plain matrix has
// 0 on the whole diagonal, and off it 1 or nothing, the same on both sides. An empty diagonal
// cell does not count: the grid reads it as no link of a vertex to itself, so D and C would
// describe another graph than the simple one.
std::string NotPlainReason(const CellTable& grid, int n);

// The first cell, row by row, that keeps a block from being a plain adjacency matrix, and why:
// a diagonal other than 0, a value other than 1 or nothing off the diagonal, or a link on one
// side of the diagonal only (the cell's own text and that of its mirror, one of them empty).
struct NotPlainCell {
    enum class Kind { Diagonal, Value, OneSided };
    Kind kind = Kind::Value;
    int row = 0;
    int column = 0;
    std::string text;
    std::string mirror;
};
std::optional<NotPlainCell> FirstNotPlainCell(const CellTable& grid, int n);

// The simple graph of a matrix as typed and read, or the reason it has none.
struct PlainReading {
    std::optional<UnitGraph> graph;
    std::string reason;                    // empty when the graph is there
    std::optional<NotPlainCell> offender;  // the cell the reason names
};

// The connectivity probability and its expansion are defined for plain matrices only: any
// other text gives a link a length or a multiplicity of its own. `readState` holds the same
// block as read by ReadAdjacencyMatrix.
PlainReading ReadPlainGraph(const CellTable& grid, const GraphState& readState);

}  // namespace netrel
