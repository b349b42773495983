#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "Arguments.h"

namespace netrel::cli {

// The header line of the importance listing.
inline constexpr char kImportanceHeader[] =
    "u\tv\tshare\timportance\timportance_rel_err\timportance_high\n";

// The links of the invocation's graph ranked by their importance for the pair I, J at the edge
// probability P: the header, then one line a link u < v (or the first --top of them), the most
// important first. The input is a matrix, an edge list or a graph file. Where the exact method
// refuses the pair, or the graph is beyond the grid's size, the importance is estimated by
// sampling (ImportanceEstimator.h) to --rel-err on the first --top links (10 without it) or for
// --approx-time, importance_rel_err holding each estimate's relative 95 % half-width, and a note
// on `notes` tells why. Errors: a vertex the graph does not have, a matrix that is not plain, p
// outside [0, 1].
std::string ImportanceText(const Invocation& invocation, std::istream& in, std::ostream& notes);

}  // namespace netrel::cli
