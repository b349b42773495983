#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "SquareMatrix.h"

namespace netrel {

// A simple undirected graph, read off a plain adjacency matrix, explored breadth-first. This is
// the fast road for the matrices the tool is made for; the matrix procedures stay in charge of
// every other input.
class UnitGraph {
  public:
    // Sources are explored in batches of this many, one bit of a machine word each.
    static constexpr int kBatch = 64;
    // Counts that do not fit in 64 unsigned bits read as this value.
    static constexpr std::uint64_t kSaturated = UINT64_MAX;

    // The graph whose edges are the pairs at distance 1, if D is exactly as read from a plain
    // adjacency matrix: symmetric, 1 or the no-edge distance off the diagonal, 0 on it.
    static std::optional<UnitGraph> FromReadDistances(const SquareMatrix<std::int32_t>& d, int n);

    // The graph whose edges are the pairs of multiplicity 1, if C is symmetric, 0 or 1 off the
    // diagonal and 0 on it.
    static std::optional<UnitGraph> FromCounts(const SquareMatrix<std::int64_t>& c, int n);

    // The graph on the vertices 1..n whose edges are the arcs (u, v), if every arc between two
    // vertices has its reverse and none is a loop; an arc given twice is one edge.
    static std::optional<UnitGraph> FromArcs(int n, std::span<const std::pair<int, int>> arcs);

    // Results for the sources first..last (at most kBatch), row s - first holding vertex v at
    // index v (1..n) of its n + 1 entries.
    struct Batch {
        std::vector<std::int32_t> distance;  // edges on a shortest path; `unreachable` if none
        std::vector<std::uint64_t> count;    // shortest paths, saturating; 0 if none
        std::vector<std::uint64_t> longer;   // walks one edge longer than those, saturating
    };

    bool hasEdge(int u, int v) const;

    // The same graph without the edge u-v: the graph in which that link always fails.
    UnitGraph withoutEdge(int u, int v) const;

    // Explores from the sources first..last; counts only when asked to, and the longer walks
    // (which need the counts) only when asked to as well.
    void explore(int first, int last, std::int32_t unreachable, bool withCounts, Batch& out,
                 bool withLonger = false) const;

    int vertexCount() const { return n_; }
    // The neighbours of v (1..n) by increasing number.
    std::span<const int> neighbours(int v) const {
        return {neighbours_.data() + offsets_[v], static_cast<std::size_t>(degree(v))};
    }

  private:
    explicit UnitGraph(int n);
    void addEdge(int u, int v);
    void finishAdjacency();
    // Whether every neighbour list has its reverse entry.
    bool isSymmetric() const;
    template <typename T>
    static std::optional<UnitGraph> FromMatrix(const SquareMatrix<T>& m, int n, T diagonal, T edge,
                                               T noEdge);

    // One level of the longer walks, once the counts of the level are known.
    void addLongerWalks(const std::vector<int>& fresh, const std::vector<std::uint64_t>& frontier,
                        const std::vector<std::uint64_t>& reached, std::size_t size,
                        Batch& out) const;

    int degree(int v) const { return offsets_[v + 1] - offsets_[v]; }
    std::uint64_t* bitsOf(int v) { return &bits_[static_cast<std::size_t>(v) * words_]; }
    const std::uint64_t* bitsOf(int v) const {
        return &bits_[static_cast<std::size_t>(v) * words_];
    }

    int n_;
    int words_;
    std::vector<std::uint64_t> bits_;  // row v: the neighbours of v as bits
    std::vector<int> offsets_;         // neighbours of v: neighbours_[offsets_[v] .. offsets_[v+1])
    std::vector<int> neighbours_;
};

}  // namespace netrel
