#include "ReliabilityCommands.h"

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include "ApproxCommands.h"
#include "Error.h"
#include "ExactReliability.h"
#include "IntegerText.h"
#include "Messages.h"
#include "ProbabilityTable.h"
#include "RealText.h"
#include "SecondOrderTerms.h"

namespace netrel::cli {
namespace {

// The estimate C p^D of every pair at p = 0, where the table refuses to take a logarithm:
// 0 for a pair at a positive distance, C for links of length 0, and the table's fault for a
// negative length.
void FillEstimatesAtZero(CellTable& grid, const GraphState& state, char separator) {
    const int n = state.N();
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const std::int32_t d = state.D(i, j);
            if (d < 0)
                throw Error(messages::kDivisionByZero);
            const long double estimate = i == j ? 1 : (d == 0 ? state.C(i, j) : 0);
            grid.setText(j, i, RealToText(estimate, separator));
        }
    }
}

// The exact method for the pairs listing, if the column is wanted and can be filled; the
// refusal of a graph over the limit goes to the notes.
std::optional<ExactReliability> ExactColumn(const Network& network, const Invocation& invocation,
                                            double p, std::ostream& notes) {
    if (!invocation.exactColumn || !network.plainGraph || !(p >= 0 && p <= 1))
        return std::nullopt;
    ExactReliability exact(*network.plainGraph, ExactLimitsOf(invocation));
    // Over the time budget as over the memory: the column is left empty with the reason and the
    // estimates fill it (the exact command refuses instead).
    const std::string refusal =
        exact.withinLimit() ? exact.runRefusal(exact.allPairsCost()) : exact.refusal();
    if (!refusal.empty()) {
        notes << "netrel-cli: " << messages::ShownMessage(refusal) << '\n';
        return std::nullopt;
    }
    return exact;
}

// Every pair's exact value, once the whole run is known to be within the time budget.
SquareMatrix<long double> ExactValues(const ExactReliability& exact, double p) {
    if (const std::string refusal = exact.runRefusal(exact.allPairsCost()); !refusal.empty())
        throw Error(refusal);
    return exact.allPairs(p);
}

// W of every pair of a plain graph; the first pair whose W is beyond 64 bits, and how many are,
// go to the notes.
std::optional<SquareMatrix<std::int64_t>> SecondOrderColumn(const Network& network,
                                                            std::ostream& notes) {
    if (!network.plainGraph) {
        notes << "netrel-cli: "
              << messages::ShownMessage(messages::PairsNeedPlainGraph(network.notPlainReason))
              << '\n';
        return std::nullopt;
    }
    SquareMatrix<std::int64_t> w = SecondOrderTerms::Count(*network.plainGraph);
    const int n = network.state.N();
    int firstI = 0, firstJ = 0;
    long long beyond = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (w(i, j) != SecondOrderTerms::kBeyondRange)
                continue;
            if (beyond++ == 0)
                std::tie(firstI, firstJ) = std::pair(i, j);
        }
    }
    if (beyond > 0)
        notes << "netrel-cli: "
              << messages::ShownMessage(messages::SecondOrderBeyondRange(firstI, firstJ, beyond))
              << '\n';
    return w;
}

}  // namespace

ExactLimits ExactLimitsOf(const Invocation& invocation) {
    ExactLimits limits;
    limits.memoryBytes = invocation.exactMemory.value_or(limits.memoryBytes);
    limits.seconds = invocation.timeBudget.value_or(limits.seconds);
    return limits;
}

// P as the listing and the exact table take it: a double, 0 included; a value too small to be
// held as a normal double is refused rather than rounded away or stored with fewer digits.
double ProbabilityOf(const Invocation& invocation, char separator) {
    const long double value = TextToReal(invocation.probability, separator);
    if (value != 0 && std::fabs(value) < std::numeric_limits<double>::min())
        throw Error(messages::ProbabilityBelowPrecision(invocation.probability));
    return StoreDouble(value);
}

double EstimateProbabilityOf(const Invocation& invocation, char separator) {
    const double p = ProbabilityOf(invocation, separator);
    if (p < 0)
        throw Error(messages::kNegativeProbability);
    return p;
}

// C p^D + W p^(D+1) in extended precision; 0 <= p <= 1 keeps it within range.
std::string PairsText(Network network, const Invocation& invocation, std::ostream& notes) {
    const char separator = DecimalSeparatorOf(invocation);
    const double p = EstimateProbabilityOf(invocation, separator);
    if (p == 0)
        FillEstimatesAtZero(network.grid, network.state, separator);
    else
        FillProbabilityTable(network.grid, network.state, invocation.probability, separator);
    const std::optional<SquareMatrix<std::int64_t>> w = SecondOrderColumn(network, notes);
    const std::optional<ExactReliability> exact = ExactColumn(network, invocation, p, notes);
    const bool exactRefused = invocation.exactColumn && network.plainGraph && !exact;
    const std::optional<SquareMatrix<long double>> exactValues =
        exact ? std::optional(ExactValues(*exact, p)) : std::nullopt;
    ApproxColumns approx(invocation, p, separator);
    if (network.plainGraph)
        approx.setGraph(*network.plainGraph);
    const GraphState& state = network.state;
    const int n = state.N();
    std::string out = kPairsHeader;
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            const bool hasW = w && (*w)(i, j) >= 0;
            out += IntegerToText(i) + '\t' + IntegerToText(j) + '\t';
            out += IntegerToText(state.D(i, j)) + '\t' + IntegerToText(state.C(i, j)) + '\t';
            out += hasW ? IntegerToText((*w)(i, j)) : std::string();
            out += '\t';
            out += network.grid.text(j, i);
            out += '\t';
            if (hasW && p >= 0 && p <= 1)
                out +=
                    RealToText(Corrected(state.C(i, j), (*w)(i, j), state.D(i, j), p), separator);
            out += '\t';
            if (exactValues)
                out += RealToText((*exactValues)(i, j), separator);
            approx.append(out, i, j, exactRefused);
            out += '\n';
        }
    }
    approx.note(notes);
    return out;
}

std::string ExactTableText(const Network& network, const Invocation& invocation) {
    const char separator = DecimalSeparatorOf(invocation);
    const double p = ProbabilityOf(invocation, separator);
    if (!network.plainGraph)
        throw Error(messages::ExactNeedsPlainGraph(network.notPlainReason));
    if (!(p >= 0 && p <= 1))
        throw Error(messages::kExactProbabilityRange);
    const ExactReliability exact(*network.plainGraph, ExactLimitsOf(invocation));
    if (!exact.withinLimit())
        throw Error(exact.refusal());
    const SquareMatrix<long double> values = ExactValues(exact, p);
    return SymmetricTableText(network.state.N(),
                              [&](int i, int j) { return RealToText(values(i, j), separator); });
}

std::string SymmetricTableText(int n, const std::function<std::string(int, int)>& text) {
    SquareMatrix<std::string> texts(n);  // each pair once, the table being symmetric
    for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j)
            texts(i, j) = texts(j, i) = text(i, j);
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
