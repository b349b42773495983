#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "LargePages.h"
#include "LinkList.h"
#include "UnitGraph.h"

namespace netrel {

// A simple undirected graph held as adjacency lists, memory in proportion to its vertices and
// links: the form the command line computes on for networks far beyond the grid's size.
// Vertices are numbered 1..N; each may carry a name.
class SparseGraph {
  public:
    // The graph of the links. A link from a vertex to itself, a link given twice (either way
    // round) or more than kMaxSparseVertexCount vertices is an error naming the place of the
    // link, by the vertices' names where they have them. The names and notes move into the graph.
    static SparseGraph FromLinks(LinkList&& links);

    std::int32_t vertexCount() const { return n_; }
    std::int64_t linkCount() const { return static_cast<std::int64_t>(neighbours_.size()) / 2; }

    // The neighbours of v (1..n) by increasing number.
    std::span<const std::int32_t> neighbours(std::int32_t v) const {
        return {neighbours_.data() + offsets_[v],
                static_cast<std::size_t>(offsets_[v + 1] - offsets_[v])};
    }

    bool hasNames() const { return !names_.empty(); }
    // The name of v (1..n), its number where the input named none.
    std::string nameOf(std::int32_t v) const;
    // The vertex of that name, or of that number where the vertices have no names.
    std::optional<std::int32_t> vertexNamed(std::string_view name) const;
    const std::vector<std::string>& notes() const { return notes_; }

  private:
    void sortAndCheckRepeats(const LinkList& list);

    std::int32_t n_ = 0;
    // Neighbours of v: neighbours_[offsets_[v] .. offsets_[v+1]). Building and searching a
    // large graph reach both at random places, on large pages where the system has them.
    std::vector<std::int64_t, LargePageAllocator<std::int64_t>> offsets_;
    std::vector<std::int32_t, LargePageAllocator<std::int32_t>> neighbours_;
    std::vector<std::string> names_;
    std::vector<std::string> notes_;
    mutable std::vector<std::int32_t> byName_;  // vertex indices sorted by name, made when asked
};

// The same graph as a UnitGraph, for the exact method: for a graph within the grid's size,
// whose n x n matrix of links it is built from.
UnitGraph UnitGraphOf(const SparseGraph& graph);

}  // namespace netrel
