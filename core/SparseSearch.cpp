#include "SparseSearch.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "RowParallel.h"

namespace netrel {
namespace {

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum;
    return __builtin_add_overflow(a, b, &sum) ? SparseSearch::kSaturated : sum;
}

// A level of fewer vertices than this is taken on one core.
constexpr std::size_t kSharedLevel = 1 << 14;

}  // namespace

SparseSearch::SparseSearch(const SparseGraph& graph)
    : graph_(graph),
      distance_(static_cast<std::size_t>(graph.vertexCount()) + 1, kUnreached),
      count_(static_cast<std::size_t>(graph.vertexCount()) + 1, 0) {}

// The order of the search is the queue itself. A vertex's count is final once the level before
// it has been taken from the queue, as every shortest path arrives from there.
void SparseSearch::run(std::int32_t source, bool withLonger) {
    start(source);
    for (std::size_t head = 0; head < order_.size(); ++head)
        takeLevel(head, head + 1);
    if (withLonger)
        addLongerWalks();
}

void SparseSearch::runShared(std::int32_t source, bool withLonger) {
    start(source);
    for (std::size_t first = 0, last = 1; first < order_.size();
         first = last, last = order_.size()) {
        if (last - first < kSharedLevel)
            takeLevel(first, last);
        else
            takeLevelShared(first, last);
    }
    if (withLonger)
        addLongerWalks();
}

void SparseSearch::start(std::int32_t source) {
    for (const std::int32_t v : order_) {
        distance_[v] = kUnreached;
        count_[v] = 0;
    }
    order_.clear();
    distance_[source] = 0;
    count_[source] = 1;
    order_.push_back(source);
}

void SparseSearch::takeLevel(std::size_t first, std::size_t last) {
    for (std::size_t head = first; head < last; ++head) {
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
}

// Each core takes a part of the level: a vertex first reached is claimed by one atomic step, by
// whichever core comes first, and every path's count is added by another. The counts of the
// level are read only once the whole level is taken.
void SparseSearch::takeLevelShared(std::size_t first, std::size_t last) {
    const int parts = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<std::vector<std::int32_t>> found(static_cast<std::size_t>(parts));
    const std::int32_t next = distance_[order_[first]] + 1;
    ForEachRow(0, parts - 1, true,
               [&](int part) {
                   const std::size_t size = last - first;
                   auto& reached = found[static_cast<std::size_t>(part)];
                   for (std::size_t head = first + size * part / parts;
                        head < first + size * (part + 1) / parts; ++head) {
                       const std::int32_t u = order_[head];
                       const std::uint64_t paths = count_[u];
                       for (const std::int32_t v : graph_.neighbours(u)) {
                           std::atomic_ref distance(distance_[v]);
                           std::int32_t seen = distance.load(std::memory_order_relaxed);
                           if (seen == kUnreached && distance.compare_exchange_strong(
                                                         seen, next, std::memory_order_relaxed))
                               reached.push_back(v);
                           else if (seen != next)
                               continue;
                           std::atomic_ref count(count_[v]);
                           std::uint64_t before = count.load(std::memory_order_relaxed);
                           while (!count.compare_exchange_weak(before, SaturatingAdd(before, paths),
                                                               std::memory_order_relaxed)) {
                           }
                       }
                   }
               },
               {});
    for (const auto& reached : found)
        order_.insert(order_.end(), reached.begin(), reached.end());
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
