/*
 * Holds the help texts as constant character arrays, which the module definition hands to pybind11
 * for the functions and sets as __doc__ on the record types. The raw literals keep their line
 * breaks and >>> examples, so help() prints them as written and doctest can run them. Being
 * inline, the arrays can be included by several sources without clashing definitions. The texts
 * state defaults, limits and field meanings that are set elsewhere, so a change there has to be
 * carried over here by hand.
 */
#pragma once

// The documentation of the module's functions and records, as help() shows it.
namespace netrel::python::docs {

// The text starts right after the opening parenthesis so that the summary is the first line of the
// docstring. The example can be checked by hand: nodes 0 and 2 of the cycle are joined by two
// separate paths of two links, each working with 0.5 * 0.5 = 0.25, so R = 1 - 0.75 * 0.75 =
// 0.4375.
inline constexpr char kModule[] = R"(Connectivity of networks with unreliable links.

netrel computes, for graphs of networkx, python-igraph or numpy edge arrays, the exact
probability that two nodes are connected when every link works independently with
probability p, estimates of it with a known error where exact is out of reach, the Birnbaum
importance of each link, and shortest-path counts as exact Python ints.

A graph is a networkx Graph, a python-igraph Graph (its vertices named by their "name"
attribute where they have one) or an (m, 2) integer array of links between the vertices
0..n-1 (give n= for vertices without links). Results are keyed by the graph's own node ids.
Long calls release the GIL, use every core, report to progress(done, total) when given,
and stop on Ctrl+C with KeyboardInterrupt.

>>> import networkx as nx, netrel
>>> netrel.reliability(nx.cycle_graph(4), 0, 2, p=0.5)
0.4375
)";

// The grid example is rounded so that doctest does not depend on the last digits of a double. A
// bound to check it by: each corner loses both its links with probability 0.01, so R cannot exceed
// 0.99 * 0.99 = 0.9801.
inline constexpr char kReliability[] = R"(The exact probability that s and t are connected.

Every link works independently with probability p (0 <= p <= 1). The exact method predicts
its cost first and refuses, raising netrel.TooExpensive with .prediction, where the time
(time_budget, seconds) or the memory of its states (memory, bytes) would pass the limits;
netrel.estimate() then gives the value with a known error.

Raises ValueError for a node the graph does not have or p outside [0, 1], and
NotImplementedError for per-link probabilities (p as an edge attribute's name or a
sequence), which are to come.

>>> import networkx as nx, netrel
>>> netrel.reliability(nx.cycle_graph(4), 0, 2, p=0.5)
0.4375
>>> G = nx.grid_2d_graph(3, 3)
>>> round(netrel.reliability(G, (0, 0), (2, 2), p=0.9), 6)
0.972502
)";

// The SKIP directive keeps doctest from running a call that raises. The digits are lost because
// doubles just below 1 lie about 1.1e-16 apart: a failure probability of 1e-17 would come out of 1
// - R as 0.
inline constexpr char kFailure[] = R"(1 - R, the probability that s and t are not connected.

Meant for highly reliable links (p close to 1), where 1 - reliability() loses every digit
of a small failure probability. Not computed yet: raises NotImplementedError.

>>> import networkx as nx, netrel
>>> netrel.failure(nx.cycle_graph(4), 0, 2, p=0.999)   # doctest: +SKIP
1.999e-06
)";

// The error is relative because values can be tiny: in the example D = 58 and C = 58!/(29! 29!),
// about 3e16, so the leading term C p^D is near 3e-100. With value 0.010, low 0.0096 and high
// 0.0105, the wider side is 0.0005 and rel_err is 0.05. The example tests these relations rather
// than a fixed value.
inline constexpr char kEstimate[] =
    R"(An unbiased estimate of the probability that s and t are connected.

