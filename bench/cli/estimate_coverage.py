#!/usr/bin/python3
"""Coverage of the estimate's 95 % interval on graphs where the shortest paths are a poor guide.

Runs `netrel-cli --approx pairs P --pair I,J` (exact and estimate side by side) on diagonal
ladders, triangle strips, complete bipartite layers and theta graphs, at p from 1e-4 to 0.9 and
several seeds, as a user would (--rel-err and --approx-time), and prints how often the interval
holds the exact value: over all cases, over those whose tail is not flagged suspect, and the
largest error in half-widths.

Usage: estimate_coverage.py CLI [--seeds K] [--rel-err E] [--approx-time S] [--jobs J]
"""
import argparse
import concurrent.futures
import os
import subprocess
import tempfile


def diagonal_ladder(n):
    edges = []
    for k in range(1, n + 1):
        edges.append((k, n + k))
        if k < n:
            edges += [(k, k + 1), (n + k, n + k + 1), (k, n + k + 1)]
    return 2 * n, edges, (n, n + 1)


def triangle_strip(n):
    edges = [(v, v + 1) for v in range(1, n)] + [(v, v + 2) for v in range(1, n - 1)]
    return n, edges, (1, n)


def bipartite_layers(layers, width):
    last = 2 + layers * width
    at = lambda layer, k: 2 + layer * width + k
    edges = []
    for k in range(width):
        edges += [(1, at(0, k)), (at(layers - 1, k), last)]
        for layer in range(layers - 1):
            edges += [(at(layer, k), at(layer + 1, m)) for m in range(width)]
    return last, edges, (1, last)


def theta(shortest, ways, longer):
    n, edges = 2, []

    def way(length):
        nonlocal n
        frm = 1
        for _ in range(length - 1):
            n += 1
            edges.append((frm, n))
            frm = n
        edges.append((frm, 2))

    for _ in range(ways):
        way(shortest)
        for _ in range(longer):
            way(shortest + 1)
            way(shortest + 2)
    return n, edges, (1, 2)


FAMILIES = {
    "diagonal ladder 10": diagonal_ladder(10),
    "diagonal ladder 20": diagonal_ladder(20),
    "diagonal ladder 30": diagonal_ladder(30),
    "triangle strip 20": triangle_strip(20),
    "bipartite layers 3x3": bipartite_layers(3, 3),
    "bipartite layers 5x3": bipartite_layers(5, 3),
    "theta 4, 1+6 ways": theta(4, 1, 3),
    "theta 6, 2+8 ways": theta(6, 2, 2),
}
PROBABILITIES = [1e-4, 1e-3, 0.01, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.7, 0.9]


def run(cli, path, pair, p, seed, rel_err, seconds):
    out = subprocess.run(
        [cli, "--separator", ".", "--seed", str(seed), "--rel-err", str(rel_err),
         "--approx-time", str(seconds), "--approx", "pairs", repr(p), "--pair",
         "%d,%d" % pair, path], capture_output=True, text=True, check=True).stdout
    header, row = out.splitlines()[:2]
    cells = dict(zip(header.split("\t"), row.split("\t")))
    return float(cells["exact"]), float(cells["approx"]), float(cells["approx_rel_err"] or "inf"), \
        cells["approx_suspect"] == "1"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--seeds", type=int, default=4)
    parser.add_argument("--rel-err", type=float, default=0.1)
    parser.add_argument("--approx-time", type=float, default=2)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    folder = tempfile.mkdtemp()
    cases = []
    for name, (n, edges, pair) in FAMILIES.items():
        path = os.path.join(folder, name.replace(" ", "_").replace(",", "") + ".edges")
        with open(path, "w") as f:
            f.write("N=%d\n" % n + "".join("%d %d\n" % e for e in edges))
        for p in PROBABILITIES:
            for seed in range(1, args.seeds + 1):
                cases.append((name, path, pair, p, seed))
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(
            lambda c: (c, run(args.cli, c[1], c[2], c[3], c[4], args.rel_err, args.approx_time)),
            cases))
    held = held_plain = plain = suspect = 0
    worst = 0.0
    for (name, _, _, p, seed), (exact, approx, rel, flagged) in results:
        # The interval's wider side is rel * approx; its lower side is never wider.
        ok = abs(approx - exact) <= rel * approx
        held += ok
        suspect += flagged
        if not flagged:
            plain += 1
            held_plain += ok
        if rel * approx > 0:
            worst = max(worst, abs(approx - exact) / (rel * approx))
        if not ok:
            print("missed: %s p %g seed %d: %.6g against %.6g (+- %.2g)%s"
                  % (name, p, seed, approx, exact, rel, " suspect" if flagged else ""))
    total = len(results)
    print("cases %d: interval holds the exact value in %d (%.1f %%)" % (total, held, 100.0 * held / total))
    print("not suspect %d: holds in %d (%.1f %%); suspect %d" % (
        plain, held_plain, 100.0 * held_plain / max(plain, 1), suspect))
    print("largest error: %.2f half-widths" % worst)


if __name__ == "__main__":
    main()
