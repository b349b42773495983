#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>

#include "SparseGraph.h"
#include "UnitGraph.h"

namespace netrel::python {

namespace py = pybind11;

// A graph handed in from Python, as the core computes on it (vertices 1..n), with the user's own
// node ids: the nodes of a networkx graph, the "name" attribute of a python-igraph graph's
// vertices (their numbers 0..n-1 without one), the numbers 0..n-1 of an edge array.
class InputGraph {
  public:
    // A networkx Graph, a python-igraph Graph, or an (m, 2) array of integer vertex numbers
    // 0..n-1 (numpy's, or anything numpy reads as one) with n, the vertex count, when given.
    // Directed graphs, parallel links and links of a node to itself are refused with a
    // ValueError saying what to pass instead.
    static InputGraph From(const py::handle& graph, const py::object& n);

    const SparseGraph& graph() const { return *graph_; }
    std::int32_t vertexCount() const { return graph_->vertexCount(); }
    // The vertex of a node id; a ValueError naming it where the graph has no such node.
    std::int32_t vertexOf(const py::handle& node) const;
    // The node id of the vertex v (1..n).
    py::object nodeOf(std::int32_t v) const;
    // The graph for the exact method, made once; only for a graph within its size.
    const UnitGraph& plain() const;

  private:
    void numberNodes(const py::handle& nodes);
    static SparseGraph LinksOfNetworkx(const py::handle& graph, InputGraph& input);
    static std::optional<LinkList> NetworkxLinks(PyObject* adjacency, PyObject* index);

    std::optional<SparseGraph> graph_;
    py::list nodes_;  // empty: the nodes are the numbers 0..n-1
    py::dict index_;  // node id -> vertex
    mutable std::optional<UnitGraph> plain_;
};

}  // namespace netrel::python
