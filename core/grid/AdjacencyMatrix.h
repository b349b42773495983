#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "CellTable.h"
#include "GraphState.h"
#include "Progress.h"

namespace netrel {

// Raises the vertex-count error when n is above the maximum. Takes counts beyond the 32-bit
// range, so that the message names a count of input lines as it is.
void CheckVertexCount(long long n);

// Converts the vertex-count text to N and lays out the empty adjacency matrix template: vertex
// numbers in row 0 and column 0, "0" on the diagonal, every other cell of the N x N block empty.
// The vertices of a template have no names.
// A text that is no integer, or an N above the maximum, changes nothing.
void BuildAdjacencyTemplate(CellTable& grid, GraphState& state, std::string_view text,
                            Progress* progress = nullptr);

// Reads the N x N block into D and C: an empty cell is no edge (distance kNoEdge, count 0);
// any other text is an integer that becomes both the edge's length and its multiplicity.
// A cell that is no integer stops the read there, keeping what was read before it.
void ReadAdjacencyMatrix(const CellTable& grid, GraphState& state, Progress* progress = nullptr);

// The cell (column, row) at which ReadAdjacencyMatrix stops for N = n, in its reading order:
// the first non-empty cell that is no integer. None when the whole block reads.
std::optional<std::pair<int, int>> FirstUnreadableCell(const CellTable& grid, int n);

}  // namespace netrel
