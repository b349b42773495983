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
                            Progress* progress,
                            const std::function<void(double p, long double r)>& sampled) {
    auto departs = [&](double p, long double r) {
        const long double estimate = count * std::pow(static_cast<long double>(p), distance);
        return std::fabs(estimate - r) > tolerance * r;
    };
    // Each value is one share of the progress, the narrowing steps counted as well.
    constexpr std::int64_t kShare = 1000;
    const auto total = (static_cast<std::int64_t>(ps.size()) + kNarrowingSteps) * kShare;
    std::int64_t done = 0;
    auto value = [&](double p) {
        PartProgress part(progress, done, kShare, total);
        done += kShare;
        return exact.probability(i, j, p, progress != nullptr ? &part : nullptr);
    };
    ExactCurve curve;
    std::optional<std::size_t> first;  // the first sample where the estimate is off
    for (const double p : ps) {
        const long double r = value(p);
        if (!first && departs(p, r))
            first = curve.p.size();
        curve.p.push_back(p);
        curve.probability.push_back(r);
        if (sampled)
            sampled(p, r);
    }
    if (first) {
        double below = *first > 0 ? curve.p[*first - 1] : curve.p[0];
        double above = curve.p[*first];
        for (int step = 0; step<kNarrowingSteps&& * first> 0; ++step) {
            const double middle = std::sqrt(below * above);
            (departs(middle, value(middle)) ? above : below) = middle;
        }
        curve.departure = above;
    }
    Report(progress, total, total);
    curve.complete = true;
    return curve;
}

}  // namespace netrel::ui
