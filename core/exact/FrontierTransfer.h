#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "FrontierOrder.h"
#include "FrontierStates.h"
#include "ParallelAdvance.h"
#include "Progress.h"

namespace netrel::frontier {

// The pair a transfer follows; vertex 0 (none) follows no terminal.
struct Terminals {
    int source = 0;
    int target = 0;
};

template <typename Key>
struct Transfer {
    using L = Layout<Key>;

    // Puts a vertex that reaches the frontier into its slot as a block of its own, and marks
    // it when it is a terminal.
    static Key Enter(Key key, int vertex, int slot, const Terminals& terminals) {
        const auto s = static_cast<Key>(slot);
        key ^= L::Placed(L::kNone ^ s, slot);
        if (vertex == terminals.source)
            key ^= L::Placed(L::kNone ^ s, L::kSourceNibble);
        if (vertex == terminals.target)
            key ^= L::Placed(L::kNone ^ s, L::kTargetNibble);
        return key;
    }

    // Empties the slot of a vertex that leaves the frontier. Its block is renamed after its
    // next lowest slot; a block with no slot left is gone, and so is the state if that block
    // holds a terminal (nothing can join it any more): then kVacant.
    static Key Leave(Key key, int slot) {
        const auto s = static_cast<Key>(slot);
        const Key block = L::Nibble(key, slot);
        key |= L::Placed(L::kNone, slot);
        if (block != s)
            return key;
        const Key sameBlock = L::EqualNibbles(key, s);
        const Key slotsLeft = sameBlock & L::kSlotLowBits;
        if (slotsLeft == 0)
            return sameBlock == 0 ? key : L::kVacant;
        const auto low = static_cast<std::uint64_t>(slotsLeft);
        const int bit =
            low != 0 ? std::countr_zero(low)
                     : 64 + std::countr_zero(static_cast<std::uint64_t>(slotsLeft >> 32 >> 32));
        return L::Replace(key, sameBlock, s, static_cast<Key>(bit / L::kBits));
    }

    static Key LeaveAfter(Key key, const FrontierStep& step) {
        if (step.leavesU)
            key = Leave(key, step.slotU);
        if (step.leavesV && key != L::kVacant)
            key = Leave(key, step.slotV);
        return key;
    }

    static bool Joined(Key key) {
        const Key source = L::Nibble(key, L::kSourceNibble);
        return source != L::kNone && source == L::Nibble(key, L::kTargetNibble);
    }

    // The state after entering the step's ends, before its link is decided.
    static Key Entered(Key key, const FrontierStep& step, const Terminals& terminals) {
        if (step.entersU)
            key = Enter(key, step.u, step.slotU, terminals);
        if (step.entersV)
            key = Enter(key, step.v, step.slotV, terminals);
        return key;
    }

    // Whether the step's link decides anything for a state: its ends in blocks apart.
    static bool Decides(Key key, const FrontierStep& step, const Terminals& terminals) {
        const Key entered = Entered(key, step, terminals);
        return L::Nibble(entered, step.slotU) != L::Nibble(entered, step.slotV);
    }

    // The state one step leads a state to when its link works or fails: kJoined when the
    // terminals meet, kVacant when a terminal's block is gone.
    static Key After(Key key, const FrontierStep& step, const Terminals& terminals, bool works) {
        key = Entered(key, step, terminals);
        const Key a = L::Nibble(key, step.slotU), b = L::Nibble(key, step.slotV);
        if (works && a != b) {
            key = L::Join(key, a, b);
            if (Joined(key))
                return L::kJoined;
        }
        return LeaveAfter(key, step);
    }

    // Calls out(next, factor) for each state one step leads a state to: factor 0 when the
    // link changes nothing, 1 when it fails, 2 when it works. A state whose terminals the link
    // joins leads to kJoined; a lost one leads nowhere.
    template <typename Out>
    static void Successors(Key key, const FrontierStep& step, const Terminals& terminals, Out out) {
        if (step.entersU)
            key = Enter(key, step.u, step.slotU, terminals);
        if (step.entersV)
            key = Enter(key, step.v, step.slotV, terminals);
        const Key a = L::Nibble(key, step.slotU), b = L::Nibble(key, step.slotV);
        if (a == b) {  // already joined: taken or not, the link changes nothing
            if (const Key kept = LeaveAfter(key, step); kept != L::kVacant)
                out(kept, 0);
            return;
        }
        if (const Key skipped = LeaveAfter(key, step); skipped != L::kVacant)
            out(skipped, 1);
        const Key taken = L::Join(key, a, b);
        if (Joined(taken)) {
            out(L::kJoined, 2);
        } else if (const Key kept = LeaveAfter(taken, step); kept != L::kVacant) {
            out(kept, 2);
        }
    }

