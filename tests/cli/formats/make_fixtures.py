#!/usr/bin/python3
"""Writes the graph-format fixtures of the command-line tests with networkx and python3-igraph,
the tools whose files users bring. Run it in this folder; the files it writes are committed.

Every good fixture is the same graph of five named towns: a ring Moscow, Tver, Kazan, Samara
with the chord Moscow-Kazan, and Omsk hanging off Samara, named in Russian."""

import igraph
import networkx as nx

TOWNS = ["Москва", "Тверь", "Казань", "Самара", "Нижний Новгород"]
LINKS = [(0, 1), (1, 2), (2, 3), (3, 0), (0, 2), (3, 4)]


def towns_nx(graph_type=nx.Graph):
    graph = graph_type()
    graph.add_nodes_from(TOWNS)
    for u, v in LINKS:
        graph.add_edge(TOWNS[u], TOWNS[v], weight=u + v)
    return graph


def towns_igraph(directed=False):
    graph = igraph.Graph(n=len(TOWNS), edges=LINKS, directed=directed)
    graph.vs["name"] = TOWNS
    return graph


# The good files: names, a weight to be ignored.
nx.write_graphml(towns_nx(), "towns_networkx.graphml")
nx.write_gml(towns_nx(), "towns_networkx.gml")
nx.write_pajek(towns_nx(), "towns_networkx.net")
towns_igraph().write_graphml("towns_igraph.graphml")
towns_igraph().write_gml("towns_igraph.gml")
pajek = towns_igraph()
pajek.vs["id"] = TOWNS  # igraph writes a Pajek vertex's label from its id
pajek.write_pajek("towns_igraph.net")
towns_igraph().write_dot("towns_igraph.dot")
# DIMACS has no names; a flow problem from vertex 1 to vertex 5, capacities as weights.
flow = igraph.Graph(n=len(TOWNS), edges=LINKS, directed=True)
flow.write_dimacs("towns_igraph.dimacs", source=0, target=4, capacity=[1] * len(LINKS))

# Directed: every link both ways but Samara-Nizhny, read as the same undirected graph.
both_ways = towns_nx(nx.DiGraph)
for u, v in LINKS[:-1]:
    both_ways.add_edge(TOWNS[v], TOWNS[u])
nx.write_graphml(both_ways, "towns_directed.graphml")

# Refused: a link from a town to itself (the 7th link), and a link given twice (the 7th link).
loop = towns_igraph()
loop.add_edge(2, 2)
loop.write_graphml("loop_igraph.graphml")
loop.write_gml("loop_igraph.gml")
twice = nx.MultiGraph(towns_nx())
twice.add_edge(TOWNS[1], TOWNS[2])
nx.write_graphml(twice, "twice_networkx.graphml")
nx.write_pajek(twice, "twice_networkx.net")
