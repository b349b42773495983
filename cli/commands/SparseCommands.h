#pragma once

#include <ostream>
#include <string>

#include "Arguments.h"
#include "SparseGraph.h"

namespace netrel::cli {

// The output of an invocation on a graph of any size read from an edge list or a graph file:
// a summary, the pairs of smallest estimate, or the listing of the pairs asked for, computed on
// adjacency lists; every pair of a graph within the grid's size as the matrix commands give it.
std::string SparseResultText(const Invocation& invocation, const SparseGraph& graph,
                             std::ostream& notes);

}  // namespace netrel::cli
