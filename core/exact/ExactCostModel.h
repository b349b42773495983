#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "FrontierCensus.h"
#include "FrontierStates.h"

// How the exact method turns what its census counted into the predicted states, memory and time
// of a computation: shared by the preparation, which refuses what is sure to pass the limits, and
// by the costs of pairs and runs.
namespace netrel::exact_cost {

using frontier::StepCensus;
using frontier::WideKey;

// The time one state takes through one step of a pair's transfer. Its processor time, about 220
// ns with 64-bit keys and 320 ns with 128-bit ones on a machine of today, is shared between the
// cores (see ParallelAdvance), but on many cores the memory's speed limits the sharing: the
// benchmark of grids measured about 40 and 60 ns a state on 15 cores, 110 and 150 ns on 2. Both
// are taken above the measured figures, so that the prediction errs on the long side.
inline constexpr double kProcessorSecondsPerNarrowState = 240e-9;
inline constexpr double kProcessorSecondsPerWideState = 360e-9;
inline constexpr double kLeastSecondsPerNarrowState = 80e-9;
inline constexpr double kLeastSecondsPerWideState = 120e-9;

// What a pair's passage through a block takes beyond its states: the set-up of its transfer and
// its links' probabilities gathered from the block's chains, above what a ring of 1000 vertices
// takes (about 15 us a pair, most of it the chains'). A block reduced to a single link still
// costs this much, so no pair is predicted to take no time at all.
inline double PairSetUpSeconds(std::size_t blockLinks) {
    return 2e-6 + 20e-9 * static_cast<double>(blockLinks);
}

inline double SecondsPerState(bool wide) {
    static const double cores = std::max(1U, std::thread::hardware_concurrency());
    return wide ? std::max(kLeastSecondsPerWideState, kProcessorSecondsPerWideState / cores)
                : std::max(kLeastSecondsPerNarrowState, kProcessorSecondsPerNarrowState / cores);
}

// The memory of a transfer holding at most `states` states after any step: the tables of the
// group before and of the one being filled, and the successors of a batch of shards waiting
// between them (see ParallelAdvance), measured at about half a table more: a 14 x 14 grid's
// corners, predicted at 1280 MiB, held 1320 MiB at most, the program and its threads included.
inline std::int64_t BytesOf(std::int64_t states, bool wide) {
    const std::int64_t place = wide ? FrontierStates<WideKey, long double>::kPlaceBytes
                                    : FrontierStates<std::uint64_t, long double>::kPlaceBytes;
    return FrontierStates<std::uint64_t, long double>::Capacity(states) * place * 5 / 2;
}

// The most states whose transfer fits in `bytes`.
inline std::int64_t StatesWithin(std::int64_t bytes, bool wide) {
    std::int64_t low = 0, high = std::int64_t{1} << 40;
    while (low < high) {
        const std::int64_t middle = low + (high - low + 1) / 2;
        if (BytesOf(middle, wide) <= bytes)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// A terminal of a pair after some group: whether it has left the frontier, and its lane in the
// census, -1 when the census does not follow it.
struct TerminalAfter {
    bool left = false;
    int lane = -1;
};

// The states of a pair after one group at most (see StepCensus).
inline std::int64_t PairStatesAfter(const StepCensus& step, TerminalAfter a, TerminalAfter b) {
    const int left = (a.left ? 1 : 0) + (b.left ? 1 : 0);
    if (left == 0)
        return step.patterns;
    std::int64_t states = left == 1 ? step.blocks : step.blockPairs;
    for (const TerminalAfter& terminal : {a, b}) {
        if (terminal.left && terminal.lane >= 0)
            states = std::min(
                states, left == 1 ? step.marked[terminal.lane] : step.markedPairs[terminal.lane]);
    }
    return states;
}

}  // namespace netrel::exact_cost
