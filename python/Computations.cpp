/*
 * Answers the Python calls for the probability that two vertices are connected, exactly or by
 * estimate, and for the importance of the links between them. A call turns its Python arguments
 * into a probability, an InputGraph and two vertex numbers, then runs the exact method or an
 * estimator through PythonProgress and converts the result back to Python objects. Graph size
 * decides whether the plain or the sparse form is used. The exact method may refuse a graph or a
 * pair as too expensive, which Importance with "auto" answers with an estimate instead.
 */
#include "Computations.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Error.h"
#include "GraphConversion.h"
#include "GraphState.h"
#include "ImportanceEstimator.h"
#include "LinkImportance.h"
#include "Messages.h"
#include "ModuleErrors.h"
#include "PythonProgress.h"
#include "PythonValues.h"

namespace netrel::python {
namespace {

// The condition is written as a negation so that NaN, for which both comparisons are false, is
// refused as well.
void CheckEstimatedProbability(double p) {
    if (!(p >= 0 && p <= 1))
        throw Error(messages::kApproxProbabilityRange);
}

bool WithinExactSize(const InputGraph& input) {
    return input.vertexCount() <= GraphState::kMaxVertexCount;
}

// The exact method for the graph, or TooExpensive where the graph is beyond its size.
ExactReliability ExactMethod(const InputGraph& input, const ExactLimits& limits) {
    // The size is tested before plain() is called, so a graph beyond the limit is refused without
    // building that form. No cost has been predicted yet, hence the null pointer.
    if (!WithinExactSize(input))
        RaiseTooExpensive(messages::ExactBeyondGrid(input.vertexCount()), nullptr);
    // Taken before the interpreter lock is released: the first call builds the graph and caches it
    // in input. The reference is valid only as long as input lives.
    const UnitGraph& plain = input.plain();
    // The optional lets the object be constructed inside the block that releases the lock and
    // still outlive it. The interrupt check waits until the block has ended and the lock is held
    // again.
    std::optional<ExactReliability> exact;
    {
        py::gil_scoped_release release;  // the census of a wide graph may take its second
        exact.emplace(plain, limits);
    }
    RaiseIfInterrupted();
    return std::move(*exact);
}

// Returns normally when the refusal text is empty. Reliability calls it before computing, so a
// refused pair raises without starting the run.
void RaiseIfRefused(const ExactReliability& exact, int i, int j) {
    if (const std::string refusal = exact.pairRefusal(i, j); !refusal.empty()) {
        // A refusal before any cost was predicted (a frontier too wide, a census too long)
        // has no prediction to give.
        const ExactCost cost = exact.pairCost(i, j);
        const bool predicted = cost.seconds > 0 || cost.bytes > 0;
        RaiseTooExpensive(refusal, predicted ? &cost : nullptr);
    }
}

py::object EstimateRecord(const ReliabilityEstimate& estimate) {
    // The values go into the record by position, so their order matters.
    return Record("Estimate", static_cast<double>(estimate.value), estimate.relativeHalfWidth,
                  static_cast<double>(estimate.low), static_cast<double>(estimate.high),
                  estimate.samples, estimate.suspectTail);
}

// The importance of every link, the most important first, keyed by the links' node ids.
py::dict ImportanceDict(const InputGraph& input, std::vector<LinkImportance> links,
                        const py::object& top) {
    // Ranking must come before the cut, or top would drop links by their incoming order. A top
    // above the number of links keeps them all: 10 for 3 links gives 3.
    RankByImportance(links);
    if (!top.is_none())
        links.resize(std::min(links.size(), top.cast<std::size_t>()));
    py::dict result;
    // A Python dict keeps insertion order, so the caller meets the links in their ranking.
    for (const LinkImportance& link : links)
        result[py::make_tuple(input.nodeOf(link.u), input.nodeOf(link.v))] =
            py::make_tuple(static_cast<double>(link.importance), link.share);
    return result;
}

std::vector<LinkImportance> EstimatedImportance(const InputGraph& input, int i, int j, double p,
                                                const py::object& top, const CallOptions& options) {
    CheckEstimatedProbability(p);
    // The default goes only to the estimator; with top None, ImportanceDict still returns every
    // link it is given.
    const int stopTop = top.is_none() ? ImportanceEstimator::kDefaultTop : top.cast<int>();
    // plain() is called only for graphs within the exact size; a larger one is passed in its
    // sparse form.
    const auto estimator = WithinExactSize(input) ? ImportanceEstimator(input.plain())
                                                  : ImportanceEstimator(input.graph());
    PythonProgress progress(options.progress);
    return progress.run(
        [&] { return estimator.estimate(i, j, p, options.estimate, stopTop, &progress).links; });
}

}  // namespace

// Strings are tested first because they also have a length and would otherwise be reported as
// sequences. An object without a length, such as a numpy.float32, goes to the cast, which raises
// if it cannot make a number of it. The range is left to the callers, since the exact and the
// estimated methods report it with different messages.
double LinkProbability(const py::handle& p) {
    if (py::isinstance<py::str>(p))
        RaiseNotYet("per-link probabilities from an edge attribute (p=\"" + p.cast<std::string>() +
                    "\") are not computed yet; pass one probability for every link");
    if (PyFloat_Check(p.ptr()) || PyLong_Check(p.ptr()) || !py::hasattr(p, "__len__"))
        return p.cast<double>();
    RaiseNotYet(
        "per-link probabilities (one for every link) are not computed yet; pass one "
        "probability for every link");
}

py::object Reliability(const py::handle& graph, const py::handle& s, const py::handle& t,
                       const py::handle& p, const CallOptions& options) {
    const double probability = LinkProbability(p);
    const InputGraph input = InputGraph::From(graph, options.n);
    const int i = input.vertexOf(s), j = input.vertexOf(t);
    const ExactReliability exact = ExactMethod(input, options.exact);
    // Tested after ExactMethod, so a graph beyond the exact size raises TooExpensive even if the
    // probability is also out of range, such as 2. NaN is refused here too.
    if (!(probability >= 0 && probability <= 1))
        throw Error(messages::kExactProbabilityRange);
    RaiseIfRefused(exact, i, j);
    PythonProgress progress(options.progress);
    return py::float_(static_cast<double>(
        progress.run([&] { return exact.probability(i, j, probability, &progress); })));
}

py::object EstimateReliability(const py::handle& graph, const py::handle& s, const py::handle& t,
                               const py::handle& p, const CallOptions& options) {
    const double probability = LinkProbability(p);
    // Checked before the graph is converted, so a probability out of range does not cost the
    // reading of a large graph.
    CheckEstimatedProbability(probability);
    const InputGraph input = InputGraph::From(graph, options.n);
    const int i = input.vertexOf(s), j = input.vertexOf(t);
    const auto estimator = WithinExactSize(input) ? ReliabilityEstimator(input.plain())
                                                  : ReliabilityEstimator(input.graph());
    PythonProgress progress(options.progress);
    return EstimateRecord(progress.run(
        [&] { return estimator.estimate(i, j, probability, options.estimate, &progress); }));
}

py::object Importance(const py::handle& graph, const py::handle& s, const py::handle& t,
                      const py::handle& p, const std::string& method, const py::object& top,
                      const CallOptions& options) {
    // An unknown method is refused before any argument is converted.
    if (method != "auto" && method != "exact" && method != "estimate")
        throw py::value_error("method is \"auto\", \"exact\" or \"estimate\", not \"" + method +
                              "\"");
    const double probability = LinkProbability(p);
    const InputGraph input = InputGraph::From(graph, options.n);
    const int i = input.vertexOf(s), j = input.vertexOf(t);
    // With "auto", a graph beyond the exact size goes straight to the estimate, because
    // ExactMethod would raise for it. With "exact" it goes on and gets that error.
    if (method == "estimate" || (method == "auto" && !WithinExactSize(input)))
        return ImportanceDict(input, EstimatedImportance(input, i, j, probability, top, options),
                              top);
    const ExactReliability exact = ExactMethod(input, options.exact);
    PythonProgress progress(options.progress);
    // A refusal comes back as text in the answer instead of being raised, which is what allows the
    // fallback below. ExactMethod has already filled the cache behind input.plain(), so the call
    // here builds nothing.
    ImportanceAnswer answer = progress.run([&] {
        return FindLinkImportance(input.plain(), exact, i, j, probability, options.exact,
                                  &progress);
    });
    if (answer.refusal.empty())
        return ImportanceDict(input, std::move(answer.links), top);
    if (method == "exact")
        RaiseTooExpensive(answer.refusal, nullptr);
    // Only "auto" gets here. EstimatedImportance checks the probability and sets up its own
    // progress, so the estimate takes nothing from the refused attempt.
    return ImportanceDict(input, EstimatedImportance(input, i, j, probability, top, options), top);
}

}  // namespace netrel::python
