/*
 * Counts shortest paths from up to 64 sources at once by a level-by-level breadth-first search in
 * which one bit of a word stands for one source. Each level, advance collects the vertices next to
 * the frontier, settle drops the sources that had already arrived and sums path counts, and
 * explore then makes the newly reached lanes the next frontier. The frontier must stay unchanged
 * until settle is done, because the counts are summed over it. The sources are cut into batches,
 * which run in parallel on pooled workspaces.
 */
#include "SourceBatchCounts.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <thread>

#include "ObjectPool.h"
#include "RowParallel.h"

namespace netrel {
namespace {

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum;
    return __builtin_add_overflow(a, b, &sum) ? UnitGraph::kSaturated : sum;
}

int Degree(const UnitGraph& graph, int v) {
    return static_cast<int>(graph.neighbours(v).size());
}

}  // namespace

SourceBatchCounts::SourceBatchCounts(int n, int sources) {
    // The longest possible distance is n - 1, so 65536 vertices need at most 65535, the largest
    // 16-bit value.
    if (n > kMaxVertices)
        throw std::length_error("too many vertices for 16-bit distances");
    const auto size = static_cast<std::size_t>(n) + 1;
    const auto room = size * static_cast<std::size_t>(sources);
    for (auto* words : {&visited_, &frontier_, &reached_})
        words->resize(size);
    // Each list holds a vertex at most once, so this capacity is never outgrown.
    for (auto* list : {&frontierList_, &touched_, &fresh_})
        list->reserve(size);
    // One block on large pages, the counts first for their alignment; left unwritten until the
    // thread that explores touches it.
    results_ = ZeroedBlock(room * (sizeof(std::uint64_t) + sizeof(Distance)));
    count_ = reinterpret_cast<std::uint64_t*>(results_.bytes());
    distance_ = reinterpret_cast<Distance*>(results_.bytes() + room * sizeof(std::uint64_t));
}

void SourceBatchCounts::explore(const UnitGraph& graph, int first, int last) {
    start(graph, first, last);
    for (Distance level = 1; !frontierList_.empty(); ++level) {
        advance(graph);
        settle(graph, level);
        // The old words are cleared before the new ones are set: a vertex can be on the old
        // frontier for one source and newly reached for another.
        for (const int u : frontierList_)
            frontier_[u] = 0;
        for (const int v : touched_) {
            frontier_[v] = reached_[v];
            reached_[v] = 0;
        }
        std::swap(frontierList_, fresh_);
    }
}

void SourceBatchCounts::start(const UnitGraph& graph, int first, int last) {
    const auto size = static_cast<std::size_t>(graph.vertexCount()) + 1;
    first_ = first;
    // Must be set before any call to at(), which uses it as the row width; a shorter batch
    // therefore packs its entries closer together.
    sources_ = last - first + 1;
    // A shift by 64 would be undefined, so a full batch is handled apart; 3 sources give binary
    // 111.
    allLanes_ = sources_ == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << sources_) - 1;
    visited_.assign(size, 0);
    frontier_.assign(size, 0);
    reached_.assign(size, 0);
    pullCost_ = graph.vertexCount();
    for (int v = 1; v <= graph.vertexCount(); ++v)
        pullCost_ += Degree(graph, v);
    frontierList_.clear();
    countBits_ = 1;  // each source's path to itself
    for (int lane = 0; lane < sources_; ++lane) {
        const int s = first + lane;
        visited_[s] = frontier_[s] = std::uint64_t{1} << lane;
        frontierList_.push_back(s);
        distance_[at(lane, s)] = 0;
        count_[at(lane, s)] = 1;
    }
}

