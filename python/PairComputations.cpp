// The computations over pairs: shortest-path counts from one source, and the pairs listing.
#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "Computations.h"
#include "Error.h"
#include "EstimateTexts.h"
#include "GraphConversion.h"
#include "GraphState.h"
#include "Messages.h"
#include "ModuleErrors.h"
#include "PythonProgress.h"
#include "PythonValues.h"
#include "SecondOrderTerms.h"
#include "SparseSearch.h"

namespace netrel::python {
namespace {

using PairList = std::vector<std::pair<std::int32_t, std::int32_t>>;
// Counts are unsigned 64-bit numbers, while the estimates take signed ones. A count above this
// bound would turn negative in the cast, so row() compares with it before using the cast value.
constexpr auto kLargest = static_cast<std::uint64_t>(INT64_MAX);

// A count as a Python int; one past 64 bits is known only to be that large, and refused with
// the command line's message.
py::object CountOf(const InputGraph& input, const SparseSearch& search, std::int32_t source,
                   std::int32_t v) {
    if (search.count(v) == SparseSearch::kSaturated)
        throw Error(
            messages::IntegerOverflowAt(NodeText(input.nodeOf(source)), NodeText(input.nodeOf(v))));
    return CountToPython(search.count(v));
}

// The cycle collector paused while a result of a million new tuples is made: each would count
// toward its passes over the growing dict, and none can be part of a cycle.
struct CollectorPaused {
    // PyGC_Disable returns whether the collector was on. Keeping that means the destructor does
    // not switch on a collector the caller had switched off.
    CollectorPaused() : wasOn(PyGC_Disable() != 0) {}
    ~CollectorPaused() {
        if (wasOn)
            PyGC_Enable();
    }
    CollectorPaused(const CollectorPaused&) = delete;
    CollectorPaused& operator=(const CollectorPaused&) = delete;
    bool wasOn;
};

// Returns vertex numbers, not node ids. Given pairs keep their order, repeats and direction, and
// an empty sequence gives no rows. Without pairs the result is each i < j: for n = 4 the six pairs
// (1,2), (1,3), (1,4), (2,3), (2,4), (3,4).
PairList RequestedPairs(const InputGraph& input, const py::object& pairs) {
    PairList list;
    if (!pairs.is_none()) {
        for (const py::handle pair : pairs) {
            // The conversion accepts whatever Python's tuple() does, so a list of two ids works,
            // and so does the string "ab", read as the ids "a" and "b".
            const py::tuple ends(py::reinterpret_borrow<py::object>(pair));
            if (ends.size() != 2)
                throw py::value_error("each pair is two node ids, not " + NodeText(pair));
            list.emplace_back(input.vertexOf(ends[0]), input.vertexOf(ends[1]));
        }
        return list;
    }
    const std::int32_t n = input.vertexCount();
    // Tested before the list is built, since it grows as n(n-1)/2.
    if (n > GraphState::kMaxVertexCount)
        throw Error(messages::WholeTableBeyondGrid(n));
    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = i + 1; j <= n; ++j)
            list.emplace_back(i, j);
    }
    return list;
}

// The columns of the pairs listing, as the command line's: the exact value where the exact
// method answers, the estimate with its error where it refuses (every pair with approx).
class PairRows {
  public:
    PairRows(const InputGraph& input, double p, bool exact, bool approx, const CallOptions& options)
        : input_(input),
          p_(p),
          exactWanted_(exact),
          approx_(approx),
          options_(options),
          progress_(options.progress) {
        // EstimateTexts is not made for p = 0; estimate() returns before it would need it.
        if (p != 0)
            estimates_.emplace(p, '.');
        // Both comparisons are false for NaN. Outside the range exact_ and estimator_ stay empty,
        // and the columns that rest on them become None.
        const bool probability = p >= 0 && p <= 1;
        if (exact && probability && input.vertexCount() <= GraphState::kMaxVertexCount) {
            // Fetched while the GIL is still held, because the first call builds and caches the
            // graph inside input.
            const UnitGraph& plain = input.plain();
            {
                py::gil_scoped_release release;  // the census of a wide graph may take its second
                exact_.emplace(plain, options.exact);
            }
            // Python handles a Ctrl+C only with the GIL held, so one pressed during the
            // construction is looked for here.
            RaiseIfInterrupted();
        }
        if (probability)
            estimator_.emplace(input.graph());
    }

