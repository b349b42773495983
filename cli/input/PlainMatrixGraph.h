#pragma once

#include <optional>

#include "MatrixInput.h"
#include "UnitGraph.h"

namespace netrel::cli {

// The graph of the text, if its shape is good and it is a plain adjacency matrix: "0" on the
// diagonal, "1" or an empty field elsewhere, the same both ways (any spelling of those integers
// that the matrix reading takes). Anything else gets nothing, the reasons left to the matrix
// reading, which names them in its own order.
std::optional<UnitGraph> PlainMatrixGraph(const MatrixText& input);

}  // namespace netrel::cli