void SourceBatchCounts::advance(const UnitGraph& graph) {
    long long pushCost = 0;
    for (const int u : frontierList_)
        pushCost += Degree(graph, u);
    touched_.clear();
    // With 20 vertices and 30 edges a pull costs 20 + 60 = 80, so the frontier is pushed while its
    // degrees sum to less than 20.
    if (pushCost * 4 < pullCost_) {
        for (const int u : frontierList_) {
            for (const int v : graph.neighbours(u)) {
                // A zero word means v is not listed yet, which keeps touched_ free of duplicates.
                if (reached_[v] == 0)
                    touched_.push_back(v);
                reached_[v] |= frontier_[u];
            }
        }
        return;
    }
    for (int v = 1; v <= graph.vertexCount(); ++v) {
        if (visited_[v] == allLanes_)
            continue;
        std::uint64_t bits = 0;
        for (const int u : graph.neighbours(v))
            bits |= frontier_[u];
        if (bits != 0) {
            reached_[v] = bits;
            touched_.push_back(v);
        }
    }
}

void SourceBatchCounts::settle(const UnitGraph& graph, Distance level) {
    fresh_.clear();
    std::uint64_t countBits = 0;
    for (const int v : touched_) {
        // The reduced word is stored back because explore copies it into the next frontier; it may
        // become zero.
        const std::uint64_t lanes = reached_[v] &= ~visited_[v];
        if (lanes == 0)
            continue;
        visited_[v] |= lanes;
        fresh_.push_back(v);
        Distance* distance = &distance_[at(0, v)];
        std::uint64_t* count = &count_[at(0, v)];
        for (std::uint64_t bits = lanes; bits != 0; bits &= bits - 1) {
            const int lane = std::countr_zero(bits);
            distance[lane] = level;
            // The entry may still hold a count from an earlier batch, so it is zeroed before the
            // sums.
            count[lane] = 0;
        }
        // A shortest path's last step comes from a neighbour on the frontier of that source.
        for (const int u : graph.neighbours(v)) {
            const std::uint64_t* from = &count_[at(0, u)];
            // These lanes of u were settled one level earlier, so their counts are final whatever
            // the order of touched_.
            for (std::uint64_t bits = frontier_[u] & lanes; bits != 0; bits &= bits - 1) {
                const int lane = std::countr_zero(bits);
                count[lane] = SaturatingAdd(count[lane], from[lane]);
                // A partial sum is at most the count, and the last one is the count.
                countBits |= count[lane];
            }
        }
    }
    countBits_ |= countBits;
}

SourceBatches::SourceBatches(int n)
    : vertexCount(n),
      cores(n < kParallelFrom
                ? 1
                : std::max(1, static_cast<int>(std::thread::hardware_concurrency()))) {
    const int perRound = cores * SourceBatchCounts::kMaxSources;
    // For 1000 vertices on 8 cores, a round takes 512 sources, two rounds make 16 batches, and
    // each gets 63 sources, the last one 55.
    const int batches = std::max(1, cores * ((n + perRound - 1) / perRound));
    sourcesPerBatch = std::max(1, (n + batches - 1) / batches);
    // Rounding up the batch size can leave fewer batches than planned: 10 sources on 8 cores go
    // two by two into 5.
    count = n < 1 ? 0 : (n + sourcesPerBatch - 1) / sourcesPerBatch;
}

void CountFromAllSources(const UnitGraph& graph, const SourceBatches& batches,
                         const std::function<void(int, const SourceBatchCounts&)>& use) {
    const int n = graph.vertexCount();
    const int perBatch = batches.sourcesPerBatch;
    ObjectPool<SourceBatchCounts> workspaces(std::min(batches.cores, batches.count), [&] {
        return std::make_unique<SourceBatchCounts>(n, perBatch);
    });
    ForEachRow(0, batches.count - 1, batches.cores > 1,
               [&](int index) {
                   const auto batch = workspaces.take();
                   const int first = 1 + index * perBatch;
                   batch->explore(graph, first, std::min(first + perBatch - 1, n));
                   use(index, *batch);
               },
               {});
}

}  // namespace netrel
