"""What the module refuses, and how: Python exceptions carrying the command line's messages."""
import re

import networkx as nx
import numpy as np
import pytest

import netrel


def diamond_chain(k):
    """k diamonds in a row: 2^k shortest paths from end to end, 2k links long."""
    graph = nx.Graph()
    for d in range(k):
        graph.add_edges_from([(("a", d), ("up", d)), (("up", d), ("a", d + 1)),
                              (("a", d), ("down", d)), (("down", d), ("a", d + 1))])
    return graph


CYCLE = nx.cycle_graph(4)


@pytest.mark.parametrize("call, message", [
    (lambda: netrel.reliability(CYCLE, 0, 2, p=1.5), "needs a link probability from 0 to 1"),
    (lambda: netrel.reliability(CYCLE, 0, 2, p=float("nan")), "from 0 to 1"),
    (lambda: netrel.estimate(CYCLE, 0, 2, p=-0.1), "needs a link probability from 0 to 1"),
    (lambda: netrel.importance(CYCLE, 0, 2, p=2), "from 0 to 1"),
    (lambda: netrel.reliability(CYCLE, 0, "9", p=0.5), "the graph has no vertex '9'"),
    (lambda: netrel.shortest_path_counts(CYCLE, source=(0, 1)), "no vertex '(0, 1)'"),
    (lambda: netrel.pairs(CYCLE, 0.5, pairs=[(0, [1])]), "no vertex '[1]'"),
    (lambda: netrel.estimate(nx.DiGraph([(0, 1)]), 0, 1, p=0.5), "undirected"),
    (lambda: netrel.estimate(nx.MultiGraph([(0, 1), (0, 1)]), 0, 1, p=0.5), "parallel links"),
    (lambda: netrel.estimate(nx.Graph([(0, 1), (1, 1)]), 0, 1, p=0.5), "to itself"),
    (lambda: netrel.shortest_path_counts(np.array([[0, 1.5]]), 0), "integers"),
    (lambda: netrel.shortest_path_counts(np.array([[0, 5]]), 0, n=3), "vertices are 0..n-1"),
    (lambda: netrel.shortest_path_counts(np.array([0, 1, 2]), 0), "shape (m, 2)"),
    (lambda: netrel.pairs(nx.path_graph(1001), 0.5), "1001 vertices"),
])
def test_bad_input_is_a_value_error_saying_what_is_wrong(call, message):
    with pytest.raises(ValueError, match=re.escape(message)):
        call()


def test_a_refused_exact_computation_carries_its_prediction():
    grid = nx.grid_2d_graph(8, 8)
    with pytest.raises(netrel.TooExpensive, match="time budget of 1e-06 s") as refused:
        netrel.reliability(grid, (0, 0), (7, 7), p=0.5, time_budget=1e-6)
    assert refused.value.prediction.seconds > 1e-6 and refused.value.prediction.memory > 0
    # importance asked to be exact is refused the same way; "auto" estimates it instead
    with pytest.raises(netrel.TooExpensive):
        netrel.importance(grid, (0, 0), (7, 7), p=0.5, method="exact", time_budget=1e-6)
    ranked = netrel.importance(grid, (0, 0), (7, 7), p=0.5, top=3, time_budget=1e-6,
                               rel_err=0.1, seed=3)
    exact = netrel.importance(grid, (0, 0), (7, 7), p=0.5)
    for link, (value, share) in ranked.items():
        assert value == pytest.approx(exact[link][0], rel=0.2) and share == exact[link][1]


def test_a_graph_beyond_the_exact_method_is_refused_without_a_prediction():
    with pytest.raises(netrel.TooExpensive, match="more than the 1000") as refused:
        netrel.reliability(nx.path_graph(1200), 0, 1199, p=0.5)
    assert refused.value.prediction is None
    # the pairs listing leaves the exact column empty and estimates instead
    [row] = netrel.pairs(nx.path_graph(1200), 0.5, pairs=[(0, 2)], frame=False)
    assert row.exact is None and row.approx == pytest.approx(0.25)


def test_a_count_beyond_two_to_the_63_is_an_exact_int():
    graph = diamond_chain(63)
    counts = netrel.shortest_path_counts(graph, source=("a", 0))
    assert counts[("a", 63)] == (126, 2 ** 63)
    [row] = netrel.pairs(graph, 0.5, pairs=[(("a", 0), ("a", 63))], exact=False, frame=False)
    assert row.C == 2 ** 63 and type(row.C) is int


@pytest.mark.xfail(raises=ValueError, strict=True,
                   reason="the core keeps counts to 64 bits; wider counts are on their way")
def test_a_count_beyond_two_to_the_64_is_an_exact_int():
    counts = netrel.shortest_path_counts(diamond_chain(70), source=("a", 0))
    assert counts[("a", 70)] == (140, 2 ** 70)


def test_the_refusal_of_a_count_beyond_64_bits_names_the_pair():
    with pytest.raises(ValueError, match="Integer overflow"):
        netrel.shortest_path_counts(diamond_chain(64), source=("a", 0))


@pytest.mark.xfail(raises=NotImplementedError, strict=True,
                   reason="per-link probabilities are not computed yet")
@pytest.mark.parametrize("p", ["p", [0.5, 0.8], np.array([0.5, 0.8])])
def test_per_link_probabilities(p):
    # a path of two links is up when both are: 0.5 * 0.8
    graph = nx.Graph()
    graph.add_edge("a", "b", p=0.5)
    graph.add_edge("b", "c", p=0.8)
    assert netrel.reliability(graph, "a", "c", p=p) == pytest.approx(0.4, rel=1e-15)


@pytest.mark.xfail(raises=NotImplementedError, strict=True,
                   reason="1 - R with every digit is not computed yet")
def test_failure_keeps_every_digit_of_a_small_failure_probability():
    # the two ways round the ring of four fail together: (1 - p^2)^2
    assert netrel.failure(CYCLE, 0, 2, p=0.999) == pytest.approx(0.001999 ** 2, rel=1e-13)
