"""Graphs of every kind the module takes, and netrel-cli run on the same graphs."""
import os
import subprocess
from dataclasses import dataclass

import igraph
import networkx as nx
import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
CLI = os.environ.get("NETREL_CLI") or os.path.join(HERE, "..", "..", "build", "cli", "netrel-cli")


@dataclass
class Case:
    """A graph as the user hands it in, its nodes in the module's order, and a pair of it."""
    name: str
    graph: object
    nodes: list
    edges: list
    s: object
    t: object


def networkx_case(name, graph, s, t):
    return Case(name, graph, list(graph.nodes), list(graph.edges), s, t)


def igraph_case(name, graph, s, t):
    nodes = graph.vs["name"] if "name" in graph.vs.attributes() else list(range(graph.vcount()))
    edges = [(nodes[a], nodes[b]) for a, b in graph.get_edgelist()]
    return Case(name, graph, nodes, edges, s, t)


def named_graphml(tmp_dir):
    """A network whose nodes are named with spaces and Cyrillic, as read from GraphML."""
    names = ["Москва центр", "Тверь", "node 3", "Клин узел", "Санкт Петербург", "x", "Бологое"]
    graph = nx.Graph()
    graph.add_edges_from([(names[a], names[b]) for a, b in
                          [(0, 1), (0, 3), (3, 1), (1, 6), (6, 4), (1, 2), (2, 4), (5, 4), (5, 6),
                           (3, 2)]])
    path = os.path.join(tmp_dir, "named.graphml")
    nx.write_graphml(graph, path)
    return nx.read_graphml(path)


def case_table(tmp_dir):
    kite = igraph.Graph.Famous("Krackhardt_Kite")
    kite.vs["name"] = ["Андрей", "Beverly", "Carol", "Diane", "Ed", "Fernando", "Garth",
                       "Heather", "Ike", "Jane"]
    named = named_graphml(tmp_dir)
    return [
        networkx_case("grid", nx.grid_2d_graph(4, 4), (0, 0), (3, 3)),
        networkx_case("ring", nx.cycle_graph(7), 0, 3),
        networkx_case("named GraphML", named, "Москва центр", "Санкт Петербург"),
        igraph_case("igraph Petersen", igraph.Graph.Famous("Petersen"), 0, 7),
        igraph_case("igraph Zachary", igraph.Graph.Famous("Zachary"), 0, 33),
        igraph_case("igraph kite, named", kite, "Андрей", "Jane"),
    ]


@pytest.fixture(scope="session")
def cases(tmp_path_factory):
    return case_table(str(tmp_path_factory.mktemp("graphs")))


def node_text(node):
    """The name netrel-cli gives the node in the GraphML file written for it."""
    return str(node)


class Cli:
    def __init__(self, tmp_dir):
        self.tmp_dir = tmp_dir
        self.files = {}

    def file_of(self, case):
        if case.name not in self.files:
            graph = nx.Graph()
            graph.add_nodes_from(node_text(v) for v in case.nodes)
            graph.add_edges_from((node_text(u), node_text(v)) for u, v in case.edges)
            path = os.path.join(self.tmp_dir, case.name.replace(" ", "_") + ".graphml")
            nx.write_graphml(graph, path)
            self.files[case.name] = path
        return self.files[case.name]

    def rows(self, case, *arguments):
        """The lines of netrel-cli's output on the case's graph, split at tabs, header dropped."""
        run = subprocess.run([CLI, "--names", "--separator", ".", *arguments, self.file_of(case)],
                             capture_output=True, text=True, check=True)
        return [line.split("\t") for line in run.stdout.splitlines()[1:]]


@pytest.fixture(scope="session")
def cli(tmp_path_factory):
    return Cli(str(tmp_path_factory.mktemp("cli")))
