#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "Arguments.h"

namespace netrel::cli {

// The header line of the importance listing.
inline constexpr char kImportanceHeader[] = "u\tv\tshare\timportance\timportance_rel_err\n";

// The links of the invocation's graph ranked by their importance for the pair I, J at the edge
// probability P: the header, then one line a link u < v (or the first --top of them), the most
// important first. The input is a matrix, an edge list or a graph file; a graph beyond the
// grid's size gets the shares alone, its importance columns left empty with a note on `notes`.
// Errors: a vertex the graph does not have, a matrix that is not plain, and the exact method's
// refusals.
std::string ImportanceText(const Invocation& invocation, std::istream& in, std::ostream& notes);

}  // namespace netrel::cli
