#include "ConnectionSampler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace netrel {
namespace {

constexpr double kNever = -std::numeric_limits<double>::infinity();

// ln(e^a + e^b) without overflow, either side possibly -infinity.
double LogSum(double a, double b) {
    if (a < b)
        std::swap(a, b);
    if (b == kNever)
        return a;
    return a + std::log1p(std::exp(b - a));
}

// Guided, neither way of a link that both may connect is drawn less often than this. The
// leading terms are exact only as p -> 0: a way they make rarer than 1 in 100 would carry the
// correction they miss on samples too few to show it in the variance, and the interval would
// hold the value less often than it says. Bounded away from 0 the ratios stay bounded, at a
// cost in variance that does not depend on p.
constexpr double kLeastShare = 0.01;

// The probability of taking a link whose two ways weigh e^taken and e^refused.
double TakingProbability(double taken, double refused) {
    if (refused == kNever)
        return 1;
    if (taken == kNever)
        return 0;
    return std::clamp(std::exp(taken - LogSum(taken, refused)), kLeastShare, 1 - kLeastShare);
}

}  // namespace

LinkedGraph::LinkedGraph(const UnitGraph& graph) : n_(graph.vertexCount()) {
    build(graph);
}

LinkedGraph::LinkedGraph(const SparseGraph& graph) : n_(graph.vertexCount()) {
    build(graph);
}

template <typename Graph>
void LinkedGraph::build(const Graph& graph) {
    offsets_.assign(static_cast<std::size_t>(n_) + 2, 0);
    for (int v = 1; v <= n_; ++v)
        offsets_[v + 1] = offsets_[v] + static_cast<int>(graph.neighbours(v).size());
    arcs_.resize(static_cast<std::size_t>(offsets_[n_ + 1]));
    std::vector<int> filled(offsets_.begin(), offsets_.end() - 1);
    for (int v = 1; v <= n_; ++v) {
        for (const int w : graph.neighbours(v)) {
            if (w < v)
                continue;  // each link numbered once, from its smaller end
            arcs_[filled[v]++] = {w, links_};
            arcs_[filled[w]++] = {v, links_};
            ++links_;
        }
    }
}

void ConnectionSampler::Lead::add(int d, long double count) {
    if (d < distance) {
        distance = d;
        paths = count;
    } else if (d == distance) {
        paths += count;
    }
}

double ConnectionSampler::Lead::log(double logP) const {
    if (distance == kUnreachable)
        return kNever;
    return static_cast<double>(std::log(paths)) + distance * logP;
}

ConnectionSampler::ConnectionSampler(const LinkedGraph& graph, int source, int target, double p)
    : graph_(graph),
      source_(source),
      target_(target),
      p_(p),
      logP_(std::log(p)),
      logQ_(std::log1p(-p)),
      distance_(static_cast<std::size_t>(graph.vertexCount()) + 1),
      paths_(distance_.size()),
      refusedIn_(static_cast<std::size_t>(graph.linkCount()), 0),
      clusterIn_(distance_.size(), 0) {
    queue_.reserve(distance_.size());
    searchFromTarget();
    initialDistance_ = distance_;
    initialPaths_ = paths_;
    initialQueue_ = queue_;
}

double ConnectionSampler::leadingLog() const {
    Lead whole;
    whole.add(initialDistance_[source_], initialPaths_[source_]);
    return whole.log(logP_);
}

void ConnectionSampler::searchFromTarget() {
    std::fill(distance_.begin(), distance_.end(), kUnreachable);
    std::fill(paths_.begin(), paths_.end(), 0.0L);
    queue_.assign(1, target_);
    distance_[target_] = 0;
    paths_[target_] = 1;
    continueSearch(0);
}

// The vertices up to `kept` links from the target keep their distances and counts: no
// shortest path from them runs along a link beyond that layer. The search goes on from there;
// the queue holds the vertices by distance.
void ConnectionSampler::searchBeyond(int kept) {
    const auto firstBeyond = std::partition_point(queue_.begin(), queue_.end(),
                                                  [&](int v) { return distance_[v] <= kept; });
    for (auto v = firstBeyond; v != queue_.end(); ++v) {
        distance_[*v] = kUnreachable;
        paths_[*v] = 0;
    }
    queue_.erase(firstBeyond, queue_.end());
    const auto firstKept = std::partition_point(queue_.begin(), queue_.end(),
                                                [&](int v) { return distance_[v] < kept; });
    continueSearch(static_cast<std::size_t>(firstKept - queue_.begin()));
}

