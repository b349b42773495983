#include "ReliabilityEstimator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>

#include "OrderedBatches.h"

namespace netrel {
namespace {

using Clock = std::chrono::steady_clock;
using Guide = ConnectionSampler::Guide;

constexpr long double kNormalQuantile95 = 1.959963984540054L;
// A kind of sample that none of n samples showed has, with 95 % confidence, a probability
// below 3 / n (the rule of three). Where it would weigh less than the others, as the rare ways
// the leading terms miss do, it moves the mean by less than that share of it: the interval
// is never narrower than 3 / n of the mean. It also keeps a run of equal weights (a single
// path, say) from claiming more than its rounding allows.
constexpr long double kUnseenShare = 3;
// Samples of each kind in the pilot that chooses between them.
constexpr std::int64_t kPilotBatches = 4;
// Below this p crude samples are not even tried. Their spread comes from links that work, each
// with probability p: at small p a pilot sees none of them and takes a sampler of seemingly no
// variance, whose interval then holds the value far less often than it says.
constexpr double kCrudeFrom = 0.05;
// Keeps the pilot's streams apart from those of the estimate itself.
constexpr std::uint64_t kPilotSeedOffset = 0x5DEECE66DULL;

// Mean and spread of weights, added one at a time and merged batch by batch in a fixed order
// (Welford's and Chan's updates: no cancellation when the spread is tiny beside the mean, as it
// is for a well guided estimate).
struct Tally {
    std::int64_t count = 0;
    long double mean = 0;
    long double spread = 0;  // sum of squared deviations from the mean
    long double largest = 0;
    std::int64_t work = 0;

    void add(long double weight) {
        ++count;
        largest = std::max(largest, weight);
        const long double delta = weight - mean;
        mean += delta / count;
        spread += delta * (weight - mean);
    }
    void merge(const Tally& other) {
        const std::int64_t total = count + other.count;
        if (total == 0)
            return;
        const long double delta = other.mean - mean;
        mean += delta * other.count / total;
        spread += other.spread + delta * delta * count * other.count / total;
        largest = std::max(largest, other.largest);
        count = total;
        work += other.work;
    }
};

// What the samples may have missed. A sample weighs at most `heaviest` (1 for crude samples,
// 1 / the unguided share for guided ones, in the tally's scale); a kind of sample none of n
// showed has, with 95 % confidence, a probability below 3 / n, and so adds less than
// 3 * heaviest / n to the mean. Crude samples are held to that while none has connected (their
// mean then says 0, their spread nothing). Guided ones are where their tail is suspect: where the
// mean is far above the guide's leading term (most of the value lies beyond the shortest paths,
// which the guide undervalues), or a single sample carries a large share of the sum. Elsewhere the
// guide is good and the bound, absolute where the value is relative, would only keep a tiny
// probability from ever converging.
struct TailCheck {
    bool guided = false;
    long double heaviest = 1;

    // A mean this many times the leading term says the guide misses most of the value.
    static constexpr long double kTrustedGain = 8;
    // A single weight with this share of the sum says the tail is barely sampled.
    static constexpr long double kLargestShare = 0.05;

    bool suspect(const Tally& tally) const {
        if (!guided || tally.count < 2 || tally.mean <= 0)
            return false;
        return tally.mean > kTrustedGain ||
               tally.largest > kLargestShare * tally.mean * static_cast<long double>(tally.count);
    }

    // The 95 % interval of the mean: 1.96 standard errors and at least 3 / n of the mean on
    // either side, and above no less than what unseen samples could add, where that counts.
    std::pair<long double, long double> interval(const Tally& tally) const {
        if (tally.count < 2)
            return {0, std::numeric_limits<long double>::infinity()};
        const long double halfWidth = ReliabilityEstimator::HalfWidth(
            tally.mean, tally.spread / (tally.count - 1), tally.count);
        long double above = halfWidth;
        if (guided ? suspect(tally) : tally.mean <= 0)
            above =
                std::max(above, heaviest * kUnseenShare / static_cast<long double>(tally.count));
        return {tally.mean - halfWidth, tally.mean + above};
    }

