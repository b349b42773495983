#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ZeroedBlock.h"
#include "UnitGraph.h"

namespace netrel {

// The shortest-path distances and counts from a batch of sources of a unit graph, found by one
// breadth-first search of them all (bit l of a vertex's word stands for source first + l). The
// results of a vertex lie together, one entry a source: a level's counts add those of the
// vertex's neighbours on the frontier, and so read and write a few neighbouring cache lines
// instead of one a source. Nothing is cleared between batches: a vertex's entries are written
// when a source reaches it, and only the reached are read.
class SourceBatchCounts {
  public:
    static constexpr int kMaxSources = 64;
    // Distances are kept in 16 bits, for graphs of up to this many vertices.
    static constexpr int kMaxVertices = 65536;
    using Distance = std::uint16_t;

    // Room for batches of up to `sources` sources on n vertices (at most kMaxVertices), taken
    // now, so that the searches allocate nothing: fresh memory is dear, and on a thread that
    // explores an allocation may stall the others.
    SourceBatchCounts(int n, int sources);

    // Explores from the sources first..last, at most as many as the room was made for.
    void explore(const UnitGraph& graph, int first, int last);

    int first() const { return first_; }
    int sourceCount() const { return sources_; }

    // The sources that reach v (1..n), bit l for source first + l.
    std::uint64_t reachedBy(int v) const { return visited_[v]; }
    // The edges on a shortest path and the shortest paths (UnitGraph::kSaturated beyond 64
    // bits) from every source of the batch to v, entry l for source first + l; only those of
    // the sources that reach v are written.
    const Distance* distances(int v) const { return &distance_[at(0, v)]; }
    const std::uint64_t* counts(int v) const { return &count_[at(0, v)]; }
    // Every count written, or-ed together: its highest bit is that of the largest count, found
    // without another pass over them all.
    std::uint64_t countBits() const { return countBits_; }

  private:
    std::size_t at(int lane, int v) const {
        return static_cast<std::size_t>(v) * static_cast<std::size_t>(sources_) +
               static_cast<std::size_t>(lane);
    }
    void start(const UnitGraph& graph, int first, int last);
    // Finds the vertices next reached from the frontier, in `touched_` with their lanes in
    // `reached_`: pushed from a small frontier, pulled into every unfinished vertex from a
    // large one.
    void advance(const UnitGraph& graph);
    // Of the touched, keeps the lanes that reach them for the first time and writes their
    // distance and count.
    void settle(const UnitGraph& graph, Distance level);

    int first_ = 1;
    int sources_ = 0;
    std::uint64_t allLanes_ = 0;
    long long pullCost_ = 0;
    std::uint64_t countBits_ = 0;  // a pull's steps: every vertex and its neighbours
    std::vector<std::uint64_t> visited_, frontier_, reached_;
    std::vector<int> frontierList_, touched_, fresh_;
    ZeroedBlock results_;
    Distance* distance_ = nullptr;
    std::uint64_t* count_ = nullptr;
};

// How the sources 1..n are cut into batches: the fewest that give every core the same number,
// each within a machine word.
struct SourceBatches {
    explicit SourceBatches(int n);

    int vertexCount;
    int cores;
    int sourcesPerBatch;
    int count;
};

// Explores the graph from every source in the batches, and hands each batch to use(batch
// index, batch) on the thread that explored it; the batches are numbered in the order of
// their sources, and `use` must write only what belongs to its own batch.
void CountFromAllSources(const UnitGraph& graph, const SourceBatches& batches,
                         const std::function<void(int, const SourceBatchCounts&)>& use);

}  // namespace netrel
