"""Every function of the module gives what netrel-cli gives on the same graph."""
import pytest

import netrel
from conftest import node_text

P = 0.3


def close(a, b):
    return a == pytest.approx(b, rel=1e-12, abs=1e-300)


def number(text):
    return None if text == "" else float(text)


def test_reliability_is_the_exact_column(cases, cli):
    for case in cases:
        pair = f"{node_text(case.s)},{node_text(case.t)}"
        [[_, _, exact]] = cli.rows(case, "--pair", pair, "exact", str(P))
        assert close(netrel.reliability(case.graph, case.s, case.t, p=P), float(exact)), case.name


def test_estimate_is_the_approx_column_of_the_same_seed(cases, cli):
    for case in cases:
        pair = f"{node_text(case.s)},{node_text(case.t)}"
        [[_, _, value, rel_err, suspect]] = cli.rows(case, "--pair", pair, "--seed", "7",
                                                     "--rel-err", "0.02", "approx", str(P))
        estimate = netrel.estimate(case.graph, case.s, case.t, p=P, rel_err=0.02, seed=7)
        assert close(estimate.value, float(value)), case.name
        assert estimate.rel_err <= float(rel_err), case.name
        assert estimate.low <= estimate.value <= estimate.high and estimate.samples > 0
        assert estimate.suspect == (suspect == "1"), case.name


def test_importance_ranks_the_links_as_the_cli(cases, cli):
    for case in cases:
        lines = cli.rows(case, "importance", node_text(case.s), node_text(case.t), str(P))
        ranked = netrel.importance(case.graph, case.s, case.t, p=P)
        assert len(ranked) == len(lines), case.name
        for ((u, v), (importance, share)), line in zip(ranked.items(), lines):
            assert {node_text(u), node_text(v)} == set(line[:2]), case.name
            assert close(share, float(line[2])) and close(importance, float(line[3])), case.name


def test_shortest_path_counts_are_the_params_rows(cases, cli):
    for case in cases:
        lines = cli.rows(case, "--source", node_text(case.s), "params")
        counts = netrel.shortest_path_counts(case.graph, source=case.s)
        expected = {j: (int(d), int(c)) for _, j, d, c in lines if d != ""}
        expected[node_text(case.s)] = (0, 1)
        assert {node_text(v): dc for v, dc in counts.items()} == expected, case.name
        assert all(type(c) is int for _, c in counts.values())


def test_pairs_rows_are_the_pairs_listing(cases, cli):
    for case in cases:
        asked = [(case.s, case.t), (case.t, case.s), (case.s, case.nodes[1])]
        lines = cli.rows(case, *sum((["--pair", f"{node_text(a)},{node_text(b)}"]
                                     for a, b in asked), []), "--approx", "pairs", str(P))
        rows = netrel.pairs(case.graph, P, pairs=asked, approx=True, frame=False)
        for row, line, (a, b) in zip(rows, lines, asked):
            assert (row.i, row.j) == (a, b)
            assert [row.D, row.C, row.W] == [int(x) for x in line[2:5]], case.name
            assert close(row.estimate, float(line[5])) and close(row.corrected, float(line[6]))
            assert close(row.exact, float(line[7])) and close(row.approx, float(line[8]))


def test_every_pair_of_a_graph_as_the_whole_listing(cases, cli):
    case = next(case for case in cases if case.name == "named GraphML")
    lines = cli.rows(case, "pairs", str(P))
    frame = netrel.pairs(case.graph, P)
    assert list(frame.columns) == list(netrel.PairRow._fields)
    assert len(frame) == len(lines) == len(case.nodes) * (len(case.nodes) - 1) // 2
    for row, line in zip(frame.itertuples(index=False), lines):
        assert [node_text(row.i), node_text(row.j)] == line[:2]
        assert close(row.exact, float(line[7])) and row.C == int(line[3])
