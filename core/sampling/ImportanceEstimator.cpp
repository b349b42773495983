#include "ImportanceEstimator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "BlockTree.h"
#include "Error.h"
#include "LinkShares.h"
#include "Messages.h"
#include "OrderedBatches.h"
#include "PivotalLinks.h"

namespace netrel {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// A link found pivotal in a sample, with the sample's weight.
struct Hit {
    int link;
    long double weight;
};

// One pair's samples, each with its pivotal links: guided, or drawn as they are (crude) where
// the connection is no rare event.
struct PivotDraws {
    struct Worker {
        ConnectionSampler sampler;
        PivotalLinks pivots;
    };
    using Batch = std::vector<Hit>;

    const LinkedGraph& graph;
    int source, target;
    double p;
    bool guided;
    double scale;  // weights are e^(log weight - scale), near 1; 0 for crude samples
    std::uint64_t seed;

    Worker makeWorker() const { return {{graph, source, target, p}, PivotalLinks(graph)}; }
    Batch draw(Worker& worker, std::int64_t index) const {
        RandomStream random(RandomStream::KeyOf(seed, static_cast<std::uint64_t>(index)));
        Batch hits;
        for (int k = 0; k < ReliabilityEstimator::kBatch; ++k) {
            if (!guided) {
                for (const int link : worker.pivots.find(nullptr, p, random, source, target))
                    hits.push_back({link, 1});
                continue;
            }
            const double logWeight =
                worker.sampler.draw(random, ConnectionSampler::Guide::ShortestPaths);
            if (std::isinf(logWeight))
                continue;
            const long double weight = std::exp(static_cast<long double>(logWeight) - scale);
            for (const int link : worker.pivots.find(&worker.sampler, p, random, source, target))
                hits.push_back({link, weight});
        }
        return hits;
    }
};

// The sums of every link's weights, batch by batch in order, and when they are enough.
class PivotTallies {
  public:
    PivotTallies(const std::vector<double>& shares, const EstimateSettings& settings, int top)
        : shares_(shares),
          sum_(shares.size()),
          squares_(shares.size()),
          settings_(settings),
          top_(top),
          start_(Clock::now()) {}

    bool add(std::vector<Hit>&& hits) {
        for (const Hit& hit : hits) {
            if (sum_[hit.link] <= 0 && hit.weight > 0)
                found_.push_back(hit.link);
            sum_[hit.link] += hit.weight;
            squares_[hit.link] += hit.weight * hit.weight;
        }
        count_ += ReliabilityEstimator::kBatch;
        ++batches_;
        if (maxBatches() > 0 && batches_ >= maxBatches())
            return true;
        return settings_.relativeError > 0 && count_ >= ReliabilityEstimator::kMinSamples &&
               worstLeader() <= settings_.relativeError;
    }
    bool outOfTime() const { return settings_.seconds > 0 && elapsed() >= settings_.seconds; }
    std::int64_t maxBatches() const {
        return (settings_.maxSamples + ReliabilityEstimator::kBatch - 1) /
               ReliabilityEstimator::kBatch;
    }
    std::int64_t thousandths() const {
        double share = settings_.seconds > 0 ? elapsed() / settings_.seconds : 0;
        if (maxBatches() > 0)
            share = std::max(share, static_cast<double>(batches_) / maxBatches());
        const double worst = worstLeader();
        if (settings_.relativeError > 0 && std::isfinite(worst) && worst > 0) {
            const double ratio = settings_.relativeError / worst;
            share = std::max(share, std::min(1.0, ratio * ratio));
        }
        return static_cast<std::int64_t>(std::clamp(share, 0.0, 1.0) * 1000);
    }

