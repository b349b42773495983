#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "Arguments.h"
#include "CellTable.h"
#include "GraphState.h"
#include "MatrixInput.h"
#include "OutputText.h"
#include "UnitGraph.h"

namespace netrel::cli {

// The grid and state the window holds once the matrix is typed in and computed.
struct Network {
    CellTable grid;
    GraphState state;
    std::optional<UnitGraph> plainGraph;  // the graph, if the matrix is a plain adjacency matrix
    std::string notPlainReason;           // why there is none, naming the first offending cell
};

// Builds the template for as many vertices as the text has lines and fills the block with the
// text's fields, then reads it, as the window's build action and typing do.
Network ReadNetwork(const MatrixText& input);

// ReadNetwork, then D and C computed as the window's compute action does.
Network ComputeNetwork(const MatrixText& input);

// D row by row, an empty line, then C row by row; tab-separated, every line ending in "\n".
std::string ParametersText(const GraphState& state);

// The N x N block of the grid row by row, tab-separated, every line ending in "\n".
std::string BlockText(const CellTable& grid, int n);

// The probability table of the state for the text p, as the window's table shows it: "1" on
// the diagonal, the estimate C·p^D elsewhere; the text of BlockText.
std::string ProbabilityTableText(const GraphState& state, std::string_view p, char separator);

// The decimal separator an invocation asks for.
char DecimalSeparatorOf(const Invocation& invocation);

// The output of the invocation's computation on every pair of the matrix (not help or version).
std::string MatrixResultText(const Invocation& invocation, const MatrixText& input,
                             std::ostream& notes);

// The whole output of an invocation; reads the matrix from `in` when the action needs it.
// A remark on an output that is still complete goes to `notes`, one line.
std::string Execute(const Invocation& invocation, std::istream& in, std::ostream& notes);
// The same output in the pieces it was made in, for writing out without gathering them.
OutputText ExecuteInPieces(const Invocation& invocation, std::istream& in, std::ostream& notes);

}  // namespace netrel::cli
