#pragma once

#include <optional>

#include "GraphState.h"
#include "UnitGraph.h"

namespace netrel {

// The simple graph of a matrix as read, if it is a plain adjacency matrix: "1" or empty off the
// diagonal, symmetric, and "0" or empty on the diagonal. The connectivity probability and its
// expansion are defined for such graphs only: any other text gives a link a length or a
// multiplicity of its own.
std::optional<UnitGraph> PlainGraphOf(const GraphState& readState);

}  // namespace netrel
