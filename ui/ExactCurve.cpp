#include "ExactCurve.h"

#include <cmath>

namespace netrel::ui {
namespace {

// Halvings of the interval on the logarithmic scale: about 0.1 % of p after twelve of a twentieth
// of a decade.
constexpr int kNarrowingSteps = 12;

}  // namespace

ExactCurve SampleExactCurve(const ExactReliability& exact, int i, int j, long double count,
                            std::int32_t distance, const std::vector<double>& ps, double tolerance,
                            const std::atomic<bool>& stop) {
    auto departs = [&](double p, long double r) {
        const long double estimate = count * std::pow(static_cast<long double>(p), distance);
        return std::fabs(estimate - r) > tolerance * r;
    };
    ExactCurve curve;
    std::optional<std::size_t> first;  // the first sample where the estimate is off
    for (const double p : ps) {
        if (stop)
            return curve;
        const long double r = exact.probability(i, j, p);
        if (!first && departs(p, r))
            first = curve.p.size();
        curve.p.push_back(p);
        curve.probability.push_back(r);
    }
    if (first) {
        double below = *first > 0 ? curve.p[*first - 1] : curve.p[0];
        double above = curve.p[*first];
        for (int step = 0; step<kNarrowingSteps&& * first> 0; ++step) {
            if (stop)
                return curve;
            const double middle = std::sqrt(below * above);
            (departs(middle, exact.probability(i, j, middle)) ? above : below) = middle;
        }
        curve.departure = above;
    }
    curve.complete = true;
    return curve;
}

}  // namespace netrel::ui