    // The interval's wider side over the mean; infinite while the mean is 0.
    long double relativeHalfWidth(const Tally& tally) const {
        if (tally.count < 2 || tally.mean <= 0)
            return std::numeric_limits<long double>::infinity();
        const auto [low, high] = interval(tally);
        return std::max(high - tally.mean, tally.mean - low) / tally.mean;
    }
};

// When a run of batches ends.
struct StopRule {
    std::int64_t maxBatches = 0;  // 0: no limit
    double relativeError = 0;     // 0: never
    double seconds = 0;           // 0: never
    Clock::time_point start;
    TailCheck tail;

    bool enough(const Tally& tally, std::int64_t batches) const {
        if (maxBatches > 0 && batches >= maxBatches)
            return true;
        return relativeError > 0 && tally.count >= ReliabilityEstimator::kMinSamples &&
               tail.relativeHalfWidth(tally) <= relativeError;
    }
    bool outOfTime() const {
        return seconds > 0 &&
               std::chrono::duration<double>(Clock::now() - start).count() >= seconds;
    }
    // The share of the work done, for the progress, in thousandths.
    std::int64_t thousandths(const Tally& tally, std::int64_t batches) const {
        double share = 0;
        if (seconds > 0)
            share = std::chrono::duration<double>(Clock::now() - start).count() / seconds;
        if (maxBatches > 0)
            share = std::max(share, static_cast<double>(batches) / maxBatches);
        const long double relative = tail.relativeHalfWidth(tally);
        if (relativeError > 0 && std::isfinite(relative) && relative > 0) {
            const long double ratio = relativeError / relative;
            share = std::max(share, static_cast<double>(std::min(1.0L, ratio * ratio)));
        }
        return static_cast<std::int64_t>(std::clamp(share, 0.0, 1.0) * 1000);
    }
};

// One pair's draws: which samples, weighed against which scale.
struct Draws {
    const LinkedGraph& graph;
    int source, target;
    double p;
    Guide guide;
    double scale;  // weights are e^(log weight - scale), near 1 when guided
    std::uint64_t seed;

    using Worker = ConnectionSampler;
    using Batch = Tally;

    ConnectionSampler makeWorker() const { return {graph, source, target, p}; }
    Tally draw(ConnectionSampler& sampler, std::int64_t index) const {
        RandomStream random(RandomStream::KeyOf(seed, static_cast<std::uint64_t>(index)));
        Tally tally;
        const std::int64_t before = sampler.work();
        for (int k = 0; k < ReliabilityEstimator::kBatch; ++k) {
            const double logWeight = sampler.draw(random, guide);
            tally.add(std::isinf(logWeight)
                          ? 0.0L
                          : std::exp(static_cast<long double>(logWeight) - scale));
        }
        tally.work = sampler.work() - before;
        return tally;
    }
};

// Adds one pair's batches in order until the rule says enough.
struct TallyRun {
    explicit TallyRun(const StopRule& stopRule) : rule(stopRule) {}

    const StopRule& rule;
    Tally combined;
    std::int64_t batches = 0;

