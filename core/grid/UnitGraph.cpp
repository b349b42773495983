#include "UnitGraph.h"

#include <algorithm>
#include <bit>

#include "GraphState.h"

namespace netrel {
namespace {

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum;
    return __builtin_add_overflow(a, b, &sum) ? UnitGraph::kSaturated : sum;
}

std::uint64_t LaneMask(int lanes) {
    return lanes == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << lanes) - 1;
}

}  // namespace

UnitGraph::UnitGraph(int n)
    : n_(n),
      words_((n + 64) / 64),  // bit v stands for vertex v, 1..n
      bits_(static_cast<std::size_t>(n + 1) * words_, 0),
      offsets_(static_cast<std::size_t>(n) + 2, 0) {}

void UnitGraph::addEdge(int u, int v) {
    bitsOf(u)[v / 64] |= std::uint64_t{1} << (v % 64);
}

bool UnitGraph::hasEdge(int u, int v) const {
    return (bitsOf(u)[v / 64] >> (v % 64)) & 1U;
}

UnitGraph UnitGraph::withoutEdge(int u, int v) const {
    UnitGraph graph(*this);
    graph.bitsOf(u)[v / 64] &= ~(std::uint64_t{1} << (v % 64));
    graph.bitsOf(v)[u / 64] &= ~(std::uint64_t{1} << (u % 64));
    graph.offsets_.assign(offsets_.size(), 0);
    graph.finishAdjacency();
    return graph;
}

// Turns the bit rows into neighbour lists, the form the searches walk.
void UnitGraph::finishAdjacency() {
    for (int v = 1; v <= n_; ++v) {
        int count = 0;
        for (int w = 0; w < words_; ++w)
            count += std::popcount(bitsOf(v)[w]);
        offsets_[v + 1] = offsets_[v] + count;
    }
    neighbours_.resize(static_cast<std::size_t>(offsets_[n_ + 1]));
    for (int v = 1; v <= n_; ++v) {
        int at = offsets_[v];
        for (int w = 0; w < words_; ++w) {
            for (std::uint64_t word = bitsOf(v)[w]; word != 0; word &= word - 1) {
                neighbours_[at++] = w * 64 + std::countr_zero(word);
            }
        }
    }
}

// Reads the matrix row by row (a column walk would miss the cache on every entry), then checks
// that every edge appears on both sides.
template <typename T>
std::optional<UnitGraph> UnitGraph::FromMatrix(const SquareMatrix<T>& m, int n, T diagonal, T edge,
                                               T noEdge) {
    if (n < 1)
        return std::nullopt;
    UnitGraph graph(n);
    for (int i = 1; i <= n; ++i) {
        const T* row = m.row(i);
        if (row[i] != diagonal)
            return std::nullopt;
        for (int j = 1; j <= n; ++j) {
            if (j == i)
                continue;
            if (row[j] == edge) {
                graph.addEdge(i, j);
            } else if (row[j] != noEdge) {
                return std::nullopt;
            }
        }
    }
    graph.finishAdjacency();
    if (!graph.isSymmetric())
        return std::nullopt;
    return graph;
}

bool UnitGraph::isSymmetric() const {
    for (int u = 1; u <= n_; ++u) {
        for (int at = offsets_[u]; at < offsets_[u + 1]; ++at) {
            if (!hasEdge(neighbours_[at], u))
                return false;
        }
    }
    return true;
}

std::optional<UnitGraph> UnitGraph::FromArcs(int n, std::span<const std::pair<int, int>> arcs) {
    if (n < 1)
        return std::nullopt;
    UnitGraph graph(n);
    for (const auto& [u, v] : arcs) {
        if (u < 1 || u > n || v < 1 || v > n || u == v)
            return std::nullopt;
        graph.addEdge(u, v);
    }
    graph.finishAdjacency();
    if (!graph.isSymmetric())
        return std::nullopt;
    return graph;
}

std::optional<UnitGraph> UnitGraph::FromReadDistances(const SquareMatrix<std::int32_t>& d, int n) {
    return FromMatrix<std::int32_t>(d, n, 0, 1, GraphState::kNoEdge);
}

std::optional<UnitGraph> UnitGraph::FromCounts(const SquareMatrix<std::int64_t>& c, int n) {
    return FromMatrix<std::int64_t>(c, n, 0, 1, 0);
}

