#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "RandomStream.h"
#include "SparseGraph.h"
#include "UnitGraph.h"

namespace netrel {

// A simple graph as the sampler walks it: the neighbours of each vertex with the number of the
// link to each, so that a link's state can be kept once for both of its ends. Read-only once
// built, shared by every thread.
class LinkedGraph {
  public:
    explicit LinkedGraph(const UnitGraph& graph);
    explicit LinkedGraph(const SparseGraph& graph);

    struct Arc {
        int vertex;
        int link;
    };
    int vertexCount() const { return n_; }
    int linkCount() const { return links_; }
    const Arc* begin(int v) const { return arcs_.data() + offsets_[v]; }
    const Arc* end(int v) const { return arcs_.data() + offsets_[v + 1]; }

  private:
    template <typename Graph>
    void build(const Graph& graph);

    int n_;
    int links_ = 0;
    std::vector<int> offsets_;  // arcs of v: arcs_[offsets_[v] .. offsets_[v + 1])
    std::vector<Arc> arcs_;
};

// Draws samples of the event "source and target are connected" when every link works with
// probability p, by growing the cluster of the source one link at a time: a link is decided
// only when it leaves the cluster, and the sample ends when the target joins (connected) or no
// undecided link leaves the cluster (not connected). Links away from the cluster never matter.
//
// Guided by the shortest paths, each link is drawn from the importance distribution that would
// have zero variance if the connection probability of every partial state were its leading term
// C' p^D', where D' is the fewest undecided links that still join the cluster to the target and
// C' the number of such paths: the link is taken with probability proportional to
// p * R(taken) versus (1 - p) * R(refused), and the sample carries the product of the likelihood
// ratios. The ratios of a sample telescope to C p^D times factors 1 + O(p), which is why the
// relative error stays bounded however small p is; a state whose leading term is 0 truly cannot
// connect, so a guided sample never comes back empty. The links decided are always those on the
// current shortest paths, so a sample decides only about D links plus their neighbours.
//
// A share of the guided samples (kUnguidedShare, chosen at the start of each) draws every link
// as it is, in the same order, and every sample is weighed against the mixture of the two ways
// of drawing. A guide that is poor somewhere (the leading terms far below the truth, where
// paths a link or two longer vastly outnumber the shortest) then cannot give a sample more
// than 1 / kUnguidedShare of weight, and the states it neglects are still met at the rate of
// their own probability times that share: the variance stays finite, and what the guide misses
// can be bounded from the samples (see ReliabilityEstimator).
//
// Without a guide the links are drawn as they are (crude sampling, averaged over the links of the
// two ends), which is the better choice when p is large and the connection no rare event.
//
// One sampler per thread; the weights are returned as logarithms, since the probability of a
// long path at small p is far below what a double holds.
class ConnectionSampler {
  public:
    ConnectionSampler(const LinkedGraph& graph, int source, int target, double p);

    enum class Guide { ShortestPaths, None };

    // The share of guided samples drawn without the guide's help.
    static constexpr double kUnguidedShare = 0.1;

    // The logarithm of one sample's weight, an unbiased estimate of the connection probability:
    // -infinity for a sample that does not connect.
    double draw(RandomStream& random, Guide guide);

    // The links a guided sample took, in order (each joined a vertex to the cluster), and those
    // it refused; every other link it left undecided. Valid until the next draw.
    const std::vector<int>& takenLinks() const { return taken_; }
    bool isRefused(int link) const { return refusedIn_[link] == sample_; }

    // Whether the two ends are joined at all.
    bool connected() const { return initialDistance_[source_] != kUnreachable; }
    // ln(C p^D) of the whole graph, the scale of the guided weights.
    double leadingLog() const;
    // Units of work done so far: links decided and vertices visited by the searches. The same
    // for the same samples on any machine, unlike time.
    std::int64_t work() const { return work_; }

  private:
    static constexpr int kUnreachable = INT32_MAX;

    struct Exit {  // an undecided link leaving the cluster
        int link;
        int inside;
        int outside;
    };
    // The shortest ways from the cluster to the target: fewest links and how many paths.
    struct Lead {
        int distance = kUnreachable;
        long double paths = 0;
        void add(int d, long double count);
        double log(double logP) const;
    };

    void searchFromTarget();
    void searchBeyond(int kept);
    void continueSearch(std::size_t head);
    void startSample();
    double drawGuided(RandomStream& random, bool unguided);
    static double MixtureLogWeight(double logOwn, double logUnguided, double logGuided);
    double drawCrude(RandomStream& random);
    std::pair<int, int> growCrudeCluster(int start, RandomStream& random);
    bool inCluster(int v) const { return clusterIn_[v] == sample_; }
    void join(int v);
    std::size_t chooseExit() const;
    Lead leadWithout(std::size_t exit) const;
    Lead leadAfterJoining(int outside) const;
    void updateSearchAfterRefusing(int inside, int outside);
    void removeExit(std::size_t position);

    const LinkedGraph& graph_;
    int source_, target_;
    double p_, logP_, logQ_;
    std::int64_t work_ = 0;

    // Shortest paths to the target over the links not refused: in the whole graph (the start
    // of every sample) and in the current sample.
    std::vector<int> initialDistance_, distance_;
    std::vector<long double> initialPaths_, paths_;
    std::vector<int> initialQueue_, queue_;
    bool searchChanged_ = false;  // since the start of the sample

    // Marks of the current sample, by its number, so nothing needs clearing between samples.
    std::uint64_t sample_ = 1;              // marks of 0 belong to no sample
    std::vector<std::uint64_t> refusedIn_;  // of each link
    std::vector<std::uint64_t> clusterIn_;  // of each vertex
    std::vector<Exit> exits_;
    std::vector<int> taken_;
};

}  // namespace netrel
