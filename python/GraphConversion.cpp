#include "GraphConversion.h"

#include <pybind11/numpy.h>

#include <string>

#include "Error.h"
#include "Messages.h"
#include "PythonValues.h"

namespace netrel::python {
namespace {

[[noreturn]] void RaiseValue(const std::string& message) {
    throw py::value_error(message);
}

bool Has(const py::handle& object, const char* name) {
    return py::hasattr(object, name);
}

bool IsNetworkx(const py::handle& graph) {
    return Has(graph, "_adj") && Has(graph, "is_multigraph") && Has(graph, "is_directed");
}

bool IsIgraph(const py::handle& graph) {
    return Has(graph, "get_edgelist") && Has(graph, "vcount") && Has(graph, "is_directed");
}

void CheckUndirectedSimple(bool directed, bool multiple, const char* simpleForm) {
    if (directed)
        RaiseValue(std::string("netrel works on undirected graphs, whose links carry both ways; "
                               "pass the undirected graph (") +
                   simpleForm + ")");
    if (multiple)
        RaiseValue(std::string("the graph has parallel links, which netrel does not take; pass "
                               "the simple graph (") +
                   simpleForm + ")");
}

// A link of a node to itself never helps a connection, yet it is most often a mistake of the
// input: refused as the edge-list reader refuses it, by the node's id (made only then).
template <typename NodeOfLoop>
void AddLink(LinkList& links, std::int32_t u, std::int32_t v, NodeOfLoop nodeOfLoop) {
    const auto place = static_cast<std::int64_t>(links.links.size()) + 1;
    if (u == v)
        RaiseValue(messages::ShownMessage(
            messages::AtPlace(false, place, messages::LinkToItself(NodeText(nodeOfLoop())))));
    links.add(u, v, place);
}

LinkList EmptyLinks(std::int64_t vertices) {
    if (vertices > kMaxSparseVertexCount)
        RaiseValue(messages::ShownMessage(messages::SparseVertexCountTooLarge(vertices)));
    LinkList links;
    links.vertexCount = vertices;
    links.placeKind = PlaceKind::Link;
    return links;
}

// The links of an (m, 2) array of vertex numbers 0..n-1.
LinkList LinksOfArray(const py::handle& edges, const py::object& n) {
    py::array array = py::module_::import("numpy").attr("asarray")(edges);
    if (array.ndim() != 2 || array.shape(1) != 2)
        RaiseValue(
            "a graph is a networkx Graph, a python-igraph Graph or an edge array of shape "
            "(m, 2), one row of two vertex numbers a link");
    const char kind = array.dtype().kind();
    if (kind != 'i' && kind != 'u' && !(array.shape(0) == 0))
        RaiseValue("the edge array holds vertex numbers, integers from 0 (its dtype is " +
                   py::str(array.dtype()).cast<std::string>() + ")");
    const auto numbers =
        py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>(array);
    const auto rows = numbers.unchecked<2>();
    std::int64_t largest = -1;
    for (py::ssize_t row = 0; row < rows.shape(0); ++row) {
        for (int end = 0; end < 2; ++end) {
            if (rows(row, end) < 0)
                RaiseValue("the edge array holds vertex numbers from 0, not " +
                           std::to_string(rows(row, end)) + " (row " + std::to_string(row) + ")");
            largest = std::max(largest, rows(row, end));
        }
    }
    const std::int64_t vertices = n.is_none() ? largest + 1 : n.cast<std::int64_t>();
    if (largest >= vertices)
        RaiseValue("the edge array names vertex " + std::to_string(largest) + ", but n is " +
                   std::to_string(vertices) + ": the vertices are 0..n-1");
    LinkList links = EmptyLinks(vertices);
    links.links.reserve(static_cast<std::size_t>(rows.shape(0)));
    links.places.reserve(static_cast<std::size_t>(rows.shape(0)));
    for (py::ssize_t row = 0; row < rows.shape(0); ++row) {
        const auto u = static_cast<std::int32_t>(rows(row, 0));
        AddLink(links, u, static_cast<std::int32_t>(rows(row, 1)), [u] { return py::int_(u); });
    }
    return links;
}

// Whether the nodes are the numbers 0..n-1 in order, as in most generated graphs: then a
// node's number is its vertex, and no index of the nodes is made.
bool NumberedInOrder(PyObject* adjacency) {
    Py_ssize_t at = 0;
    PyObject *node = nullptr, *neighbours = nullptr;
    for (long position = 0; PyDict_Next(adjacency, &at, &node, &neighbours); ++position) {
        if (!PyLong_CheckExact(node) || PyLong_AsLong(node) != position)
            return false;
    }
    return true;
}

// The vertex (from 0) of a neighbour's key, found by the hash the neighbours' dict keeps with
// it, so that a key is neither hashed again (a tuple's hash is computed anew each time) nor, in
// a graph numbered in order, even read: every neighbour is equal to a node, and a node's number
// is its hash. -1 where the hash is not a node's number there.
std::int32_t NeighbourVertex(PyObject* index, Py_ssize_t n, PyObject* neighbour, Py_hash_t hash) {
    if (index == nullptr)
        return hash >= 0 && hash < n ? static_cast<std::int32_t>(hash) : -1;
    PyObject* vertex = _PyDict_GetItem_KnownHash(index, neighbour, hash);
    if (vertex == nullptr)
        throw py::error_already_set();
    return static_cast<std::int32_t>(PyLong_AsLong(vertex)) - 1;
}

}  // namespace

// The adjacency of a networkx graph is a dict of dicts, read with the C interface: a graph of
// millions of links is converted in a fraction of the time networkx takes to search it.
SparseGraph InputGraph::LinksOfNetworkx(const py::handle& graph, InputGraph& input) {
    CheckUndirectedSimple(graph.attr("is_directed")().cast<bool>(),
                          graph.attr("is_multigraph")().cast<bool>(), "networkx.Graph(G)");
    py::object adjacency = graph.attr("_adj");
    if (!PyDict_Check(adjacency.ptr()))
        adjacency = py::dict(adjacency);
    if (!NumberedInOrder(adjacency.ptr()))
        input.numberNodes(adjacency);
    for (;;) {
        PyObject* index = input.nodes_.empty() ? nullptr : input.index_.ptr();
        if (auto links = NetworkxLinks(adjacency.ptr(), index))
            return SparseGraph::FromLinks(std::move(*links));
        input.numberNodes(adjacency);  // a key of another type, equal to its node's number
    }
}

// The links of the adjacency, each once; none where a key turns out not to be an exact int
// of a graph taken as numbered in order.
std::optional<LinkList> InputGraph::NetworkxLinks(PyObject* adjacency, PyObject* index) {
    LinkList links = EmptyLinks(PyDict_Size(adjacency));
    std::size_t ends = 0;
    Py_ssize_t at = 0;
    PyObject *node = nullptr, *neighbours = nullptr;
    while (PyDict_Next(adjacency, &at, &node, &neighbours)) {
        if (!PyDict_Check(neighbours))
            RaiseValue(
                "the graph's adjacency is not a dict of dicts, as networkx's Graph keeps it");
        ends += static_cast<std::size_t>(PyDict_Size(neighbours));
    }
    links.links.reserve(ends / 2);
    links.places.reserve(ends / 2);
    at = 0;
    const Py_ssize_t n = PyDict_Size(adjacency);
    for (std::int32_t u = 0; PyDict_Next(adjacency, &at, &node, &neighbours); ++u) {
        Py_ssize_t next = 0;
        PyObject *neighbour = nullptr, *attributes = nullptr;
        Py_hash_t hash = 0;
        while (_PyDict_Next(neighbours, &next, &neighbour, &attributes, &hash)) {
            const std::int32_t v = NeighbourVertex(index, n, neighbour, hash);
            if (v < 0)
                return std::nullopt;
            if (u <= v)
                AddLink(links, u, v, [node] { return py::handle(node); });
        }
    }
    return links;
}

void InputGraph::numberNodes(const py::handle& nodes) {
    nodes_ = py::list();
    index_ = py::dict();
    long vertex = 0;
    for (const py::handle node : nodes) {
        if (PyList_Append(nodes_.ptr(), node.ptr()) != 0)
            throw py::error_already_set();
        const py::object number = py::reinterpret_steal<py::object>(PyLong_FromLong(++vertex));
        if (PyDict_SetItem(index_.ptr(), node.ptr(), number.ptr()) != 0)
            throw py::error_already_set();
    }
    if (PyDict_Size(index_.ptr()) != vertex)
        RaiseValue("two vertices of the graph have the same name; names must tell them apart");
}

InputGraph InputGraph::From(const py::handle& graph, const py::object& n) {
    InputGraph input;
    const bool isGraph = IsNetworkx(graph) || IsIgraph(graph);
    if (isGraph && !n.is_none())
        RaiseValue("n is the vertex count of an edge array; a Graph knows its own");
    if (IsNetworkx(graph)) {
        input.graph_.emplace(LinksOfNetworkx(graph, input));
        return input;
    }
    if (!IsIgraph(graph)) {
        input.graph_.emplace(SparseGraph::FromLinks(LinksOfArray(graph, n)));
        return input;
    }
    CheckUndirectedSimple(graph.attr("is_directed")().cast<bool>(),
                          graph.attr("has_multiple")().cast<bool>(), "G.simplify(loops=False)");
    const py::object vertices = graph.attr("vs");
    if (py::bool_(vertices.attr("attributes")().attr("__contains__")("name")))
        input.numberNodes(vertices.attr("__getitem__")("name"));
    py::object numbers =
        py::module_::import("numpy").attr("array")(graph.attr("get_edgelist")(), "int64");
    numbers = numbers.attr("reshape")(-1, 2);
    input.graph_.emplace(SparseGraph::FromLinks(LinksOfArray(numbers, graph.attr("vcount")())));
    return input;
}

std::int32_t InputGraph::vertexOf(const py::handle& node) const {
    if (!nodes_.empty() || graph_->vertexCount() == 0) {
        PyObject* vertex = PyDict_GetItemWithError(index_.ptr(), node.ptr());
        if (vertex == nullptr && PyErr_Occurred())
            PyErr_Clear();  // an unhashable id names no node
        if (vertex != nullptr)
            return static_cast<std::int32_t>(PyLong_AsLong(vertex));
    } else if (PyLong_Check(node.ptr()) && !PyBool_Check(node.ptr())) {
        const long long number = PyLong_AsLongLong(node.ptr());
        if (!PyErr_Occurred() && number >= 0 && number < graph_->vertexCount())
            return static_cast<std::int32_t>(number + 1);
        PyErr_Clear();
    }
    RaiseValue(messages::ShownMessage(messages::NoSuchVertex(NodeText(node))));
}

py::object InputGraph::nodeOf(std::int32_t v) const {
    if (!nodes_.empty())
        return nodes_[static_cast<std::size_t>(v - 1)];
    return py::int_(v - 1);
}

const UnitGraph& InputGraph::plain() const {
    if (!plain_)
        plain_.emplace(UnitGraphOf(*graph_));
    return *plain_;
}

}  // namespace netrel::python
