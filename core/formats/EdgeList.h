#pragma once

#include <string_view>

#include "DelimitedText.h"

namespace netrel {

// Reads an edge list: one link a line, "u v" or "u v w" separated by spaces or tabs, vertices
// numbered from 1; "#" starts a comment; blank lines are skipped. N is the largest vertex
// number, or the n of a first line "N=<n>". The result is the N x N adjacency block: w (else
// "1") at (u, v) and (v, u), "0" on the diagonal, every other cell empty. A link to itself, a
// link given twice, a w that is no integer or an N above the maximum vertex count is an error
// naming its line.
TextBlock ParseEdgeList(std::string_view text);

}  // namespace netrel
