"""The graphs the module takes, and the node ids it answers with."""
import doctest

import igraph
import networkx as nx
import numpy as np
import pytest

import netrel

SQUARE_WITH_TAIL = [(0, 1), (1, 2), (2, 3), (3, 0), (3, 4)]


def test_the_same_graph_in_every_form_gives_the_same_answers_by_its_own_ids():
    names = ["a b", "Ж", (1, "x"), 7, frozenset({2})]
    named = nx.Graph([(names[u], names[v]) for u, v in SQUARE_WITH_TAIL])
    named_igraph = igraph.Graph(edges=SQUARE_WITH_TAIL)
    named_igraph.vs["name"] = names
    forms = [
        (nx.Graph(SQUARE_WITH_TAIL), list(range(5))),
        (np.array(SQUARE_WITH_TAIL, dtype=np.uint8), list(range(5))),
        (SQUARE_WITH_TAIL, list(range(5))),
        (igraph.Graph(edges=SQUARE_WITH_TAIL), list(range(5))),
        (named, names),
        (named_igraph, names),
    ]
    for graph, ids in forms:
        counts = netrel.shortest_path_counts(graph, ids[1])
        assert counts == {ids[1]: (0, 1), ids[0]: (1, 1), ids[2]: (1, 1), ids[3]: (2, 2),
                          ids[4]: (3, 2)}
        # the square's opposite corners: either way round, 1 - (1 - p^2)^2 at p = 0.5
        assert netrel.reliability(graph, ids[1], ids[4], p=0.5) == pytest.approx(0.4375 * 0.5)
        assert next(iter(netrel.importance(graph, ids[1], ids[4], p=0.5))) == (ids[3], ids[4])


def test_an_edge_array_with_vertices_beyond_its_links():
    edges = np.array([[0, 1]])
    assert netrel.shortest_path_counts(edges, 0, n=4) == {0: (0, 1), 1: (1, 1)}
    assert netrel.reliability(edges, 0, 3, p=0.9, n=4) == 0
    with pytest.raises(ValueError, match="no vertex '4'"):
        netrel.reliability(edges, 0, 4, p=0.9, n=4)
    with pytest.raises(ValueError, match="n is the vertex count of an edge array"):
        netrel.reliability(nx.path_graph(3), 0, 2, p=0.9, n=4)


def test_unreached_nodes_are_left_out_of_the_counts_and_are_zero_in_the_pairs():
    graph = nx.Graph([("a", "b")])
    graph.add_node("alone")
    assert netrel.shortest_path_counts(graph, "a") == {"a": (0, 1), "b": (1, 1)}
    [row] = netrel.pairs(graph, 0.5, pairs=[("a", "alone")], frame=False)
    assert (row.D, row.C, row.W, row.estimate, row.exact) == (None, 0, None, 0, 0)


def test_pairs_without_pandas_are_rows():
    rows = netrel.pairs(nx.path_graph(3), 0.5, frame=False)
    assert rows == [(0, 1, 1, 1, 0, 0.5, 0.5, 0.5, None, None, None),
                    (0, 2, 2, 1, 0, 0.25, 0.25, 0.25, None, None, None),
                    (1, 2, 1, 1, 0, 0.5, 0.5, 0.5, None, None, None)]


def test_every_function_has_a_working_example():
    assert netrel.__version__.count(".") == 2
    for function in (netrel.reliability, netrel.estimate, netrel.importance,
                     netrel.shortest_path_counts, netrel.pairs, netrel.failure):
        assert ">>> " in function.__doc__
    assert doctest.testmod(netrel).failed == 0


@pytest.mark.parametrize("nodes", [[0, 1, 2, 3], [1, 0, 2, 3], [0, 1, 2, 3.5]])
def test_int_nodes_in_any_order_and_int_keys_of_other_types(nodes):
    graph = nx.Graph()
    graph.add_nodes_from(nodes)
    # numpy's ints are equal to the nodes and hash as they do: networkx keeps them as keys
    graph.add_edges_from([(nodes[0], np.int64(nodes[1])), (np.int32(nodes[1]), nodes[2]),
                          (nodes[2], nodes[3])])
    assert netrel.shortest_path_counts(graph, nodes[0]) == {
        nodes[0]: (0, 1), nodes[1]: (1, 1), nodes[2]: (2, 1), nodes[3]: (3, 1)}
