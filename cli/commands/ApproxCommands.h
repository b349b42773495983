#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "Arguments.h"
#include "Commands.h"
#include "ReliabilityEstimator.h"
#include "SparseGraph.h"
#include "UnitGraph.h"

namespace netrel::cli {

// The header cells that end the pairs listing's header, before its line end.
inline constexpr char kApproxHeaderCells[] = "\tapprox\tapprox_rel_err\tapprox_suspect";

// When the invocation's estimates stop, and their seed.
EstimateSettings ApproxSettingsOf(const Invocation& invocation);

// A relative 95 % half-width rounded up to two significant digits; empty when infinite (no
// sample connected within the time).
std::string RelativeErrorText(double relative, char separator);

// "approx<TAB>approx_rel_err<TAB>approx_suspect" of an estimate: the value, its 95 % half-width
// over the value rounded up to two significant digits (empty when no sample connected within the
// time), and 1 where the interval rests on a suspect tail of the weights, 0 elsewhere.
std::string ApproxCells(const ReliabilityEstimate& estimate, char separator);

// The columns approx, approx_rel_err and approx_suspect of the pairs listing, filled for a pair
// whose exact value is refused, or for every pair with --approx, when the graph is plain and 0 <= p
// <= 1. The estimates of one run share its time budget (--time-budget): a listing of many pairs of
// a large graph would otherwise run for days. Pairs reached after the budget is spent keep empty
// cells, counted for a note at the end.
class ApproxColumns {
  public:
    ApproxColumns(const Invocation& invocation, double p, char separator);

    // The graph of the listing; without it the columns stay empty.
    void setGraph(const UnitGraph& graph) { estimator_.emplace(graph); }
    void setGraph(const SparseGraph& graph) { estimator_.emplace(graph); }

    // Appends a tab and the cells of the pair i, j, empty unless they are to be filled.
    void append(std::string& out, int i, int j, bool exactRefused);

    // The notes on the pairs left empty when the budget was spent and on the estimates of a
    // suspect tail; nothing when there were none.
    void note(std::ostream& notes) const;

  private:
    using Clock = std::chrono::steady_clock;
    // The seconds left of the run's budget, counted from the first estimate.
    double secondsLeft();

    bool everywhere_;
    double budgetSeconds_;
    std::optional<Clock::time_point> started_;
    long long leftEmpty_ = 0;
    long long suspect_ = 0;
    double p_;
    char separator_;
    EstimateSettings settings_;
    std::optional<ReliabilityEstimator> estimator_;
};

// The N x N table of estimates, 1 on the diagonal, in the table's number text; refuses a graph
// that is not plain and p outside [0, 1].
std::string ApproxTableText(const Network& network, const Invocation& invocation);

}  // namespace netrel::cli