    // Judges the cost of the whole list before any row is computed, so an expensive listing fails
    // at once instead of after many rows. Without an exact_ there is nothing to refuse.
    void checkRun(const PairList& pairs) const {
        if (!exact_)
            return;
        const ExactCost cost = exact_->pairsCost(pairs);
        if (const std::string refusal = exact_->runRefusal(cost); !refusal.empty())
            RaiseTooExpensive(refusal, &cost);
    }

    // Needs a search already run from i with its second argument true, as it reads distance, count
    // and longer for j from it. A saturated count raises and ends the whole listing, while a W
    // above kLargest only leaves its cells None.
    py::object row(const SparseSearch& search, std::int32_t i, std::int32_t j) {
        const std::int32_t d = search.distance(j);
        const bool reached = d != SparseSearch::kUnreached, itself = i == j;
        const py::object count = !reached ? py::int_(0)
                                 : itself ? py::int_(1)
                                          : CountOf(input_, search, i, j);
        const bool countFits = reached && search.count(j) <= kLargest;
        const auto c = static_cast<std::int64_t>(search.count(j));
        const bool hasW = reached && search.longer(j) <= kLargest;
        const auto w = itself ? 0 : static_cast<std::int64_t>(search.longer(j));
        // As the command line: a pair whose exact value is wanted but refused is estimated.
        const bool refused = exactWanted_ && (!exact_ || !exact_->pairRefusal(i, j).empty());
        // An exact value that was wanted counts as refused also when exact_ was never made, as for
        // a graph over the size limit; such a pair is then sampled. With exact=False nothing is
        // refused, and approx alone decides.
        const bool hasExact = exact_ && !refused;
        std::optional<ReliabilityEstimate> approx;
        if (estimator_ && (approx_ || refused))
            approx = progress_.run(
                [&] { return estimator_->estimate(i, j, p_, options_.estimate, &progress_); });
        // The order is that of PairRow's fields. FloatOrNone's arguments are evaluated before it
        // is called, so the inner conditions are needed: they keep estimate() from a count that
        // does not fit and exactValue() from an empty exact_.
        return Record(
            "PairRow", input_.nodeOf(i), input_.nodeOf(j),
            reached ? py::object(py::int_(d)) : py::none(), count,
            hasW ? CountToPython(static_cast<std::uint64_t>(w)) : py::none(),
            FloatOrNone(countFits || !reached,
                        countFits || !reached ? estimate(d, c, reached, itself) : 0),
            FloatOrNone(hasW && countFits && !itself && p_ >= 0 && p_ <= 1, Corrected(c, w, d, p_)),
            FloatOrNone(hasExact, hasExact ? exactValue(i, j) : 0),
            FloatOrNone(approx.has_value(), approx ? approx->value : 0),
            approx ? py::object(py::float_(approx->relativeHalfWidth)) : py::object(py::none()),
            approx ? py::object(py::bool_(approx->suspectTail)) : py::object(py::none()));
    }

  private:
    // C p^D: 1 for a node with itself, 0 without a path or at p = 0.
    long double estimate(std::int32_t d, std::int64_t c, bool reached, bool itself) {
        // Tested first, because a node is connected with itself even at p = 0.
        if (itself)
            return 1;
        if (!reached || p_ == 0)
            return 0;
        // For example, D = 4, C = 6 and p = 0.5 give 6 / 16 = 0.375.
        return estimates_->value(d, c);
    }

    long double exactValue(std::int32_t i, std::int32_t j) {
        return progress_.run([&] { return exact_->probability(i, j, p_, &progress_); });
    }

    // This and options_ are references, so the caller's objects have to outlive the rows. The
    // exact method and the estimator are built on graphs that input owns.
    const InputGraph& input_;
    double p_;
    bool exactWanted_;
    bool approx_;
    const CallOptions& options_;
    PythonProgress progress_;
    std::optional<EstimateTexts> estimates_;
    std::optional<ExactReliability> exact_;
    std::optional<ReliabilityEstimator> estimator_;
};

