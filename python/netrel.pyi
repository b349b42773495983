"""Connectivity of networks with unreliable links (type stubs of the netrel module)."""
from typing import Any, Callable, Hashable, Iterable, NamedTuple, Optional, Sequence, Union

__version__: str

# A networkx Graph, a python-igraph Graph, or an (m, 2) integer array of links (numpy).
GraphLike = Any
# One probability for every link; an edge attribute's name or one probability a link are to come.
Probability = Union[float, str, Sequence[float]]
ProgressCallback = Optional[Callable[[int, int], Any]]

class TooExpensive(RuntimeError):
    prediction: Optional["Prediction"]

class Estimate(NamedTuple):
    value: float
    rel_err: float
    low: float
    high: float
    samples: int
    suspect: bool

class Prediction(NamedTuple):
    seconds: float
    memory: int
    states: int

class PairRow(NamedTuple):
    i: Hashable
    j: Hashable
    D: Optional[int]
    C: int
    W: Optional[int]
    estimate: Optional[float]
    corrected: Optional[float]
    exact: Optional[float]
    approx: Optional[float]
    approx_rel_err: Optional[float]
    approx_suspect: Optional[bool]

def reliability(graph: GraphLike, s: Hashable, t: Hashable, p: Probability, *,
                memory: int = ..., time_budget: float = ...,
                progress: ProgressCallback = None, n: Optional[int] = None) -> float: ...
def failure(graph: GraphLike, s: Hashable, t: Hashable, p: Probability, *,
            memory: int = ..., time_budget: float = ...,
            progress: ProgressCallback = None, n: Optional[int] = None) -> float: ...
def estimate(graph: GraphLike, s: Hashable, t: Hashable, p: Probability, *,
             rel_err: float = 0.01, time_limit: float = 10.0, max_samples: int = 0,
             seed: int = 1, progress: ProgressCallback = None,
             n: Optional[int] = None) -> Estimate: ...
def importance(graph: GraphLike, s: Hashable, t: Hashable, p: Probability, *,
               method: str = "auto", top: Optional[int] = None, rel_err: float = 0.01,
               time_limit: float = 10.0, seed: int = 1, memory: int = ...,
               time_budget: float = ..., progress: ProgressCallback = None,
               n: Optional[int] = None) -> dict[tuple[Hashable, Hashable], tuple[float, float]]: ...
def shortest_path_counts(graph: GraphLike, source: Hashable, *,
                         n: Optional[int] = None) -> dict[Hashable, tuple[int, int]]: ...
def pairs(graph: GraphLike, p: Probability,
          pairs: Optional[Iterable[tuple[Hashable, Hashable]]] = None, *, exact: bool = True,
          approx: bool = False, frame: Optional[bool] = None, rel_err: float = 0.01,
          time_limit: float = 10.0, seed: int = 1, memory: int = ..., time_budget: float = ...,
          progress: ProgressCallback = None, n: Optional[int] = None) -> Any: ...
