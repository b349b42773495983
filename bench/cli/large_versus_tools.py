#!/usr/bin/python3
"""Times netrel-cli's large-graph mode as a process against networkx and python3-igraph.

    bench/cli/large_versus_tools.py [--cli build/cli/netrel-cli] [--scale 1.0] [--runs 3]

Side by side, each on random graphs written to a temporary folder (scale shrinks them all):
  - one source's D, C and estimate on N = 10^6 vertices, M = 3*10^6 links, read from an edge
    list: netrel-cli end to end (reading included) and its peak memory, against networkx's
    breadth-first counts from the source and igraph's distances from it, both timed for the
    computation alone (their reading is timed apart), and igraph end to end from the same edge
    list;
  - --top 100 over all pairs of N = 20000, M = 60000;
  - reading GraphML and GML files of 10^5 vertices that networkx wrote (netrel-cli --pair).
The one-source results are checked against networkx before any figure is printed. The ratios
of the N x N path (params and table at N = 1000) are those of versus_networkx.py."""

import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

import igraph
import networkx
from networkx.algorithms.centrality.betweenness import _single_source_shortest_path_basic


def random_links(n, m, seed):
    rng = random.Random(seed)
    seen = set()
    while len(seen) < m:
        u, v = rng.randint(1, n), rng.randint(1, n)
        if u != v:
            seen.add((min(u, v), max(u, v)))
    return list(seen)


def write_edge_list(path, links):
    with open(path, "w") as out:
        out.writelines(f"{u} {v}\n" for u, v in links)


def run(cli, arguments):
    """Wall time and output of one netrel-cli run."""
    start = time.perf_counter()
    done = subprocess.run([cli, *arguments], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"netrel-cli {' '.join(arguments)} failed: {done.stderr.decode()}")
    return elapsed, done.stdout


def peak_memory_mb(cli, arguments):
    done = subprocess.run(["/usr/bin/time", "-f", "%M", cli, *arguments],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    return int(done.stderr.decode().strip().split("\n")[-1]) / 1024


def best(runs, action):
    times, result = [], None
    for _ in range(runs):
        start = time.perf_counter()
        result = action()
        times.append(time.perf_counter() - start)
    return min(times), result


def one_source(options, folder):
    n, m = int(10**6 * options.scale), int(3 * 10**6 * options.scale)
    links = random_links(n, m, 1)
    path = os.path.join(folder, "large.edges")
    write_edge_list(path, links)
    arguments = ["--separator", ".", "--source", "1", "table", "0.1", path]
    cli_time, out = best(options.runs, lambda: run(options.cli, arguments)[1])
    memory = peak_memory_mb(options.cli, arguments)

    start = time.perf_counter()
    graph = networkx.Graph()
    graph.add_nodes_from(range(1, n + 1))
    graph.add_edges_from(links)
    nx_build = time.perf_counter() - start
    nx_time, (_, sigma, dist) = best(1, lambda: _single_source_shortest_path_basic(graph, 1)[1:])
    lengths_time, _ = best(1, lambda: networkx.single_source_shortest_path_length(graph, 1))

    start = time.perf_counter()
    ig = igraph.Graph(n=n + 1, edges=links)
    ig_build = time.perf_counter() - start
    ig_time, ig_rows = best(options.runs, lambda: ig.distances(source=[1]))
    # igraph as a script would use it on the same file: read the edge list, then the distances.
    ig_whole, _ = best(1, lambda: igraph.Graph.Read_Edgelist(path, directed=False).distances(
        source=[1]))

    for line in out.decode().split("\n")[1:]:
        if not line:
            continue
        _, v, d, c, _ = line.split("\t")
        v = int(v)
        if (d == "") != (v not in dist) or (d and (int(d) != dist[v] or int(c) != sigma[v])):
            sys.exit(f"netrel-cli and networkx differ at 1-{v}")
        if d and ig_rows[0][v] != int(d):
            sys.exit(f"netrel-cli and igraph differ at 1-{v}")

    print(f"One source, N = {n}, M = {m} (networkx {networkx.__version__}, "
          f"igraph {igraph.__version__}; best of {options.runs})")
    print(f"  netrel-cli end to end, reading included  {cli_time:8.2f} s   peak {memory:6.0f} MB")
    print(f"  igraph distances from the source          {ig_time:8.2f} s   "
          f"(building the graph {ig_build:.1f} s)   netrel {ig_time / cli_time:5.2f}x igraph")
    print(f"  igraph end to end, reading the edge list  {ig_whole:8.2f} s   "
          f"netrel {ig_whole / cli_time:5.2f}x igraph")
    print(f"  networkx breadth-first counts             {nx_time:8.2f} s   "
          f"(building the graph {nx_build:.1f} s)   netrel {nx_time / cli_time:5.1f}x networkx")
    print(f"  networkx single_source_shortest_path_length {lengths_time:6.2f} s")


def top_pairs(options, folder):
    n, m = int(20000 * min(1.0, options.scale * 10)), int(60000 * min(1.0, options.scale * 10))
    path = os.path.join(folder, "roads.edges")
    write_edge_list(path, random_links(n, m, 2))
    elapsed, _ = run(options.cli, ["--separator", ".", "--top", "100", "table", "0.05", path])
    print(f"--top 100 over all pairs, N = {n}, M = {m}: {elapsed:.1f} s on {os.cpu_count()} cores")


def formats(options, folder):
    n = int(10**5 * min(1.0, options.scale * 10))
    graph = networkx.Graph()
    graph.add_nodes_from(f"v{v}" for v in range(n))
    graph.add_edges_from((f"v{u - 1}", f"v{v - 1}") for u, v in random_links(n, 3 * n, 3))
    for name, write in (("graphml", networkx.write_graphml), ("gml", networkx.write_gml)):
        path = os.path.join(folder, f"large.{name}")
        write(graph, path)
        elapsed, _ = best(options.runs, lambda: run(options.cli, ["--pair", "1,2", "params", path]))
        print(f"{name} of {n} vertices written by networkx, read: {elapsed:.2f} s")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", default="build/cli/netrel-cli")
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--runs", type=int, default=3)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        one_source(options, folder)
        top_pairs(options, folder)
        formats(options, folder)


if __name__ == "__main__":
    main()
