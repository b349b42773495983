#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "CellTable.h"
#include "GraphState.h"
#include "PlainGraph.h"
#include "SymmetricSnapshot.h"
#include "UnitGraph.h"

namespace netrel {
class ExactReliability;
}

namespace netrel::ui {

// What the last compute action left, kept for the pictures of the graph: the matrix as typed,
// the vertices' names (the state's own list, shared), D and C, and the simple graph where the
// matrix is a plain adjacency matrix. The grid moves on to the probability table and the next
// build, while this stays until the next compute.
class ComputedGraph {
  public:
    // A link of the picture: a pair with a non-empty text on either side of the diagonal.
    struct Link {
        int u = 0;
        int v = 0;          // u < v
        std::string label;  // the typed text; "a / b" when the two sides differ
    };

    // What the pair inspector and the graph window tell about one pair.
    struct PairFacts {
        bool connected = false;  // a finite distance; the count may still be 0 for other input
        std::int32_t distance = 0;
        std::int64_t count = 0;
        std::optional<std::int64_t> longer;  // W, for a plain graph when it fits in 64 bits
    };

    // How the exact probability of a pair is had: at once on the window's thread (a matter of
    // milliseconds), on a worker thread, not at all (over the exact method's limits), or not
    // for a matrix that is not a plain adjacency matrix.
    enum class ExactCost { AtOnce, Worker, OverLimit, NotPlain };

    // Reads the grid (still holding the matrix) and the state right after a compute action.
    ComputedGraph(const CellTable& matrix, const GraphState& computed);
    ~ComputedGraph();

    int vertexCount() const { return n_; }
    // The name of vertex v as the state had it at the compute, empty where it has none.
    std::string_view vertexName(int v) const { return GraphState::NameOf(names_, v); }
    const std::vector<Link>& links() const { return links_; }
    bool isPlain() const { return plain_.has_value(); }
    // The simple graph of a plain matrix; null otherwise.
    const UnitGraph* plainGraph() const { return plain_ ? &*plain_ : nullptr; }
    // Why the matrix is not a plain adjacency matrix, naming its first offending cell; empty
    // when it is one.
    const std::string& notPlainReason() const { return notPlainReason_; }
    // The cell that reason names; none for a plain matrix.
    const std::optional<NotPlainCell>& notPlainCell() const { return notPlainCell_; }

    PairFacts facts(int i, int j) const;

    // Puts D and C of this compute back into the state, for a step of the window's history
    // that brings back the matrix or table they belong to.
    void restoreInto(GraphState& state) const;

    // Whether link k lies on some shortest path from i to j, in either direction.
    std::vector<bool> shortestPathLinks(int i, int j) const;

    // Makes the exact method when not yet made (for a large graph that is work for a worker
    // thread, never for the window's), and tells how the pair i, j gets its exact value.
    ExactCost exactCost(int i, int j) const;
    // The same once the exact method is made (or the graph is not plain), at no cost; nothing
    // before. A graph of at most kLinksCheckedAtOnce links has its method made here, in a blink.
    std::optional<ExactCost> knownExactCost(int i, int j) const;
    // R_ij(p), computed once for each pair and p; only for a pair within the limits, on the
    // window's thread.
    long double exactProbability(int i, int j, double p) const;
    // The exact method of a plain graph, made when first asked for, by whichever thread asks
    // first (the others wait for it); any thread may then read it while the graph lives.
    const ExactReliability& exactMethod() const;

    // A pair predicted to take at most this long is computed at once: the window does not
    // stall noticeably, and the value needs no progress shown.
    static constexpr double kAtOnceSeconds = 0.02;
    static constexpr std::size_t kLinksCheckedAtOnce = 100;

  private:
    bool onShortestPath(int i, int j, int from, int to, std::int32_t length) const;

    int n_;
    VertexNames names_;
    SymmetricSnapshot<std::int32_t> distance_;
    SymmetricSnapshot<std::int64_t> count_;
    std::vector<Link> links_;
    // The typed length of each direction of each link; nullopt where that side is empty.
    std::vector<std::optional<std::int32_t>> forward_, backward_;
    std::optional<UnitGraph> plain_;
    std::string notPlainReason_;
    std::optional<NotPlainCell> notPlainCell_;
    mutable std::unique_ptr<ExactReliability> exact_;
    mutable std::once_flag exactMade_;
    mutable std::atomic<bool> exactReady_ = false;
    mutable std::map<std::tuple<int, int, double>, long double> exactCache_;
};

}  // namespace netrel::ui
