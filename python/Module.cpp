// The module netrel: its functions, their arguments and their documentation.
#include <pybind11/pybind11.h>

#include "Computations.h"
#include "GraphConversion.h"
#include "ModuleDocs.h"
#include "ModuleErrors.h"

namespace py = pybind11;
using namespace py::literals;
using netrel::python::CallOptions;

namespace {

// The options every function takes, with the command line's defaults.
CallOptions Options(const py::object& n, const py::object& progress, std::int64_t memory = 0,
                    double timeBudget = 0) {
    // A memory or timeBudget of 0 or less, or a NaN budget, fails the tests below and leaves the
    // limit CallOptions starts with. So memory=0 from Python means the default limit, not a
    // computation without memory.
    CallOptions options;
    options.n = n;
    options.progress = progress;
    if (memory > 0)
        options.exact.memoryBytes = memory;
    if (timeBudget > 0)
        options.exact.seconds = timeBudget;
    return options;
}

// Puts the sampling settings on top of what Options fills in. Unlike the two limits of the exact
// method, these are stored as given: a maxSamples of 0 stays 0, which the estimate's documentation
// defines as no limit.
CallOptions EstimateOptions(const py::object& n, const py::object& progress, double relErr,
                            double timeLimit, std::int64_t maxSamples, std::uint64_t seed,
                            std::int64_t memory = 0, double timeBudget = 0) {
    CallOptions options = Options(n, progress, memory, timeBudget);
    options.estimate.relativeError = relErr;
    options.estimate.seconds = timeLimit;
    options.estimate.maxSamples = maxSamples;
    options.estimate.seed = seed;
    return options;
}

// Makes the result types as Python namedtuples. Their fields are filled by position from C++, so a
// field moved or added here has to move in the matching Record call too.
void DefineRecords(py::module_& module) {
    const py::object namedtuple = py::module_::import("collections").attr("namedtuple");
    // The module argument sets the type's __module__, which pickle uses together with the type's
    // name to find the class again. For that the attribute set on the module must carry the same
    // name as the type.
    const auto record = [&](const char* name, const char* fields, const char* doc) {
        py::object type = namedtuple(name, fields, "module"_a = "netrel");
        type.attr("__doc__") = doc;
        module.attr(name) = type;
    };
    record("Estimate", "value rel_err low high samples suspect",
           netrel::python::docs::kEstimateRecord);
    // RaiseTooExpensive fills these from the cost's seconds, bytes and states, in this order.
    record("Prediction", "seconds memory states", netrel::python::docs::kPrediction);
    // PairRows::row passes eleven values in this order, and AsFrame reads the names back through
    // _fields as the column headings of the DataFrame.
    record("PairRow", "i j D C W estimate corrected exact approx approx_rel_err approx_suspect",
           netrel::python::docs::kPairRow);
}

}  // namespace

