#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>

#include "ExactReliability.h"
#include "ReliabilityEstimator.h"

namespace netrel::python {

namespace py = pybind11;

// What a call may spend (the exact method's limits, the estimates' stop rules), who hears of
// its progress, and the vertex count of an edge array.
struct CallOptions {
    ExactLimits exact;
    EstimateSettings estimate;
    py::object progress = py::none();
    py::object n = py::none();
};

// The one link probability of a call: a number from Python. An edge attribute's name or a
// sequence of one probability a link is accepted as the interface's form, and not computed yet.
double LinkProbability(const py::handle& p);

py::object Reliability(const py::handle& graph, const py::handle& s, const py::handle& t,
                       const py::handle& p, const CallOptions& limits);
py::object EstimateReliability(const py::handle& graph, const py::handle& s, const py::handle& t,
                               const py::handle& p, const CallOptions& limits);
// method: "auto" (exact where the exact method answers, else estimated), "exact" or "estimate".
py::object Importance(const py::handle& graph, const py::handle& s, const py::handle& t,
                      const py::handle& p, const std::string& method, const py::object& top,
                      const CallOptions& limits);
py::object ShortestPathCounts(const py::handle& graph, const py::handle& source,
                              const CallOptions& options);
// Every pair when `pairs` is None, else the pairs given; frame: None for a DataFrame when pandas
// is there, True or False to choose.
py::object Pairs(const py::handle& graph, const py::handle& p, const py::object& pairs, bool exact,
                 bool approx, const py::object& frame, const CallOptions& limits);

}  // namespace netrel::python
