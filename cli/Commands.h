#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "Arguments.h"
#include "CellTable.h"
#include "GraphState.h"
#include "MatrixInput.h"

namespace netrel::cli {

// The grid and state the window holds once the matrix is typed in and computed.
struct Network {
    CellTable grid;
    GraphState state;
};

// Builds the template for as many vertices as the text has lines, fills the block with the
// text's fields and computes D and C, as the window's build and compute actions do.
Network ComputeNetwork(const MatrixText& input);

// D row by row, an empty line, then C row by row; tab-separated, every line ending in "\n".
std::string ParametersText(const GraphState& state);

// The N x N block of the grid row by row, tab-separated, every line ending in "\n".
std::string BlockText(const CellTable& grid, int n);

// The whole output of an invocation; reads the matrix from `in` when the action needs it.
std::string Execute(const Invocation& invocation, std::istream& in);

}  // namespace netrel::cli
