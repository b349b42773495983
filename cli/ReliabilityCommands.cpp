/*
 * Builds the text of the pairs listing and of the exact table. PairsText fills the grid's
 * estimates first, then gathers W and the exact method, each present only if the graph is plain,
 * and writes one row for each pair i < j, leaving cells empty where a value is not to be had.
 * ExactTableText instead refuses a graph that is not plain and writes the full n by n table. Both
 * read P through ProbabilityOf with the invocation's decimal separator.
 */
#include "ReliabilityCommands.h"

#include <cmath>
#include <optional>

#include "Error.h"
#include "ExactReliability.h"
#include "IntegerText.h"
#include "Messages.h"
#include "ProbabilityTable.h"
#include "RealText.h"
#include "SecondOrderTerms.h"

namespace netrel::cli {
namespace {

constexpr char kPairsHeader[] = "i\tj\tD\tC\tW\testimate\tcorrected\texact\n";

double ProbabilityOf(const Invocation& invocation, char separator) {
    return StoreDouble(TextToReal(invocation.probability, separator));
}

// C p^D + W p^(D+1) in extended precision; p <= 1 keeps it within range.
long double Corrected(std::int64_t c, std::int64_t w, std::int32_t d, double p) {
    // With c = 2, w = 3, d = 2 and p = 0.5 the power is 0.25 and the result 2 * 0.25 + 3 * 0.125 =
    // 0.875.
    const long double power = std::pow(static_cast<long double>(p), d);
    return c * power + w * (power * p);
}

// The exact method for the pairs listing, if the column is wanted and can be filled; the
// refusal of a graph over the limit goes to the notes.
std::optional<ExactReliability> ExactColumn(const Network& network, const Invocation& invocation,
                                            double p, std::ostream& notes) {
    // The range test is negated as a whole so that a NaN p, for which both comparisons are false,
    // also leaves the column empty.
    if (!invocation.exactColumn || !network.plainGraph || !(p >= 0 && p <= 1))
        return std::nullopt;
    ExactReliability exact(*network.plainGraph);
    if (!exact.withinLimit()) {
        notes << "netrel-cli: " << messages::ShownMessage(exact.refusal()) << '\n';
        return std::nullopt;
    }
    return exact;
}

}  // namespace

std::string PairsText(Network network, const Invocation& invocation, std::ostream& notes) {
    const char separator = DecimalSeparatorOf(invocation);
    FillProbabilityTable(network.grid, network.state, invocation.probability, separator);
    const double p = ProbabilityOf(invocation, separator);
    std::optional<SquareMatrix<std::int64_t>> w;
    if (network.plainGraph)
        w = SecondOrderTerms::Count(*network.plainGraph);
    const std::optional<ExactReliability> exact = ExactColumn(network, invocation, p, notes);
    const GraphState& state = network.state;
    const int n = state.N();
    std::string out = kPairsHeader;
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            // False for a pair marked kUnreachable, and for the whole listing when the graph is
            // not plain. The tabs are written all the same, so each row keeps its eight columns.
            const bool hasW = w && (*w)(i, j) != SecondOrderTerms::kUnreachable;
            out += IntegerToText(i) + '\t' + IntegerToText(j) + '\t';
            out += IntegerToText(state.D(i, j)) + '\t' + IntegerToText(state.C(i, j)) + '\t';
            out += hasW ? IntegerToText((*w)(i, j)) : std::string();
            out += '\t';
            out += network.grid.text(j, i);
            out += '\t';
            // The corrected value needs W; p = 0 is left out here although ExactColumn accepts it.
            if (hasW && p > 0 && p <= 1)
                out +=
                    RealToText(Corrected(state.C(i, j), (*w)(i, j), state.D(i, j), p), separator);
            out += '\t';
            if (exact)
                out += RealToText(exact->probability(i, j, p), separator);
            out += '\n';
        }
    }
    return out;
}

std::string ExactTableText(const Network& network, const Invocation& invocation) {
    const char separator = DecimalSeparatorOf(invocation);
    const double p = ProbabilityOf(invocation, separator);
    if (!network.plainGraph)
        throw Error(messages::kExactNeedsPlainGraph);
    const ExactReliability exact(*network.plainGraph);
    const int n = network.state.N();
    SquareMatrix<std::string> texts(n);  // each pair computed once, the table being symmetric
    for (int i = 1; i <= n; ++i) {
        // Starting at j = i takes in the diagonal: for n = 3 that is 6 computed values for 9
        // cells.
        for (int j = i; j <= n; ++j)
            texts(i, j) = texts(j, i) = RealToText(exact.probability(i, j, p), separator);
    }
    std::string out;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            out += texts(i, j);
            out += j < n ? '\t' : '\n';
        }
    }
    return out;
}

}  // namespace netrel::cli