    // Takes one state through the steps [step, end), calling land(key, mass) for each state
    // it comes to at the end and joined(mass) for each way the terminals meet before. `factors`
    // holds three masses for each step from `step` on, by Successors' factor: each link works
    // with a probability of its own.
    template <typename Mass, typename Land, typename OnJoined>
    static void Expand(Key key, Mass mass, const FrontierStep* step, const FrontierStep* end,
                       const Terminals& terminals, const Mass* factors, Land& land,
                       OnJoined& joined) {
        if (step == end) {
            land(key, mass);
            return;
        }
        Successors(key, *step, terminals, [&](Key to, int factor) {
            const Mass reached = mass * factors[factor];
            if (to == L::kJoined)
                joined(reached);
            else
                Expand(to, reached, step + 1, end, terminals, factors + 3, land, joined);
        });
    }

    // Takes every state of `current` through the steps of one group into `next`, emptying
    // `current`; `factors` are those of the group's first step and on (see Expand).
    template <typename Mass, typename OnJoined>
    static void Advance(FrontierStates<Key, Mass>& current, FrontierStates<Key, Mass>& next,
                        const FrontierStep* step, const FrontierStep* end,
                        const Terminals& terminals, const Mass* factors, OnJoined joined) {
        next.reset(current.size());
        auto land = [&](Key key, Mass mass) { next.add(key, mass); };
        current.drain([&](Key key, Mass mass) {
            Expand(key, mass, step, end, terminals, factors, land, joined);
        });
        next.flush();
    }

    // The same on the threads of a team, for the sharded tables of a pair or of the census;
    // returns the masses joined.
    template <typename Mass>
    static Mass Advance(ParallelAdvance<Key, Mass>& advance, ShardedStates<Key, Mass>& current,
                        ShardedStates<Key, Mass>& next, const FrontierStep* step,
                        const FrontierStep* end, const Terminals& terminals, const Mass* factors) {
        return advance.run(current, next, [&](Key key, Mass mass, auto& land, auto& join) {
            Expand(key, mass, step, end, terminals, factors, land, join);
        });
    }

    // Three masses for each step of the order, by Successors' factor, every link working with
    // probability p.
    static std::vector<long double> UniformFactors(const FrontierOrder& order, long double p) {
        std::vector<long double> factors;
        factors.reserve(order.steps.size() * 3);
        for (std::size_t k = 0; k < order.steps.size(); ++k)
            factors.insert(factors.end(), {1, 1 - p, p});
        return factors;
    }

    static long double PairProbability(const FrontierOrder& order, const Terminals& terminals,
                                       long double p, std::int64_t* mostStates = nullptr,
                                       Progress* progress = nullptr) {
        return PairProbability(order, terminals, UniformFactors(order, p), mostStates, progress);
    }

    // The probability that the links of the order, each working with its own probability (three
    // factors for each step, see Expand), join the terminals (both in the order's component
    // `component`, 0 for a connected graph); the most states held after any group go to
    // `mostStates` when given. The progress hears of each group of steps done, so that a stop
    // takes effect within one group's work.
    static long double PairProbability(const FrontierOrder& order, const Terminals& terminals,
                                       const std::vector<long double>& factors,
                                       std::int64_t* mostStates = nullptr,
                                       Progress* progress = nullptr) {
        const int component = order.component.empty() ? 0 : order.component[terminals.source];
        long double joined = 0;
        ParallelAdvance<Key, long double> advance;
        ShardedStates<Key, long double> current, next;
        current.reset(1);
        current.put(L::kNoVertices, 1);
        const FrontierStep* steps = order.steps.data();
        const auto groups = static_cast<std::int64_t>(order.groupEnds.size());
        std::int64_t group = 0;
        int begin = 0;
        for (const int end : order.groupEnds) {
            Report(progress, group++, groups);
            const int first = std::exchange(begin, end);
            if (component != 0 && order.component[steps[first].u] != component)
                continue;
            joined += Advance(advance, current, next, steps + first, steps + end, terminals,
                              factors.data() + 3 * first);
            std::swap(current, next);
            if (mostStates)
                *mostStates = std::max(*mostStates, static_cast<std::int64_t>(current.size()));
            if (current.size() == 0)
                break;
        }
        return joined;
    }
};

}  // namespace netrel::frontier
