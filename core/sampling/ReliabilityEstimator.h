#pragma once

#include <cstdint>

#include "ConnectionSampler.h"
#include "Progress.h"
#include "UnitGraph.h"

namespace netrel {

// When an estimate stops, and where its randomness comes from.
struct EstimateSettings {
    static constexpr double kDefaultRelativeError = 0.01;
    static constexpr double kDefaultSeconds = 10;
    // Stop once the 95 % half-width is at most this share of the estimate; 0: never.
    double relativeError = kDefaultRelativeError;
    // Stop after this long in any case (the only stop that depends on the machine); 0: never.
    double seconds = kDefaultSeconds;
    // Stop after this many samples (rounded up to whole batches); 0: no limit.
    std::int64_t maxSamples = 0;
    std::uint64_t seed = 1;
    // Threads drawing samples; 0: one for every core. The result does not depend on it.
    int threads = 0;
};

// An estimate of a connection probability with its error.
struct ReliabilityEstimate {
    long double value = 0;
    long double standardError = 0;
    long double low = 0, high = 0;  // the 95 % confidence interval, within [0, 1]
    // The interval's wider side before the clipping, over the value.
    double relativeHalfWidth = 0;
    std::int64_t samples = 0;  // 0 when the value is known without sampling
    bool guided = false;       // drawn along the shortest paths rather than as they are
    // The guided samples' weights showed a tail the samples may not have seen the whole of: the
    // interval reaches up to what the unseen samples could add (see TailCheck), and never
    // stops on the relative error before that is small.
    bool suspectTail = false;
};

// Unbiased estimates of R_ij(p), the probability that i and j are connected when every link
// works independently with probability p, for graphs beyond the exact method.
//
// Each pair first draws a short pilot with and without the shortest-path guide (see
// ConnectionSampler) and keeps the one with the smaller variance per unit of work: the guide
// wins wherever the connection is rare, which is where it matters, crude sampling where p is
// large. Samples are drawn in batches, batch b from a stream of its own derived from the seed
// and b, on every thread; the batches are combined in their order and the stop rules checked
// after each, so that the result depends on the seed alone, whatever the thread count, unless
// the time budget ends it first. The interval is the normal one, mean +- 1.96 standard errors.
class ReliabilityEstimator {
  public:
    static constexpr int kBatch = 64;
    // Fewest samples before the relative error may stop a run: the variance of fewer is itself
    // too uncertain for the interval to hold what it says.
    static constexpr std::int64_t kMinSamples = 1024;

    // The half-width of the 95 % interval of the mean of `count` samples of this variance: 1.96
    // standard errors, and never less than 3 / count of the mean.
    static long double HalfWidth(long double mean, long double variance, std::int64_t count);

    explicit ReliabilityEstimator(const UnitGraph& graph);
    explicit ReliabilityEstimator(const SparseGraph& graph);

    // The estimate for the vertices i, j in 1..n and p in [0, 1], the same for j, i: the samples
    // grow from the smaller vertex, from streams of the seed and the pair. Exact without
    // sampling for i == j, p of 0 or 1 and pairs that are not joined at all. The progress hears
    // the share of the work done in thousandths, and may cancel.
    ReliabilityEstimate estimate(int i, int j, double p, const EstimateSettings& settings,
                                 Progress* progress = nullptr) const;

  private:
    LinkedGraph graph_;
};

}  // namespace netrel