// Breadth-first search from up to 64 sources at once: bit l of a vertex's word stands for source
// first + l, so one sweep advances all of them by a level. A level is found by pushing from the
// frontier while it is small, or by pulling into every unfinished vertex once it is large. The
// count of a vertex newly reached in some lanes is the sum, lane by lane, of the counts of its
// neighbours on the frontier in those lanes. The walks one edge longer than the shortest add, lane
// by lane, those of the neighbours on the frontier and the counts of the neighbours reached on
// the same level: the last step of such a walk comes from one or the other.
void UnitGraph::explore(int first, int last, std::int32_t unreachable, bool withCounts, Batch& out,
                        bool withLonger) const {
    withCounts = withCounts || withLonger;
    const std::size_t size = static_cast<std::size_t>(n_) + 1;
    const int lanes = last - first + 1;
    const std::uint64_t all = LaneMask(lanes);
    out.distance.assign(lanes * size, unreachable);
    if (withCounts)
        out.count.assign(lanes * size, 0);
    if (withLonger)
        out.longer.assign(lanes * size, 0);
    std::vector<std::uint64_t> visited(size, 0), frontier(size, 0), reached(size, 0);
    std::vector<int> frontierList, touched, fresh;
    for (int lane = 0; lane < lanes; ++lane) {
        const int s = first + lane;
        visited[s] = frontier[s] = std::uint64_t{1} << lane;
        frontierList.push_back(s);
        out.distance[lane * size + s] = 0;
        if (withCounts)
            out.count[lane * size + s] = 1;
    }
    const long long pullCost = static_cast<long long>(n_) + offsets_[n_ + 1];
    for (std::int32_t level = 1; !frontierList.empty(); ++level) {
        long long pushCost = 0;
        for (const int u : frontierList)
            pushCost += degree(u);
        touched.clear();
        if (pushCost * 4 < pullCost) {
            for (const int u : frontierList) {
                for (int e = offsets_[u]; e < offsets_[u + 1]; ++e) {
                    const int v = neighbours_[e];
                    if (reached[v] == 0)
                        touched.push_back(v);
                    reached[v] |= frontier[u];
                }
            }
        } else {
            for (int v = 1; v <= n_; ++v) {
                if (visited[v] == all)
                    continue;
                std::uint64_t bits = 0;
                for (int e = offsets_[v]; e < offsets_[v + 1]; ++e)
                    bits |= frontier[neighbours_[e]];
                if (bits != 0) {
                    reached[v] = bits;
                    touched.push_back(v);
                }
            }
        }
        fresh.clear();
        for (const int v : touched) {
            reached[v] &= ~visited[v];
            if (reached[v] == 0)
                continue;
            visited[v] |= reached[v];
            fresh.push_back(v);
            for (std::uint64_t bits = reached[v]; bits != 0; bits &= bits - 1) {
                out.distance[std::countr_zero(bits) * size + v] = level;
            }
        }
        if (withCounts) {
            for (const int v : fresh) {
                for (int e = offsets_[v]; e < offsets_[v + 1]; ++e) {
                    const int u = neighbours_[e];
                    for (std::uint64_t bits = frontier[u] & reached[v]; bits != 0;
                         bits &= bits - 1) {
                        const std::size_t row = std::countr_zero(bits) * size;
                        out.count[row + v] = SaturatingAdd(out.count[row + v], out.count[row + u]);
                    }
                }
            }
        }
        if (withLonger)
            addLongerWalks(fresh, frontier, reached, size, out);
        for (const int u : frontierList)
            frontier[u] = 0;
        for (const int v : touched) {
            frontier[v] = reached[v];
            reached[v] = 0;
        }
        std::swap(frontierList, fresh);
    }
}

void UnitGraph::addLongerWalks(const std::vector<int>& fresh,
                               const std::vector<std::uint64_t>& frontier,
                               const std::vector<std::uint64_t>& reached, std::size_t size,
                               Batch& out) const {
    for (const int v : fresh) {
        for (int e = offsets_[v]; e < offsets_[v + 1]; ++e) {
            const int u = neighbours_[e];
            for (std::uint64_t bits = frontier[u] & reached[v]; bits != 0; bits &= bits - 1) {
                const std::size_t row = std::countr_zero(bits) * size;
                out.longer[row + v] = SaturatingAdd(out.longer[row + v], out.longer[row + u]);
            }
            for (std::uint64_t bits = reached[u] & reached[v]; bits != 0; bits &= bits - 1) {
                const std::size_t row = std::countr_zero(bits) * size;
                out.longer[row + v] = SaturatingAdd(out.longer[row + v], out.count[row + u]);
            }
        }
    }
}

}  // namespace netrel