void ConnectionSampler::continueSearch(std::size_t head) {
    for (; head < queue_.size(); ++head) {
        const int u = queue_[head];
        const int further = distance_[u] + 1;
        for (const LinkedGraph::Arc* arc = graph_.begin(u); arc != graph_.end(u); ++arc) {
            if (isRefused(arc->link))
                continue;
            if (distance_[arc->vertex] == kUnreachable) {
                distance_[arc->vertex] = further;
                queue_.push_back(arc->vertex);
            }
            if (distance_[arc->vertex] == further)
                paths_[arc->vertex] += paths_[u];
        }
        work_ += graph_.end(u) - graph_.begin(u);
    }
}

void ConnectionSampler::startSample() {
    ++sample_;
    if (searchChanged_) {
        distance_ = initialDistance_;
        paths_ = initialPaths_;
        queue_ = initialQueue_;
        searchChanged_ = false;
    }
    exits_.clear();
    taken_.clear();
    join(source_);
}

// The exits into v become links within the cluster and leave the list, since the leading terms
// are sums over the list.
void ConnectionSampler::join(int v) {
    clusterIn_[v] = sample_;
    for (std::size_t k = exits_.size(); k-- > 0;) {
        if (exits_[k].outside == v)
            removeExit(k);
    }
    for (const LinkedGraph::Arc* arc = graph_.begin(v); arc != graph_.end(v); ++arc) {
        if (!inCluster(arc->vertex) && !isRefused(arc->link))
            exits_.push_back({arc->link, v, arc->vertex});
    }
}

void ConnectionSampler::removeExit(std::size_t position) {
    exits_[position] = exits_.back();
    exits_.pop_back();
}

// The exit on a shortest path to the target; the first of them, for reproducible samples.
std::size_t ConnectionSampler::chooseExit() const {
    std::size_t best = 0;
    for (std::size_t k = 1; k < exits_.size(); ++k) {
        if (distance_[exits_[k].outside] < distance_[exits_[best].outside])
            best = k;
    }
    return best;
}

ConnectionSampler::Lead ConnectionSampler::leadWithout(std::size_t exit) const {
    Lead lead;
    for (std::size_t k = 0; k < exits_.size(); ++k) {
        const int w = exits_[k].outside;
        if (k != exit && distance_[w] != kUnreachable)
            lead.add(distance_[w] + 1, paths_[w]);
    }
    return lead;
}

// The paths that leave `outside` once it has joined the cluster avoid the cluster, so the
// counts of the search stay valid for them.
ConnectionSampler::Lead ConnectionSampler::leadAfterJoining(int outside) const {
    Lead lead;
    for (const Exit& exit : exits_) {
        if (exit.outside != outside && distance_[exit.outside] != kUnreachable)
            lead.add(distance_[exit.outside] + 1, paths_[exit.outside]);
    }
    for (const LinkedGraph::Arc* arc = graph_.begin(outside); arc != graph_.end(outside); ++arc) {
        const int w = arc->vertex;
        if (!inCluster(w) && !isRefused(arc->link) && distance_[w] != kUnreachable)
            lead.add(distance_[w] + 1, paths_[w]);
    }
    return lead;
}

// Keeps the search right for the refusal of the link from the cluster vertex `inside` to
// `outside`. A link that no shortest path to the target runs along changes nothing. One that
// leads from `inside` towards the target takes its paths off those of `inside`; as long as
// `inside` keeps another link towards the target, its distance stays, and only the counts of
// vertices whose shortest paths cross the cluster would change, which never lead: they are
// left as they are. Any other change searches again.
void ConnectionSampler::updateSearchAfterRefusing(int inside, int outside) {
    const int di = distance_[inside], dout = distance_[outside];
    if (di == kUnreachable || dout == kUnreachable || (di != dout + 1 && dout != di + 1))
        return;
    searchChanged_ = true;
    if (di == dout + 1) {
        for (const LinkedGraph::Arc* arc = graph_.begin(inside); arc != graph_.end(inside); ++arc) {
            if (arc->vertex != outside && !isRefused(arc->link) && distance_[arc->vertex] == dout) {
                paths_[inside] -= paths_[outside];
                return;
            }
        }
    }
    searchBeyond(std::min(di, dout));
}

