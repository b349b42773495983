#include "PivotalLinks.h"

#include <algorithm>

namespace netrel {

PivotalLinks::PivotalLinks(const LinkedGraph& graph)
    : graph_(graph),
      stateIn_(static_cast<std::size_t>(graph.linkCount()), 0),
      up_(stateIn_.size(), 0),
      visitedIn_(static_cast<std::size_t>(graph.vertexCount()) + 1, 0),
      entry_(visitedIn_.size()),
      low_(visitedIn_.size()),
      parent_(visitedIn_.size()),
      parentLink_(visitedIn_.size()) {}

// A link not met before in this sample: taken by the sampler, refused by it, or drawn now.
bool PivotalLinks::works(int link, const ConnectionSampler* decided, double p,
                         RandomStream& random) {
    if (stateIn_[link] != sample_) {
        stateIn_[link] = sample_;
        up_[link] = decided != nullptr && decided->isRefused(link) ? 0 : random.uniform() < p;
    }
    return up_[link] != 0;
}

// Tarjan's search for the links that are the only way between their ends, iterative, over the
// working links of the source's component.
void PivotalLinks::search(const ConnectionSampler* decided, double p, RandomStream& random,
                          int source) {
    int clock = 0;
    const auto enter = [&](int v, int parent, int link) {
        visitedIn_[v] = sample_;
        entry_[v] = low_[v] = clock++;
        parent_[v] = parent;
        parentLink_[v] = link;
        stack_.push_back({v, graph_.begin(v)});
    };
    stack_.clear();
    enter(source, 0, -1);
    while (!stack_.empty()) {
        const int v = stack_.back().vertex;
        if (stack_.back().next == graph_.end(v)) {
            stack_.pop_back();
            if (!stack_.empty())
                low_[stack_.back().vertex] = std::min(low_[stack_.back().vertex], low_[v]);
            continue;
        }
        const LinkedGraph::Arc arc = *stack_.back().next++;
        ++work_;
        if (arc.link == parentLink_[v] || !works(arc.link, decided, p, random))
            continue;
        if (visited(arc.vertex))
            low_[v] = std::min(low_[v], entry_[arc.vertex]);
        else
            enter(arc.vertex, v, arc.link);
    }
}

const std::vector<int>& PivotalLinks::find(const ConnectionSampler* decided, double p,
                                           RandomStream& random, int source, int target) {
    ++sample_;
    pivotal_.clear();
    if (decided != nullptr) {
        for (const int link : decided->takenLinks()) {
            stateIn_[link] = sample_;
            up_[link] = 1;
        }
    }
    search(decided, p, random, source);
    if (!visited(target))
        return pivotal_;
    // The tree link into v parts the pair exactly when nothing below v reaches above it.
    for (int v = target; v != source; v = parent_[v]) {
        if (low_[v] > entry_[parent_[v]])
            pivotal_.push_back(parentLink_[v]);
    }
    return pivotal_;
}

}  // namespace netrel
