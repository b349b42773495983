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
// A level with more than 1/kWideLevel as many vertices as are left unreached is taken from the
// unreached vertices: each of their links is then looked at once, sooner than the level's links
// claimed and added to by atomic steps.
constexpr std::size_t kWideLevel = 4;

int CoreCount() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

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
        const std::size_t unreached = static_cast<std::size_t>(graph_.vertexCount()) - last;
        if (last - first < kSharedLevel)
            takeLevel(first, last);
        else if ((last - first) * kWideLevel >= unreached)
            takeLevelFromBeyond(distance_[order_[first]]);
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
    const int parts = CoreCount();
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

// Each core takes a part of the vertices, in order: an unreached vertex with neighbours on the
// level is on the next one, its count their counts' sum. A core writes only its own vertices,
// and reads of the others' only the distance, which it finds unreached or on the next level
// alike (neither is the level), and the count of those on the level, which is final. The next
// level comes out by increasing number.
void SparseSearch::takeLevelFromBeyond(std::int32_t level) {
    const int parts = CoreCount();
    std::vector<std::vector<std::int32_t>> found(static_cast<std::size_t>(parts));
    const auto vertices = static_cast<std::size_t>(graph_.vertexCount());
    ForEachRow(
        0, parts - 1, true,
        [&](int part) {
            auto& reached = found[static_cast<std::size_t>(part)];
            for (std::size_t v = 1 + vertices * part / parts; v < 1 + vertices * (part + 1) / parts;
                 ++v) {
                if (distance_[v] != kUnreached)
                    continue;
                std::uint64_t paths = 0;
                for (const std::int32_t u : graph_.neighbours(static_cast<std::int32_t>(v))) {
                    if (std::atomic_ref(distance_[u]).load(std::memory_order_relaxed) == level)
                        paths = SaturatingAdd(paths, count_[u]);
                }
                if (paths == 0)  // every count on the level is at least 1
                    continue;
                std::atomic_ref(distance_[v]).store(level + 1, std::memory_order_relaxed);
                count_[v] = paths;
                reached.push_back(static_cast<std::int32_t>(v));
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
