/*
 * Turns estimates of the connectivity probability into text, either as three extra cells on a line
 * of the pairs listing or as a full table. Both take their settings from ApproxSettingsOf.
 * ApproxColumns keeps state across a listing: a graph must be set before append can fill cells,
 * append updates the clock and the counts, and note reports those counts, so it belongs after the
 * last append.
 */
#include "ApproxCommands.h"

#include <algorithm>
#include <cmath>

#include "Error.h"
#include "ExactReliability.h"
#include "Messages.h"
#include "RealText.h"
#include "ReliabilityCommands.h"

namespace netrel::cli {
namespace {

// Up to two significant digits, rounded up so that the error shown is never less than the one
// known: 0.0098765 reads 0.0099.
double TwoDigitsUp(double value) {
    // Zero, negative values and NaN go back unchanged, as they have no usable logarithm.
    if (!(value > 0))
        return value;
    // The place of the second significant digit: 0.0123 has floor(log10) = -2, so the unit is
    // 0.001.
    const double unit = std::pow(10.0, std::floor(std::log10(value)) - 1);
    // 12.3 units become 13, giving 0.013. The factor just below 1 keeps a quotient that should be
    // exactly 12 but lands a hair above it from being raised to 13.
    return std::ceil(value / unit * (1 - 1e-12)) * unit;
}

}  // namespace

EstimateSettings ApproxSettingsOf(const Invocation& invocation) {
    EstimateSettings settings;
    settings.relativeError = invocation.approxRelativeError;
    settings.seconds = invocation.approxSeconds;
    settings.seed = invocation.approxSeed;
    return settings;
}

std::string RelativeErrorText(double relative, char separator) {
    return std::isfinite(relative) ? RealToText(TwoDigitsUp(relative), separator) : std::string();
}

std::string ApproxCells(const ReliabilityEstimate& estimate, char separator) {
    // Both tabs are written even when the error text is empty, so the columns stay aligned.
    return RealToText(estimate.value, separator) + '\t' +
           RelativeErrorText(estimate.relativeHalfWidth, separator) +
           (estimate.suspectTail ? "\t1" : "\t0");
}

ApproxColumns::ApproxColumns(const Invocation& invocation, double p, char separator)
    : everywhere_(invocation.approxEverywhere),
      budgetSeconds_(invocation.timeBudget.value_or(ExactLimits::kDefaultSeconds)),
      p_(p),
      separator_(separator),
      settings_(ApproxSettingsOf(invocation)) {}

void ApproxColumns::append(std::string& out, int i, int j, bool exactRefused) {
    out += '\t';
    // Leaves before the clock is touched, so a pair that needs no estimate neither starts the
    // budget nor counts as left empty. The two tabs with the one above still make three cells. A
    // NaN probability also ends here.
    if (!estimator_ || !(p_ >= 0 && p_ <= 1) || !(everywhere_ || exactRefused)) {
        out += "\t\t";
        return;
    }
    const double left = secondsLeft();
    if (left <= 0) {
        ++leftEmpty_;
        out += "\t\t";
        return;
    }
    EstimateSettings settings = settings_;
    // Capped in a copy, so that settings_ keeps the full limit: with 10 seconds a pair and 3 left
    // in the run, this pair gets 3.
    settings.seconds = std::min(settings.seconds, left);
    const ReliabilityEstimate estimate = estimator_->estimate(i, j, p_, settings);
    suspect_ += estimate.suspectTail ? 1 : 0;
    out += ApproxCells(estimate, separator_);
}

double ApproxColumns::secondsLeft() {
    const Clock::time_point now = Clock::now();
    // The first call starts the clock and so returns the whole budget. Time spent between later
    // calls, on other work too, counts against it.
    if (!started_)
        started_ = now;
    return budgetSeconds_ - std::chrono::duration<double>(now - *started_).count();
}

void ApproxColumns::note(std::ostream& notes) const {
    if (leftEmpty_ > 0)
        notes << "netrel-cli: " << messages::ApproxRunSpent(leftEmpty_, budgetSeconds_) << '\n';
    if (suspect_ > 0)
        notes << "netrel-cli: " << messages::ApproxSuspectTails(suspect_) << '\n';
}

std::string ApproxTableText(const Network& network, const Invocation& invocation) {
    const char separator = DecimalSeparatorOf(invocation);
    const double p = ProbabilityOf(invocation, separator);
    // Must precede the estimator, which dereferences plainGraph.
    if (!network.plainGraph)
        throw Error(messages::ApproxNeedsPlainGraph(network.notPlainReason));
    if (!(p >= 0 && p <= 1))
        throw Error(messages::kApproxProbabilityRange);
    const ReliabilityEstimator estimator(*network.plainGraph);
    // Shared by all cells: each estimate has the same seed and its own full time limit, with no
    // budget for the table as a whole.
    const EstimateSettings settings = ApproxSettingsOf(invocation);
    return SymmetricTableText(network.state.N(), [&](int i, int j) {
        return RealToText(estimator.estimate(i, j, p, settings).value, separator);
    });
}

}  // namespace netrel::cli
