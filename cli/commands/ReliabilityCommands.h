#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "Arguments.h"
#include "Commands.h"
#include "ExactReliability.h"

namespace netrel::cli {

// The header line of the pairs listing.
inline constexpr char kPairsHeader[] =
    "i\tj\tD\tC\tW\testimate\tcorrected\texact\tapprox\tapprox_rel_err\tapprox_suspect\n";

// What the exact method may spend: the invocation's --exact-memory and --time-budget, or the
// defaults.
ExactLimits ExactLimitsOf(const Invocation& invocation);

// The edge probability of the invocation's text.
double ProbabilityOf(const Invocation& invocation, char separator);
// P as pairs and summary take it: ProbabilityOf, a negative P refused by what is wrong with it
// (above 1 is taken: the estimate C * P^D is still a number, the probability columns stay empty).
double EstimateProbabilityOf(const Invocation& invocation, char separator);

// The header line "i j D C W estimate corrected exact", then one line for every pair i < j:
// D and C as params prints them, the second-order coefficient W (plain graph, connected pair),
// the table's text, C * P^D + W * P^(D+1) (where W is given and 0 < P <= 1) and the exact
// connectivity probability (plain graph within the exact method's limit, 0 <= P <= 1, unless
// the invocation drops the column). A graph over the limit leaves the exact column empty and
// says why on `notes`; then the estimate with its relative error fills approx and
// approx_rel_err (see ApproxColumns). Errors as for the table.
std::string PairsText(Network network, const Invocation& invocation, std::ostream& notes);

// The N x N table of a symmetric quantity, text(i, j) asked once for each i <= j.
std::string SymmetricTableText(int n, const std::function<std::string(int, int)>& text);

// The N x N table of the exact connectivity probability, 1 on the diagonal, in the table's
// number text; raises the exact method's refusal for a graph that is not plain or over the limit.
std::string ExactTableText(const Network& network, const Invocation& invocation);

}  // namespace netrel::cli
