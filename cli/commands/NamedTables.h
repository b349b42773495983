#pragma once

#include <string>
#include <string_view>

#include "Arguments.h"
#include "SparseGraph.h"

namespace netrel::cli {

// The output of a command on every pair with the vertices by name: the pairs listing's i and j
// replaced by the names; each matrix (params gives two, an empty line between) under a header
// row of the names, each of its rows after its vertex's name, an empty corner.
std::string WithNames(std::string_view output, const SparseGraph& graph, Action action);

}  // namespace netrel::cli
