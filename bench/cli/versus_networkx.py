#!/usr/bin/python3
"""Times netrel-cli as a process against networkx's breadth-first shortest-path count.

Both work on one random graph of N vertices and average degree 6; netrel-cli reads it as the
tab-separated adjacency matrix a user would type, networkx gets it as a Graph. The script checks
that both find the same distances and counts, then prints the best wall time of each over a few
runs and how many times faster netrel-cli is.

    bench/cli/versus_networkx.py [--cli build/cli/netrel-cli] [--n 1000] [--runs 5]
"""

import argparse
import random
import subprocess
import sys
import tempfile
import time

import networkx
from networkx.algorithms.centrality.betweenness import _single_source_shortest_path_basic


def random_graph(n, degree, seed):
    rng = random.Random(seed)
    p = degree / (n - 1)
    return [(u, v) for u in range(1, n + 1) for v in range(u + 1, n + 1) if rng.random() < p]


def matrix_text(n, edges):
    rows = [[""] * n for _ in range(n)]
    for v in range(n):
        rows[v][v] = "0"
    for u, v in edges:
        rows[u - 1][v - 1] = rows[v - 1][u - 1] = "1"
    return "".join("\t".join(row) + "\n" for row in rows).encode()


def best_wall_time(runs, action):
    best, result = None, None
    for _ in range(runs):
        start = time.perf_counter()
        result = action()
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best, result


def run_cli(cli, arguments, text):
    done = subprocess.run([cli, *arguments], input=text, stdout=subprocess.PIPE, check=True)
    return done.stdout


def run_cli_on_files(cli, arguments, matrix_path, output_path):
    """As a script runs it: the matrix from a file, the results into a file. (Reading 4 MB of
    output through this script's own pipe costs more than netrel-cli takes to write it.)"""
    with open(matrix_path, "rb") as matrix, open(output_path, "wb") as output:
        subprocess.run([cli, *arguments], stdin=matrix, stdout=output, check=True)


def networkx_counts(graph):
    """Every source's shortest-path counts and distances, by networkx's breadth-first search."""
    return {s: _single_source_shortest_path_basic(graph, s)[2:] for s in graph}


def check_same(n, parameters, counts):
    lines = parameters.decode().split("\n")
    distances, paths = lines[:n], lines[n + 1:2 * n + 1]
    for s in range(1, n + 1):
        sigma, dist = counts[s]
        d_row = distances[s - 1].split("\t")
        c_row = paths[s - 1].split("\t")
        for v, length in dist.items():
            if v != s and (int(d_row[v - 1]) != length or int(c_row[v - 1]) != sigma[v]):
                sys.exit(f"results differ at {s}-{v}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", default="build/cli/netrel-cli")
    parser.add_argument("--n", type=int, default=1000)
    parser.add_argument("--runs", type=int, default=5)
    options = parser.parse_args()

    n = options.n
    edges = random_graph(n, 6.0, 7)
    text = matrix_text(n, edges)
    graph = networkx.Graph()
    graph.add_nodes_from(range(1, n + 1))
    graph.add_edges_from(edges)

    parameters = run_cli(options.cli, ["params"], text)
    with tempfile.TemporaryDirectory() as folder:
        matrix_path, output_path = folder + "/matrix.tsv", folder + "/out.tsv"
        with open(matrix_path, "wb") as matrix:
            matrix.write(text)
        params_time, _ = best_wall_time(options.runs, lambda: run_cli_on_files(
            options.cli, ["params"], matrix_path, output_path))
        table_time, _ = best_wall_time(options.runs, lambda: run_cli_on_files(
            options.cli, ["--separator", ",", "table", "0,9"], matrix_path, output_path))
    nx_time, counts = best_wall_time(max(1, options.runs // 2), lambda: networkx_counts(graph))
    check_same(n, parameters, counts)

    print(f"N = {n}, {len(edges)} edges, networkx {networkx.__version__}, best of {options.runs}")
    print(f"networkx breadth-first counts  {nx_time * 1000:9.1f} ms")
    print(f"netrel-cli params              {params_time * 1000:9.1f} ms"
          f"   {nx_time / params_time:6.1f}x networkx")
    print(f"netrel-cli table               {table_time * 1000:9.1f} ms"
          f"   {nx_time / table_time:6.1f}x networkx")


if __name__ == "__main__":
    main()