    std::int64_t count() const { return count_; }
    long double mean(int link) const { return sum_[link] / static_cast<long double>(count_); }
    // The 95 % half-width over the mean; infinite while the mean is 0.
    double relativeHalfWidth(int link) const {
        if (count_ < 2 || sum_[link] <= 0)
            return kInfinite;
        const auto n = static_cast<long double>(count_);
        const long double variance = (squares_[link] - sum_[link] * sum_[link] / n) / (n - 1);
        return static_cast<double>(ReliabilityEstimator::HalfWidth(mean(link), variance, count_) /
                                   mean(link));
    }

  private:
    double elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

    // The largest relative error among the `top` links of largest estimate, ties by share;
    // infinite while no link has been found pivotal.
    double worstLeader() const {
        std::vector<int> found = found_;
        if (found.empty())
            return kInfinite;
        const auto leads = [&](int a, int b) {
            return sum_[a] != sum_[b] ? sum_[a] > sum_[b] : shares_[a] > shares_[b];
        };
        const auto end = found.begin() + std::min<std::ptrdiff_t>(top_, std::ssize(found));
        std::partial_sort(found.begin(), end, found.end(), leads);
        double worst = 0;
        for (auto link = found.begin(); link != end; ++link)
            worst = std::max(worst, relativeHalfWidth(*link));
        return worst;
    }

