"""Long calls listen to Python: the progress callback, Ctrl+C, and exceptions of the callback."""
import _thread
import threading
import time

import networkx as nx
import pytest

import netrel

# An estimate of a rare connection to a precision it cannot reach: it would run its minute.
LONG = dict(p=0.05, rel_err=1e-9, time_limit=60, seed=1)
GRID = nx.grid_2d_graph(40, 40)


LONG_CALLS = {
    "estimate": lambda progress: netrel.estimate(GRID, (0, 0), (39, 39), progress=progress,
                                                 **LONG),
    "exact reliability": lambda progress: netrel.reliability(
        nx.grid_2d_graph(13, 13), (0, 0), (12, 12), p=0.5, progress=progress),
}


@pytest.mark.parametrize("call", LONG_CALLS.values(), ids=LONG_CALLS.keys())
def test_ctrl_c_stops_a_long_call_within_a_second_and_leaves_the_module_usable(call):
    started = threading.Event()
    interrupted_at = []

    def interrupt():
        started.wait()
        interrupted_at.append(time.monotonic())
        _thread.interrupt_main()

    threading.Thread(target=interrupt).start()
    with pytest.raises(KeyboardInterrupt):
        call(lambda done, total: started.set())
    assert time.monotonic() - interrupted_at[0] < 1.0
    assert netrel.reliability(nx.cycle_graph(4), 0, 2, p=0.5) == 0.4375


def test_an_exception_of_the_progress_callback_stops_the_call_and_is_raised():
    heard = []

    def progress(done, total):
        heard.append((done, total))
        if len(heard) == 3:
            raise RuntimeError("stop here")

    with pytest.raises(RuntimeError, match="stop here"):
        netrel.estimate(GRID, (0, 0), (39, 39), progress=progress, **LONG)
    assert len(heard) == 3 and all(0 <= done <= total for done, total in heard)
    assert netrel.estimate(nx.cycle_graph(4), 0, 2, p=0.5, max_samples=2048).samples > 0


def test_other_threads_run_while_a_call_computes():
    started, other_ran = threading.Event(), threading.Event()

    def other():
        started.wait()
        other_ran.set()  # needs the GIL, which a computing call must not hold

    def progress(done, total):
        started.set()
        if other_ran.is_set():
            raise InterruptedError

    threading.Thread(target=other).start()
    with pytest.raises(InterruptedError):
        netrel.estimate(GRID, (0, 0), (39, 39), progress=progress, **LONG)


def test_calls_from_several_threads_at_once_give_what_each_gives_alone():
    grid = nx.grid_2d_graph(9, 9)
    calls = [lambda: netrel.estimate(grid, (0, 0), (8, 8), p=0.2, max_samples=20000, seed=5),
             lambda: netrel.reliability(grid, (0, 0), (8, 8), p=0.2),
             lambda: netrel.shortest_path_counts(grid, (0, 0))]
    alone = [call() for call in calls]
    together = [None] * len(calls)

    def run(at):
        together[at] = calls[at]()

    threads = [threading.Thread(target=run, args=(at,)) for at in range(len(calls))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert together == alone