// With frame None, pandas is used if it can be imported and the plain list is returned otherwise.
// False always gives the list. True goes straight to the import below, so a missing pandas is then
// an error.
py::object AsFrame(py::list rows, const py::object& frame) {
    if (frame.is_none()) {
        try {
            py::module_::import("pandas");
        } catch (const py::error_already_set& error) {
            // Only a failed import falls back to the list; another error raised while pandas loads
            // is passed on.
            if (!error.matches(PyExc_ImportError))
                throw;
            return rows;
        }
    } else if (!frame.cast<bool>()) {
        return rows;
    }
    // The columns are named explicitly so that an empty list of rows still gives a frame with its
    // headings.
    return py::module_::import("pandas")
        .attr("DataFrame")
        .attr("from_records")(
            rows,
            py::arg("columns") = py::module_::import("netrel").attr("PairRow").attr("_fields"));
}

}  // namespace

py::object ShortestPathCounts(const py::handle& graph, const py::handle& source,
                              const CallOptions& options) {
    const InputGraph input = InputGraph::From(graph, options.n);
    const std::int32_t from = input.vertexOf(source);
    SparseSearch search(input.graph());
    {
        // The node ids are already resolved, so the search needs no Python objects and other
        // Python threads can run meanwhile. The block ends before the dict is built, which needs
        // the GIL again.
        py::gil_scoped_release release;
        search.runShared(from, false);
    }
    const CollectorPaused paused;
    py::dict result;
    // A dict keeps insertion order, so the result has the order of reached().
    for (const std::int32_t v : search.reached()) {
        const py::object count = v == from ? py::int_(1) : CountOf(input, search, from, v);
        // PyTuple_Pack takes its own references to both items, so the temporary int may go at the
        // end of the statement. The new tuple is owned by entry, and PyDict_SetItem adds a
        // reference instead of taking that one.
        const auto entry = py::reinterpret_steal<py::tuple>(
            PyTuple_Pack(2, py::int_(search.distance(v)).ptr(), count.ptr()));
        if (PyDict_SetItem(result.ptr(), input.nodeOf(v).ptr(), entry.ptr()) != 0)
            throw py::error_already_set();
    }
    return result;
}

py::object Pairs(const py::handle& graph, const py::handle& p, const py::object& pairs, bool exact,
                 bool approx, const py::object& frame, const CallOptions& options) {
    // The probability, the graph, the pairs and the predicted cost are dealt with in this order,
    // so bad input or a refusal ends the call before the first search.
    const double probability = LinkProbability(p);
    const InputGraph input = InputGraph::From(graph, options.n);
    const PairList list = RequestedPairs(input, pairs);
    PairRows rows(input, probability, exact, approx, options);
    rows.checkRun(list);
    // Searched from each distinct source once, the rows kept in the order asked.
    std::vector<std::size_t> bySource(list.size());
    // bySource holds positions in list, sorted by source. For sources 5, 2, 5 it becomes 1, 0, 2:
    // two searches serve three rows, and each row is stored at its original position.
    std::iota(bySource.begin(), bySource.end(), 0);
    std::stable_sort(bySource.begin(), bySource.end(),
                     [&](std::size_t a, std::size_t b) { return list[a].first < list[b].first; });
    std::vector<py::object> ordered(list.size());
    SparseSearch search(input.graph());
    for (std::size_t at = 0; at < bySource.size(); ++at) {
        const auto [source, target] = list[bySource[at]];
        // One search object is reused, so its results belong to the latest source only. The sort
        // makes equal sources neighbours, and comparing with the previous entry is enough to know
        // when to search again.
        if (at == 0 || list[bySource[at - 1]].first != source) {
            py::gil_scoped_release release;
            search.runShared(source, true);
        }
        // Runs with the GIL held, since a row is made of Python objects.
        ordered[bySource[at]] = rows.row(search, source, target);
    }
    py::list result;
    for (py::object& row : ordered)
        result.append(std::move(row));
    return AsFrame(std::move(result), frame);
}

}  // namespace netrel::python