    const std::vector<double>& shares_;  // by link number
    std::vector<long double> sum_, squares_;
    // The links of positive sum, each once, so that a large graph's other links cost nothing.
    std::vector<int> found_;
    std::int64_t count_ = 0, batches_ = 0;
    const EstimateSettings& settings_;
    int top_;
    Clock::time_point start_;
};

// The number the sampler gives each link of the list, found from its smaller end.
std::vector<int> LinkNumbers(const LinkedGraph& graph, const std::vector<LinkImportance>& links) {
    std::vector<int> numbers;
    numbers.reserve(links.size());
    for (const LinkImportance& link : links) {
        const auto* arc =
            std::find_if(graph.begin(link.u), graph.end(link.u),
                         [&](const LinkedGraph::Arc& a) { return a.vertex == link.v; });
        numbers.push_back(arc->link);
    }
    return numbers;
}

// Whether each link of the list lies on some simple path between i and j, in a block on their
// way; without the block tree (a graph beyond the grid's size) every link may.
std::vector<bool> MayMatter(const UnitGraph* graph, const std::vector<LinkImportance>& links, int i,
                            int j) {
    if (graph == nullptr)
        return std::vector<bool>(links.size(), true);
    const BlockTree tree(*graph);
    std::set<std::pair<int, int>> onTheWay;
    for (const BlockTree::Passage& passage : tree.path(i, j)) {
        for (const auto& [u, v] : tree.blocks()[passage.block].edges)
            onTheWay.insert(std::minmax(u, v));
    }
    std::vector<bool> may;
    for (const LinkImportance& link : links)
        may.push_back(onTheWay.contains({link.u, link.v}));
    return may;
}

int ThreadsOf(const EstimateSettings& settings) {
    return settings.threads > 0
               ? settings.threads
               : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

ImportanceEstimator::ImportanceEstimator(const UnitGraph& graph) : unit_(&graph), graph_(graph) {}

ImportanceEstimator::ImportanceEstimator(const SparseGraph& graph)
    : sparse_(&graph), graph_(graph) {}

// The connection probability's estimator chooses between guided and crude samples by a short
// pilot of each (only from the p where crude ones may win); the importance follows its choice,
// since the pivotal links are seen where the connection is.
// The pilot heeds the time limit and a cancel: on a dense graph it alone can take long.
bool ImportanceEstimator::GuidedIsCheaper(int i, int j, double p, const EstimateSettings& settings,
                                          Progress* progress) const {
    EstimateSettings pilot = settings;
    pilot.relativeError = 0;
    pilot.maxSamples = ReliabilityEstimator::kBatch;
    const auto choice = [&](const auto& graph) {
        return ReliabilityEstimator(graph).estimate(i, j, p, pilot, progress).guided;
    };
    return unit_ != nullptr ? choice(*unit_) : choice(*sparse_);
}

ImportanceEstimate ImportanceEstimator::known(int i, int j, double p) const {
    ImportanceEstimate result;
    for (const LinkShare& share :
         unit_ != nullptr ? ShortestPathShares(*unit_, i, j) : ShortestPathShares(*sparse_, i, j))
        result.links.push_back(LinkImportance{share.u, share.v, share.share, 0, 0});
    if (i == j)
        return result;
    if (p <= 0) {  // only a link joining the pair directly can join it
        for (LinkImportance& link : result.links)
            link.importance = link.u == std::min(i, j) && link.v == std::max(i, j) ? 1 : 0;
        return result;
    }
    if (p >= 1) {  // every link works: those that alone join the pair decide it
        PivotalLinks pivots(graph_);
        RandomStream unused(0);
        const std::vector<int> numbers = LinkNumbers(graph_, result.links);
        const std::vector<int>& pivotal = pivots.find(nullptr, 1, unused, i, j);
        for (std::size_t k = 0; k < numbers.size(); ++k)
            result.links[k].importance = std::ranges::count(pivotal, numbers[k]) > 0 ? 1 : 0;
    }
    return result;
}

ImportanceEstimate ImportanceEstimator::estimate(int i, int j, double p,
                                                 const EstimateSettings& settings, int top,
                                                 Progress* progress) const {
    if (!(p >= 0 && p <= 1))
        throw Error(std::string(messages::kApproxProbabilityRange));
    if (i > j)
        std::swap(i, j);
    ImportanceEstimate result = known(i, j, p);
    if (i == j || p <= 0 || p >= 1)
        return result;
    const ConnectionSampler whole(graph_, i, j, p);
    if (!whole.connected())
        return result;

    const std::vector<int> numbers = LinkNumbers(graph_, result.links);
    std::vector<double> shares(static_cast<std::size_t>(graph_.linkCount()));
    for (std::size_t k = 0; k < numbers.size(); ++k)
        shares[numbers[k]] = result.links[k].share;
    const std::uint64_t seed = RandomStream::KeyOf(
        settings.seed, static_cast<std::uint64_t>(i) << 32 | static_cast<std::uint32_t>(j));
    const auto start = std::chrono::steady_clock::now();
    const bool guided = GuidedIsCheaper(i, j, p, settings, progress);
    // The time limit covers the pilot and the samples together.
    EstimateSettings rest = settings;
    if (settings.seconds > 0) {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        rest.seconds = std::max(1e-3, settings.seconds - spent.count());
    }
    const PivotDraws draws{graph_, i, j, p, guided, guided ? whole.leadingLog() : 0.0, seed};
    PivotTallies tallies(shares, rest, top > 0 ? top : kDefaultTop);
    OrderedBatches(draws, tallies).run(ThreadsOf(settings), progress);

    result.samples = tallies.count();
    const long double scale = std::exp(static_cast<long double>(draws.scale)) / p;
    // A link no sample found deciding the connection decides it, with 95 % confidence, in less
    // than 3 / n of the samples (the rule of three), each weighing at most a probability of 1
    // (crude) or 1 / the unguided share (guided) over p.
    const long double heaviest = guided ? 1 / ConnectionSampler::kUnguidedShare : 1;
    const long double unseen =
        std::min(1.0L, 3 * heaviest / (static_cast<long double>(tallies.count()) * p));
    const std::vector<bool> may = MayMatter(unit_, result.links, i, j);
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        LinkImportance& link = result.links[k];
        link.importance = tallies.mean(numbers[k]) * scale;
        link.relativeError = may[k] ? tallies.relativeHalfWidth(numbers[k]) : 0;
        if (!may[k])
            link.high = 0;
        else if (link.importance > 0)
            link.high = link.importance * (1 + link.relativeError);
        else
            link.high = unseen;
    }
    return result;
}

}  // namespace netrel