PYBIND11_MODULE(netrel, module) {
    namespace docs = netrel::python::docs;
    namespace run = netrel::python;
    module.doc() = docs::kModule;
    module.attr("__version__") = NETREL_VERSION;
    // Sets the exception type that RaiseTooExpensive calls, so it has to run before a bound
    // function can refuse a computation.
    run::RegisterErrors(module);
    DefineRecords(module);
    // pybind11 turns default arguments into Python objects while the functions are defined, so
    // these values are fixed at import and shown in the signatures of help().
    const auto defaultMemory = netrel::ExactLimits::kDefaultMemory;
    const auto defaultBudget = netrel::ExactLimits::kDefaultSeconds;
    const auto relErr = netrel::EstimateSettings::kDefaultRelativeError;
    const auto timeLimit = netrel::EstimateSettings::kDefaultSeconds;

    // p is taken as a plain object, not a double: an attribute name or a sequence then reaches the
    // computation, which can answer with its own error instead of pybind11's TypeError about the
    // signature.
    module.def(
        "reliability",
        [](py::object graph, py::object s, py::object t, py::object p, std::int64_t memory,
           double timeBudget, py::object progress, py::object n) {
            return run::Reliability(graph, s, t, p, Options(n, progress, memory, timeBudget));
        },
        docs::kReliability, "graph"_a, "s"_a, "t"_a, "p"_a, py::kw_only(),
        "memory"_a = defaultMemory, "time_budget"_a = defaultBudget, "progress"_a = py::none(),
        "n"_a = py::none());
    module.def(
        "failure",
        [](py::object, py::object, py::object, py::object, std::int64_t, double, py::object,
           py::object) -> py::object {
            // The arguments are not looked at. The lambda names its return type because a body
            // that only raises would otherwise be deduced as void.
            run::RaiseNotYet(
                "failure() (1 - R with every digit, for highly reliable links) is not computed "
                "yet; 1 - reliability() loses the digits of a small failure probability");
        },
        docs::kFailure, "graph"_a, "s"_a, "t"_a, "p"_a, py::kw_only(), "memory"_a = defaultMemory,
        "time_budget"_a = defaultBudget, "progress"_a = py::none(), "n"_a = py::none());
    module.def(
        "estimate",
        [](py::object graph, py::object s, py::object t, py::object p, double relErr,
           double timeLimit, std::int64_t maxSamples, std::uint64_t seed, py::object progress,
           py::object n) {
            // There is no memory or time_budget argument here, so both arrive as 0 and the exact
            // limits keep their defaults. A negative seed does not convert to the unsigned type
            // and is a TypeError.
            return run::EstimateReliability(
                graph, s, t, p, EstimateOptions(n, progress, relErr, timeLimit, maxSamples, seed));
        },
        docs::kEstimate, "graph"_a, "s"_a, "t"_a, "p"_a, py::kw_only(), "rel_err"_a = relErr,
        "time_limit"_a = timeLimit, "max_samples"_a = 0, "seed"_a = 1, "progress"_a = py::none(),
        "n"_a = py::none());
    module.def(
        "importance",
        [](py::object graph, py::object s, py::object t, py::object p, const std::string& method,
           py::object top, double relErr, double timeLimit, std::uint64_t seed, std::int64_t memory,
           double timeBudget, py::object progress, py::object n) {
            // Both groups of options are passed, since method="auto" may try the exact method and
            // then sample. The bare 0 is maxSamples, which this function does not offer.
            return run::Importance(
                graph, s, t, p, method, top,
                EstimateOptions(n, progress, relErr, timeLimit, 0, seed, memory, timeBudget));
        },
        docs::kImportance, "graph"_a, "s"_a, "t"_a, "p"_a, py::kw_only(), "method"_a = "auto",
        "top"_a = py::none(), "rel_err"_a = relErr, "time_limit"_a = timeLimit, "seed"_a = 1,
        "memory"_a = defaultMemory, "time_budget"_a = defaultBudget, "progress"_a = py::none(),
        "n"_a = py::none());
    module.def(
        "shortest_path_counts",
        [](py::object graph, py::object source, py::object n) {
            // Only n matters to this search; None stands in for progress, which the Python
            // signature does not have.
            return run::ShortestPathCounts(graph, source, Options(n, py::none()));
        },
        docs::kShortestPathCounts, "graph"_a, "source"_a, py::kw_only(), "n"_a = py::none());
    // The conversion alone, for the benchmarks that weigh it against the computation.
    module.def(
        "_convert",
        [](py::object graph, py::object n) {
            return run::InputGraph::From(graph, n).vertexCount();
        },
        "Converts the graph as every function does and returns its vertex count.", "graph"_a,
        "n"_a = py::none());
    module.def(
        "pairs",
        [](py::object graph, py::object p, py::object pairs, bool exact, bool approx,
           py::object frame, double relErr, double timeLimit, std::uint64_t seed,
           std::int64_t memory, double timeBudget, py::object progress, py::object n) {
            // frame stays an object because None, False and True mean three different things to
            // AsFrame. The bare 0 is again maxSamples.
            return run::Pairs(
                graph, p, pairs, exact, approx, frame,
                EstimateOptions(n, progress, relErr, timeLimit, 0, seed, memory, timeBudget));
        },
        docs::kPairs, "graph"_a, "p"_a, "pairs"_a = py::none(), py::kw_only(), "exact"_a = true,
        "approx"_a = false, "frame"_a = py::none(), "rel_err"_a = relErr,
        "time_limit"_a = timeLimit, "seed"_a = 1, "memory"_a = defaultMemory,
        "time_budget"_a = defaultBudget, "progress"_a = py::none(), "n"_a = py::none());
}
