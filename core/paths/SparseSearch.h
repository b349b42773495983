#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "LargePages.h"
#include "SparseGraph.h"

namespace netrel {

// Breadth-first search from one source of a sparse graph: the distance of every vertex, its
// number of shortest paths and, when asked, its number of walks one link longer than those
// (the second-order coefficient W). The buffers are kept from source to source and only the
// entries a search reached are cleared, so that many searches of a large graph cost what they
// reach.
class SparseSearch {
  public:
    static constexpr std::int32_t kUnreached = -1;
    // Counts that do not fit in 64 unsigned bits read as this value.
    static constexpr std::uint64_t kSaturated = UINT64_MAX;

    explicit SparseSearch(const SparseGraph& graph);

    void run(std::int32_t source, bool withLonger);
    // The same search with each large level shared between the cores, for a large graph
    // searched from one source at a time; the vertices of a level are reached in no fixed order.
    void runShared(std::int32_t source, bool withLonger);

    std::int32_t distance(std::int32_t v) const { return distance_[v]; }
    // Saturating at kSaturated; 1 at the source.
    std::uint64_t count(std::int32_t v) const { return count_[v]; }
    // Saturating at kSaturated; valid after a run with longer walks.
    std::uint64_t longer(std::int32_t v) const { return longer_[v]; }
    // The vertices reached, by level, the source first.
    std::span<const std::int32_t> reached() const { return order_; }

  private:
    void start(std::int32_t source);
    // Takes the level order_[first..last) from the queue, its next level onto the queue.
    void takeLevel(std::size_t first, std::size_t last);
    // The same, each core taking a part of the level and reaching out from it.
    void takeLevelShared(std::size_t first, std::size_t last);
    // Reaches the level after `level`, all of which is on the queue, each core taking a part of
    // the vertices not yet reached and looking back from each: for a level wider than what is
    // left beyond it.
    void takeLevelFromBeyond(std::int32_t level);
    void addLongerWalks();

    const SparseGraph& graph_;
    // Read at random places, on large pages where the system has them.
    std::vector<std::int32_t, LargePageAllocator<std::int32_t>> distance_;
    std::vector<std::uint64_t, LargePageAllocator<std::uint64_t>> count_;
    std::vector<std::uint64_t, LargePageAllocator<std::uint64_t>> longer_;
    std::vector<std::int32_t> order_;
};

}  // namespace netrel
