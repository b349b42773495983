#include "SparseSearch.h"

namespace netrel {
namespace {

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum;
    return __builtin_add_overflow(a, b, &sum) ? SparseSearch::kSaturated : sum;
}

}  // namespace

SparseSearch::SparseSearch(const SparseGraph& graph)
    : graph_(graph),
      distance_(static_cast<std::size_t>(graph.vertexCount()) + 1, kUnreached),
      count_(static_cast<std::size_t>(graph.vertexCount()) + 1, 0) {}

// The order of the search is the queue itself. A vertex's count is final once the level before
// it has been taken from the queue, as every shortest path arrives from there.
void SparseSearch::run(std::int32_t source, bool withLonger) {
    for (const std::int32_t v : order_) {
        distance_[v] = kUnreached;
        count_[v] = 0;
    }
    order_.clear();
    distance_[source] = 0;
    count_[source] = 1;
    order_.push_back(source);
    for (std::size_t head = 0; head < order_.size(); ++head) {
        const std::int32_t u = order_[head];
        const std::int32_t next = distance_[u] + 1;
        const std::uint64_t paths = count_[u];
        for (const std::int32_t v : graph_.neighbours(u)) {
            if (distance_[v] == kUnreached) {
                distance_[v] = next;
                count_[v] = paths;
                order_.push_back(v);
            } else if (distance_[v] == next) {
                count_[v] = SaturatingAdd(count_[v], paths);
            }
        }
    }
    if (withLonger)
        addLongerWalks();
}

// The last link of a walk one longer than the shortest comes either from a neighbour one level
// nearer, by one of its own longer walks, or from a neighbour on the same level, by one of its
// shortest paths. The order visits the levels in turn, so the nearer neighbours are final.
void SparseSearch::addLongerWalks() {
    longer_.resize(distance_.size());
    for (const std::int32_t v : order_) {
        std::uint64_t walks = 0;
        const std::int32_t level = distance_[v];
        for (const std::int32_t u : graph_.neighbours(v)) {
            if (distance_[u] == level - 1)
                walks = SaturatingAdd(walks, longer_[u]);
            else if (distance_[u] == level)
                walks = SaturatingAdd(walks, count_[u]);
        }
        longer_[v] = walks;
    }
}

}  // namespace netrel
