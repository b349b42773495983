#pragma once

#include <cstdint>
#include <vector>

#include "ConnectionSampler.h"
#include "RandomStream.h"

namespace netrel {

// The links on which the connection of two vertices hinges in one sample of the links' states:
// the working links whose failure alone would part them. Their count over samples gives the
// Birnbaum importance, since R_ij(e up) - R_ij(e down) is the probability, over the other
// links, that e decides the connection, and e decides a connected sample exactly when it works
// and is such a link: I_e = P(connected and e pivotal) / p.
//
// A sample drawn by the guided sampler decides only the links it needed; the others are drawn
// here as they are (each working with probability p), which leaves the likelihood ratio of the
// sample as it was: the sampler's choices never depended on them. Only the component of the
// source is ever drawn. One per thread.
class PivotalLinks {
  public:
    explicit PivotalLinks(const LinkedGraph& graph);

    // The pivotal links of the sample `decided` left (all links drawn afresh when it is null),
    // in order from the target towards the source; none when source and target are not
    // connected. Valid until the next call.
    const std::vector<int>& find(const ConnectionSampler* decided, double p, RandomStream& random,
                                 int source, int target);

    // Units of work done so far: links met by the searches.
    std::int64_t work() const { return work_; }

  private:
    bool works(int link, const ConnectionSampler* decided, double p, RandomStream& random);
    void search(const ConnectionSampler* decided, double p, RandomStream& random, int source);
    bool visited(int v) const { return visitedIn_[v] == sample_; }

    const LinkedGraph& graph_;
    std::uint64_t sample_ = 0;
    std::int64_t work_ = 0;
    // A link's state, once drawn or taken from the sample, carries the sample's number.
    std::vector<std::uint64_t> stateIn_;
    std::vector<char> up_;
    // The depth-first search: entry times, the lowest entry time reachable from each subtree
    // by one link back, and the tree link to each vertex.
    std::vector<std::uint64_t> visitedIn_;
    std::vector<int> entry_, low_, parent_, parentLink_;
    struct Frame {
        int vertex;
        const LinkedGraph::Arc* next;
    };
    std::vector<Frame> stack_;
    std::vector<int> pivotal_;
};

}  // namespace netrel