For graphs of any size. Samples are drawn until the 95 % half-width over the value is at
most rel_err, or for time_limit seconds, or max_samples samples (0: no limit), whichever
comes first; the result depends on the seed alone, unless the time ends it. Returns
Estimate(value, rel_err, low, high, samples, suspect), rel_err being the wider side of the
interval reached and (low, high) the 95 % interval; samples is 0 where the value is known
without sampling; suspect is True where the weights showed a tail the samples may not have
seen the whole of (the value far beyond the shortest paths' leading term): high then reaches
up to what samples not yet seen could add, and the run does not stop on rel_err before that
too is small.

>>> import networkx as nx, netrel
>>> e = netrel.estimate(nx.grid_2d_graph(30, 30), (0, 0), (29, 29), p=0.01, rel_err=0.05)
>>> e.low <= e.value <= e.high and e.rel_err <= 0.05
True
)";

// In the example both links are needed. With (0, 1) working, R is the other link's 0.5; with it
// failed, R is 0, so the importance is 0.5 - 0 = 0.5. The one shortest path uses the link, hence
// the share 1.0.
inline constexpr char kImportance[] = R"(The Birnbaum importance of every link for the pair s, t.

A link's importance is R(link always works) - R(link always fails): what the connection
probability gains per unit of the link's own reliability. Returns {(u, v): (importance,
share)}, the most important first (the first `top` only, when given), share being the
part of the pair's shortest paths through the link. method="auto" computes it exactly
where the exact method answers and estimates it by sampling (to rel_err on the `top`
links, 10 without it) where it refuses; "exact" raises netrel.TooExpensive instead;
"estimate" always samples.

>>> import networkx as nx, netrel
>>> ranked = netrel.importance(nx.path_graph(3), 0, 2, p=0.5)
>>> ranked[(0, 1)]
(0.5, 1.0)
)";

// The example's opposite corners are two steps down and two across apart, so D = 4 and C = 4!/(2!
// 2!) = 6. A count past what the search holds in 64 bits raises ValueError instead of returning a
// wrong number.
inline constexpr char kShortestPathCounts[] = R"(Distances and shortest-path counts from one source.

Returns {node: (D, C)} for every node the source reaches, in breadth-first order: D links on
a shortest path, C the number of shortest paths, an exact Python int (1 for the source
itself). Every core shares the large levels of the search.

>>> import networkx as nx, netrel
>>> counts = netrel.shortest_path_counts(nx.grid_2d_graph(3, 3), source=(0, 0))
>>> counts[(2, 2)]
(4, 6)
)";

// The size limit named here is enforced by RequestedPairs through GraphState::kMaxVertexCount, so
// the two must agree. In the example the estimate is 2 * 0.5^2 = 0.5, above the exact 0.4375,
// because the case of both paths working, 0.0625, is counted twice.
inline constexpr char kPairs[] = R"(The pairs listing of netrel-cli's pairs command.

One row a pair (every pair i < j of a graph of at most 1000 nodes when pairs is None, else
the pairs given as (s, t)), with the columns i, j, D, C, W (walks one link longer than the
shortest), estimate (C p^D), corrected (C p^D + W p^(D+1)), exact (R(p), None where the
exact method refuses the pair, or with exact=False), approx and approx_rel_err (an
estimate with its relative 95 % half-width, where exact is refused, or for every pair
with approx=True). A pandas DataFrame when pandas can be imported (frame=False: a list
of PairRow), else a list of PairRow.

>>> import networkx as nx, netrel
>>> rows = netrel.pairs(nx.cycle_graph(4), 0.5, pairs=[(0, 2)], frame=False)
>>> rows[0].D, rows[0].C, rows[0].exact
(2, 2, 0.4375)
)";

// The pieces are joined by the compiler without a separator, so each one but the last has to end
// in its own space.
inline constexpr char kEstimateRecord[] =
    "An estimate of a connection probability: value, rel_err (the wider side of its 95 % "
    "interval over the value), low and high (the 95 % interval), the samples drawn, and suspect: "
    "True where the interval rests on a suspect tail of the sample weights (the guide of the "
    "shortest paths misses much of the probability), high then reaching up to what samples not "
    "yet seen could add.";

inline constexpr char kPrediction[] =
    "The exact method's prediction of a refused computation: seconds, memory (bytes) and the "
    "most states held at once.";

inline constexpr char kPairRow[] = "One row of netrel.pairs(), as netrel-cli's pairs listing.";

}  // namespace netrel::python::docs