double ConnectionSampler::draw(RandomStream& random, Guide guide) {
    if (guide == Guide::None)
        return drawCrude(random);
    startSample();
    const bool unguided = random.uniform() < kUnguidedShare;
    return drawGuided(random, unguided);
}

// The weight of a sample drawn from the mixture: its own probability over that of drawing it,
// the share of unguided draws giving it the probability of its unguided way and the rest the
// guide's.
double ConnectionSampler::MixtureLogWeight(double logOwn, double logUnguided, double logGuided) {
    static const double logUnguidedShare = std::log(kUnguidedShare);
    static const double logGuidedShare = std::log1p(-kUnguidedShare);
    return logOwn - LogSum(logUnguidedShare + logUnguided, logGuidedShare + logGuided);
}

// A link whose taking leads nowhere is refused in unguided samples too: taking it could only
// lead the sample astray. A link whose refusal leaves no way to the target is not taken for
// sure, though: unguided samples that took every such link would all carry the same tiny
// weight, a precise-looking sum that hides the few heavy samples beside it.
double ConnectionSampler::drawGuided(RandomStream& random, bool unguided) {
    double logOwn = 0, logUnguided = 0, logGuided = 0;
    while (!exits_.empty()) {
        const std::size_t chosen = chooseExit();
        const Exit exit = exits_[chosen];
        work_ += static_cast<std::int64_t>(exits_.size());
        const double ifTaken =
            exit.outside == target_ ? 0.0 : leadAfterJoining(exit.outside).log(logP_);
        const double ifRefused = leadWithout(chosen).log(logP_);
        const double take = TakingProbability(logP_ + ifTaken, logQ_ + ifRefused);
        const bool forced = take == 0;
        const bool taken = random.uniform() < (unguided && !forced ? p_ : take);
        logOwn += taken ? logP_ : logQ_;
        if (!forced) {
            logUnguided += taken ? logP_ : logQ_;
            logGuided += taken ? std::log(take) : std::log1p(-take);
        }
        if (taken) {
            taken_.push_back(exit.link);
            if (exit.outside == target_)
                return MixtureLogWeight(logOwn, logUnguided, logGuided);
            join(exit.outside);
        } else {
            refusedIn_[exit.link] = sample_;
            removeExit(chosen);
            updateSearchAfterRefusing(exit.inside, exit.outside);
        }
    }
    return kNever;
}

// The links of the two ends are never drawn: the clusters of the source's neighbours are grown
// without them, each link leaving a cluster drawn once, when it is met, and the probability that
// the ends' links join the source to the target through one of these clusters is taken exactly.
// This is the crude sample averaged over the ends' links, of the same mean and less variance
// (much less where an end has few links, a corner of a grid say).
double ConnectionSampler::drawCrude(RandomStream& random) {
    ++sample_;
    clusterIn_[source_] = clusterIn_[target_] = sample_;
    const double refused = 1 - p_;
    double missed = 1;  // the probability that no cluster joins the ends
    for (const LinkedGraph::Arc* arc = graph_.begin(source_); arc != graph_.end(source_); ++arc) {
        if (arc->vertex == target_) {
            missed *= refused;
            continue;
        }
        if (inCluster(arc->vertex))
            continue;  // in a cluster met already
        const auto [fromSource, toTarget] = growCrudeCluster(arc->vertex, random);
        missed *= 1 - (1 - std::pow(refused, fromSource)) * (1 - std::pow(refused, toTarget));
    }
    return missed < 1 ? std::log1p(-missed) : kNever;
}

// Grows the cluster of `start` over drawn links, the ends left out; the links from the cluster
// to the source and to the target, counted.
std::pair<int, int> ConnectionSampler::growCrudeCluster(int start, RandomStream& random) {
    int fromSource = 0, toTarget = 0;
    exits_.clear();
    const auto join = [&](int v) {
        clusterIn_[v] = sample_;
        for (const LinkedGraph::Arc* arc = graph_.begin(v); arc != graph_.end(v); ++arc) {
            if (arc->vertex == source_)
                ++fromSource;
            else if (arc->vertex == target_)
                ++toTarget;
            else if (!inCluster(arc->vertex))
                exits_.push_back({arc->link, v, arc->vertex});
        }
    };
    join(start);
    while (!exits_.empty()) {
        const Exit exit = exits_.back();
        exits_.pop_back();
        ++work_;
        if (!inCluster(exit.outside) && random.uniform() < p_)
            join(exit.outside);
    }
    return {fromSource, toTarget};
}

}  // namespace netrel
