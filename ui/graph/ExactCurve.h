#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ExactReliability.h"

namespace netrel::ui {

// The exact connectivity probability of one pair along a range of link probabilities, and
// where the estimate C p^D leaves it.
struct ExactCurve {
    std::vector<double> p;
    std::vector<long double> probability;
    // The smallest p at which the estimate is off the exact value by more than the tolerance.
    std::optional<double> departure;
    bool complete = false;  // false when stopped from outside
};

// Samples R_ij at each of ps (increasing), then narrows down the departure between the last
// sample where the estimate holds and the first where it does not. Tells the progress value by
// value and within each value, so that a curve no longer wanted stops at its next report
// (Cancelled); each sample goes to `sampled`, when given, as soon as it is made. Safe on a
// worker thread: the exact method is only read.
ExactCurve SampleExactCurve(const ExactReliability& exact, int i, int j, long double count,
                            std::int32_t distance, const std::vector<double>& ps, double tolerance,
                            Progress* progress = nullptr,
                            const std::function<void(double p, long double r)>& sampled = {});

}  // namespace netrel::ui