    bool add(Tally&& batch) {
        combined.merge(batch);
        return rule.enough(combined, ++batches);
    }
    bool outOfTime() const { return rule.outOfTime(); }
    std::int64_t thousandths() const { return rule.thousandths(combined, batches); }
    std::int64_t maxBatches() const { return rule.maxBatches; }
};

// The tally of the draws' batches on `threads` threads until the rule says enough.
Tally Run(const Draws& draws, const StopRule& rule, int threads, Progress* progress) {
    TallyRun combiner(rule);
    OrderedBatches(draws, combiner).run(threads, progress);
    return combiner.combined;
}

// Variance per unit of work, relative to the square of the mean: the cost of a given precision.
// A guided pilot whose tail is suspect has its cost underrated, so crude samples that met the
// connection at all are taken then: their interval holds what it says.
long double CostOfPrecision(const Tally& tally) {
    if (tally.count < 2 || tally.mean <= 0)
        return std::numeric_limits<long double>::infinity();
    const long double relativeVariance =
        tally.spread / (tally.count - 1) / (tally.mean * tally.mean);
    return relativeVariance * static_cast<long double>(tally.work) / tally.count;
}

ReliabilityEstimate Known(long double value) {
    ReliabilityEstimate known;
    known.value = known.low = known.high = value;
    return known;
}

}  // namespace

long double ReliabilityEstimator::HalfWidth(long double mean, long double variance,
                                            std::int64_t count) {
    const auto n = static_cast<long double>(count);
    return std::max(kNormalQuantile95 * std::sqrt(std::max(0.0L, variance) / n),
                    mean * kUnseenShare / n);
}

ReliabilityEstimator::ReliabilityEstimator(const UnitGraph& graph) : graph_(graph) {}

ReliabilityEstimator::ReliabilityEstimator(const SparseGraph& graph) : graph_(graph) {}

ReliabilityEstimate ReliabilityEstimator::estimate(int i, int j, double p,
                                                   const EstimateSettings& settings,
                                                   Progress* progress) const {
    if (i > j)
        std::swap(i, j);
    const std::uint64_t seed = RandomStream::KeyOf(
        settings.seed, static_cast<std::uint64_t>(i) << 32 | static_cast<std::uint32_t>(j));
    if (i == j)
        return Known(1);
    if (p <= 0)
        return Known(0);
    const ConnectionSampler whole(graph_, i, j, p);
    if (!whole.connected())
        return Known(0);
    if (p >= 1)
        return Known(1);

    const int threads = settings.threads > 0
                            ? settings.threads
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    StopRule rule{.seconds = settings.seconds, .start = Clock::now(), .tail = {}};
    const double guidedScale = whole.leadingLog();

    const TailCheck crudeTail{false, 1};
    const TailCheck guidedTail{
        true, std::exp(-std::log(static_cast<long double>(ConnectionSampler::kUnguidedShare)) -
                       static_cast<long double>(guidedScale))};

    // The pilot: the same few batches each way, from streams of their own.
    bool guided = true;
    if (p >= kCrudeFrom) {
        StopRule pilotRule = rule;
        pilotRule.maxBatches = kPilotBatches;
        const std::uint64_t pilotSeed = seed + kPilotSeedOffset;
        const Draws crudePilot{graph_, i, j, p, Guide::None, 0.0, pilotSeed};
        // The pilot heeds the time limit and a cancel as the estimate does: on a dense graph
        // it alone can take long.
        const Tally crude = Run(crudePilot, pilotRule, threads, progress);
        // Crude samples that would reach the request within the fewest samples leave nothing
        // to gain: the guided pilot, dear on dense graphs, is not drawn.
        const long double atFewest =
            crudeTail.relativeHalfWidth(crude) *
            std::sqrt(static_cast<long double>(crude.count) / ReliabilityEstimator::kMinSamples);
        if (settings.relativeError > 0 && atFewest <= settings.relativeError) {
            guided = false;
        } else {
            const Draws guidedPilot{graph_, i, j, p, Guide::ShortestPaths, guidedScale, pilotSeed};
            const Tally guidedTally = Run(guidedPilot, pilotRule, threads, progress);
            guided = guidedTail.suspect(guidedTally)
                         ? crude.mean <= 0
                         : CostOfPrecision(guidedTally) <= CostOfPrecision(crude);
        }
    }

    rule.relativeError = settings.relativeError;
    rule.maxBatches = (settings.maxSamples + kBatch - 1) / kBatch;
    rule.tail = guided ? guidedTail : crudeTail;
    const Draws draws{
        graph_, i, j, p, guided ? Guide::ShortestPaths : Guide::None, guided ? guidedScale : 0.0,
        seed};
    const Tally tally = Run(draws, rule, threads, progress);

    ReliabilityEstimate result;
    result.guided = guided;
    result.suspectTail = rule.tail.suspect(tally);
    result.samples = tally.count;
    const long double scale = std::exp(static_cast<long double>(draws.scale));
    result.value = tally.mean * scale;
    result.standardError =
        tally.count > 1 ? std::sqrt(tally.spread / (tally.count - 1) / tally.count) * scale : 0;
    const auto [low, high] = rule.tail.interval(tally);
    result.low = std::max(0.0L, low * scale);
    result.high = std::isfinite(high) ? std::min(1.0L, high * scale) : 1.0L;
    result.relativeHalfWidth = static_cast<double>(rule.tail.relativeHalfWidth(tally));
    return result;
}

}  // namespace netrel
