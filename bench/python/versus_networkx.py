#!/usr/bin/python3
"""The Python module side by side with networkx and netrel-cli, in one run.

1. shortest_path_counts from one source of a networkx graph of 10^6 vertices, conversion
   included, against networkx's own breadth-first count of shortest paths (the one its
   betweenness centrality uses); the conversion's share of the module's time.
2. The same from a numpy edge array, against `netrel-cli --source` on the same graph.
3. reliability of the 12 x 12 grid's corners, against `netrel-cli --pair ... exact`.

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/python/versus_networkx.py --cli build/cli/netrel-cli
"""
import argparse
import os
import subprocess
import tempfile
import time

import networkx as nx
import numpy as np
from networkx.algorithms.centrality.betweenness import _single_source_shortest_path_basic

import netrel


def best_of(repeats, work):
    """The least wall time of the runs, and the last result."""
    times, result = [], None
    for _ in range(repeats):
        start = time.perf_counter()
        result = work()
        times.append(time.perf_counter() - start)
    return min(times), result


def random_edges(n, m, seed):
    """m distinct links of a random simple graph on 0..n-1, every vertex on a spanning path."""
    rng = np.random.default_rng(seed)
    order = rng.permutation(n)
    path = np.stack([order[:-1], order[1:]], axis=1)
    extra = rng.integers(0, n, size=(m - (n - 1), 2))
    edges = np.concatenate([path, extra])
    edges = np.sort(edges, axis=1)
    edges = edges[edges[:, 0] != edges[:, 1]]
    return np.unique(edges, axis=0)


def write_edge_list(path, n, edges):
    with open(path, "w") as out:
        out.write(f"N={n}\n")
        np.savetxt(out, edges + 1, fmt="%d")


def side_by_side(repeats, ours, cli, arguments):
    """The least wall times of the module's call and of netrel-cli's run, taken in turns so that
    the load of a shared machine weighs on both alike; and the call's result."""
    our_times, cli_times, result = [], [], None
    for _ in range(repeats):
        seconds, result = best_of(1, ours)
        our_times.append(seconds)
        cli_times.append(best_of(1, lambda: subprocess.run([cli, *arguments], check=True,
                                                           stdout=subprocess.DEVNULL))[0])
    return min(our_times), min(cli_times), result


def counts_versus_networkx(n, m, repeats):
    edges = random_edges(n, m, seed=1)
    graph = nx.Graph()
    graph.add_nodes_from(range(n))
    graph.add_edges_from(edges.tolist())
    source = 0
    nx_seconds, (_, _, sigma, _) = best_of(1, lambda: _single_source_shortest_path_basic(
        graph, source))
    # the conversion alone and the whole call in turns, so that the load of a shared machine
    # weighs on both alike
    whole, alone, counts = [], [], None
    for _ in range(repeats):
        alone.append(best_of(1, lambda: netrel._convert(graph))[0])
        seconds, counts = best_of(1, lambda: netrel.shortest_path_counts(graph, source))
        whole.append(seconds)
    ours, conversion = min(whole), min(alone)
    assert all(counts[v][1] == sigma[v] for v in (1, n // 2, n - 1))
    print(f"1. shortest_path_counts, networkx graph of {n} vertices, {len(edges)} links:")
    print(f"   networkx BFS count {nx_seconds:.3f} s, netrel {ours:.3f} s "
          f"(conversion {conversion:.3f} s, {100 * conversion / ours:.0f} %): "
          f"{nx_seconds / ours:.1f}x faster")
    return edges


def counts_versus_cli(cli, n, edges, repeats, folder):
    path = os.path.join(folder, "random.edges")
    write_edge_list(path, n, edges)
    ours, theirs, _ = side_by_side(repeats, lambda: netrel.shortest_path_counts(edges, 0, n=n),
                                   cli, ["--source", "1", "params", path])
    print(f"2. shortest_path_counts, numpy edge array: netrel {ours:.3f} s, "
          f"netrel-cli --source {theirs:.3f} s: {ours / theirs:.2f}x the CLI's time")


def reliability_versus_cli(cli, repeats, folder):
    grid = nx.grid_2d_graph(12, 12)
    index = {node: at for at, node in enumerate(grid.nodes)}
    path = os.path.join(folder, "grid.edges")
    write_edge_list(path, len(index), np.array([(index[u], index[v]) for u, v in grid.edges]))
    pair = f"{index[(0, 0)] + 1},{index[(11, 11)] + 1}"
    ours, theirs, value = side_by_side(
        repeats, lambda: netrel.reliability(grid, (0, 0), (11, 11), p=0.5), cli,
        ["--pair", pair, "exact", "0.5", path])
    print(f"3. reliability, 12 x 12 grid corners (R = {value:.12g}): netrel {ours:.3f} s, "
          f"netrel-cli {theirs:.3f} s: {ours / theirs:.3f}x the CLI's time")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default="build/cli/netrel-cli")
    parser.add_argument("--vertices", type=int, default=1_000_000)
    parser.add_argument("--links", type=int, default=3_000_000)
    parser.add_argument("--repeats", type=int, default=5)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        edges = counts_versus_networkx(arguments.vertices, arguments.links, arguments.repeats)
        counts_versus_cli(arguments.cli, arguments.vertices, edges, arguments.repeats, folder)
        reliability_versus_cli(arguments.cli, arguments.repeats, folder)


if __name__ == "__main__":
    main()
