#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ApproxCommands.h"
#include "Arguments.h"
#include "EstimateTexts.h"
#include "ExactReliability.h"
#include "SparseGraph.h"
#include "SparseSearch.h"

namespace netrel::cli {

// The lines of the pairs of a sparse graph asked for, one a pair in the columns of the
// invocation's command: "i j D C" (params), then the estimate (table), or the columns of the
// pairs listing (pairs); "i j exact" for exact, "i j approx approx_rel_err" for approx. D is empty
// where no path joins the pair.
class PairListing {
  public:
    PairListing(const SparseGraph& graph, const Invocation& invocation, std::ostream& notes);
    ~PairListing();

    // Whether the lines hold exact values, for the pairs within the exact method's limits.
    bool computesExact() const { return exact_.has_value(); }
    // Refuses, before any is computed, exact values of the pairs of a run predicted to take
    // longer than the time budget.
    void checkExactRun(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs);
    std::string header() const;
    // Whether the lines need the walks one link longer than the shortest.
    bool needsLonger() const;
    // Appends the line of the pair (source, v), the search having run from the source.
    void append(std::string& out, const SparseSearch& search, std::int32_t source, std::int32_t v);
    // Once every line is written: the note on the pairs whose W is beyond 64 signed bits.
    void finish();

  private:
    void appendVertex(std::string& out, std::int32_t v) const;
    // The estimate's text: 0 for a pair without a path, 1 for a vertex with itself.
    std::string_view estimateText(std::int32_t distance, std::int64_t count, bool itself);
    void appendSecondOrder(std::string& out, const SparseSearch& search, std::int32_t source,
                           std::int32_t v, std::int64_t count);
    void prepareExact(std::ostream& notes);
    bool pairRefused(std::int32_t i, std::int32_t j);

    const SparseGraph& graph_;
    const Invocation& invocation_;
    char separator_;
    double p_ = 0;
    std::optional<EstimateTexts> estimates_;
    std::optional<UnitGraph> unitGraph_;
    std::optional<ExactReliability> exact_;
    std::optional<ApproxColumns> approx_;
    bool exactRefused_ = false;  // the exact column is wanted but cannot be filled
    bool refusalNoted_ = false;  // a pair's refusal is in the notes
    std::ostream& notes_;
    std::optional<std::pair<std::int32_t, std::int32_t>> firstBeyond_;  // W beyond 64 bits
    long long beyond_ = 0;
};

// The pairs "I,J" of --pair and of the pairs file, as vertices of the graph; a vertex that the
// graph does not have is an error naming it (and the file and line).
std::vector<std::pair<std::int32_t, std::int32_t>> RequestedPairs(const SparseGraph& graph,
                                                                  const Invocation& invocation);

// The vertex a text names: by name, or by number 1..N; none where the graph has no such vertex.
std::optional<std::int32_t> VertexOf(const SparseGraph& graph, bool byName, std::string_view text);

// The vertex of a --source text.
std::int32_t SourceVertex(const SparseGraph& graph, const Invocation& invocation,
                          const std::string& text);

}  // namespace netrel::cli
