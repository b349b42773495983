#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "FrontierOrder.h"
#include "FrontierStates.h"
#include "ParallelAdvance.h"

namespace netrel::frontier {

// The vertices whose blocks a census follows (see FrontierCensus).
inline constexpr int kFollowed = 4;

// Where the census starts following a mark: at the step `step`, after its vertices have
// entered, the block of the step's first vertex (u), of its second (v), or both.
struct FollowedMark {
    int step = 0;
    bool u = false, v = false;
};

// What the patterns after one group of steps of an order come to: their count, and the sums over
// them of the block count b and of b (b - 1); and for each followed vertex v, the sums over them
// of the blocks v's block may be, m_v, and of m_v (b - 1). A pair's state is a pattern with the
// blocks of its terminals marked: while a terminal has not arrived it marks nothing, while it is
// on the frontier its own slot's block, after it has left one of m_v blocks if v is followed,
// else one of b. So the states of a pair after the group number at most the patterns while
// neither terminal has left, then the sum of m_v or b, then once both have left the sum of
// m_v (b - 1) or b (b - 1), the two marks being different blocks.
struct StepCensus {
    std::int64_t patterns = 0;
    std::int64_t blocks = 0;
    std::int64_t blockPairs = 0;
    std::array<std::int64_t, kFollowed> marked{};
    std::array<std::int64_t, kFollowed> markedPairs{};
};

// Where a census stops (see FrontierCensus::Count).
struct CensusLimits {
    std::int64_t patterns = 0;
    // The most patterns of one group the census itself may hold, whatever the limits of the
    // computation it predicts: the memory of its own tables.
    std::int64_t countedPatterns = INT64_MAX;
    std::int64_t work = 0;
    std::int64_t counting = 0;
    std::int64_t projected = 0;
};

// The census of an order's patterns, keys without terminal marks. Each pattern carries, for
// each followed vertex, the set of its blocks that vertex's block is in some way of reaching
// the pattern: one bit for each block name (a slot) in a lane of the value; the sets of the ways
// that reach one pattern are joined. A link taken joins the bits of its blocks, a block renamed
// when its lowest vertex leaves takes its bit along, a block that leaves the frontier drops it:
// as a set of marked states goes through a step as each of its states does, the sets stay
// exactly the blocks the vertex's states may mark.
template <typename Key>
struct FrontierCensus {
    using L = Layout<Key, false>;
    static constexpr int kLaneBits = sizeof(Key) == 8 ? 16 : 32;
    static_assert(L::kSlots <= kLaneBits && kFollowed * kLaneBits <= 8 * sizeof(Key));

    // The followed blocks, the sets of the ways to one pattern joined by +=.
    struct Lanes {
        Key bits = 0;
        Lanes& operator+=(const Lanes& other) {
            bits |= other.bits;
            return *this;
        }
    };

    // The census of every group of steps of the order, following the marks `followed` (at most
    // kFollowed). Stops, leaving the groups counted so far, as soon as one has more than
    // `limits.patterns` patterns, the patterns counted over all groups pass `limits.work`, or the
    // next group would take the census's own work (see CountingWork) past `limits.counting` while
    // the whole census is projected (see Projected) past `limits.projected`, or a group holds
    // more than `limits.countedPatterns`; says whether it went through.
    static bool Count(const FrontierOrder& order, const std::vector<FollowedMark>& followed,
                      const CensusLimits& limits, std::vector<StepCensus>& census) {
        // Of each step: the lanes that start at the block of its u, and of its v.
        std::vector<Key> starts(2 * order.steps.size(), 0);
        for (int k = 0; k < static_cast<int>(followed.size()); ++k) {
            const Key lane = Key{1} << (kLaneBits * k);
            starts[2 * followed[k].step] |= followed[k].u ? lane : 0;
            starts[2 * followed[k].step + 1] |= followed[k].v ? lane : 0;
        }
        const std::vector<int> widths = WidthsAfterGroups(order);
        ParallelAdvance<Key, Lanes> advance;
        ShardedStates<Key, Lanes> current, next;
        current.reset(1);
        current.put(L::kNoVertices, Lanes{});
        std::int64_t work = 0, counting = 0;
        const FrontierStep* steps = order.steps.data();
        int begin = 0;
        for (int group = 0; group < static_cast<int>(order.groupEnds.size()); ++group) {
            const int first = std::exchange(begin, order.groupEnds[group]);
            const int end = begin;
            const std::int64_t groupWork =
                CountingWork(static_cast<std::int64_t>(current.size()), end - first);
            counting += groupWork;
            if (counting > limits.counting &&
                Projected(counting, groupWork, widths, group) > limits.projected)
                return false;
            advance.run(current, next, [&](Key key, Lanes lanes, auto& land, auto&) {
                Expand(key, lanes.bits, steps + first, steps + end, starts.data() + 2 * first,
                       land);
            });
            std::swap(current, next);
            census.push_back(Counted(current, advance));
            work += census.back().patterns;
            if (census.back().patterns > limits.patterns || work > limits.work ||
                census.back().patterns > limits.countedPatterns)
                return false;
        }
        return true;
    }

    // The census's work for a group of `links` links from `size` patterns: the states it leads
    // to, two for each pattern and link; a state of a 128-bit key counts twice. The work is
    // shared out between the processor's threads, each shard of a table small enough for their
    // caches: measured, a unit takes about the same time on every frontier, whatever its size.
    static std::int64_t CountingWork(std::int64_t size, int links) {
        return (size << links) * (sizeof(Key) == 8 ? 1 : 2);
    }

    // The work of the whole census, projected from that of the groups up to `group` and from
    // `groupWork`, that group's own: each later group weighs as much times three for each slot
    // its frontier holds beyond that group's (or a third for each slot fewer), the patterns
    // growing about threefold with each slot. A frontier that narrows again, as a grid's does,
    // takes little more; one still to widen by several slots, a dense graph's, far more.
    static double Projected(std::int64_t counting, std::int64_t groupWork,
                            const std::vector<int>& widths, int group) {
        double projected = static_cast<double>(counting);
        for (int later = group + 1; later < static_cast<int>(widths.size()); ++later) {
            const int wider = std::clamp(widths[later] - widths[group], -30, 30);
            projected += static_cast<double>(groupWork) * std::pow(3.0, wider);
        }
        return projected;
    }

  private:
    // The bit of block `slot` in every lane.
    static constexpr Key kLaneLow = LowBitsOfNibbles<Key>(kLaneBits, kFollowed);
    static Key LaneBits(Key lanes, int slot) { return (lanes >> slot) & kLaneLow; }

    // Moves the bits of block `from` to block `to`, joining them with those there.
    static Key Moved(Key lanes, int from, int to) {
        return (lanes & ~(kLaneLow << from)) | (LaneBits(lanes, from) << to);
    }

    // The slots in use after each group.
    static std::vector<int> WidthsAfterGroups(const FrontierOrder& order) {
        std::vector<int> widths;
        int inUse = 0, k = 0;
        for (const int end : order.groupEnds) {
            for (; k < end; ++k) {
                const FrontierStep& step = order.steps[k];
                inUse += (step.entersU ? 1 : 0) + (step.entersV ? 1 : 0);
                inUse -= (step.leavesU ? 1 : 0) + (step.leavesV ? 1 : 0);
            }
            widths.push_back(inUse);
        }
        return widths;
    }

    // The census's columns after a group, each shard counted on a thread of its own.
    static StepCensus Counted(ShardedStates<Key, Lanes>& states,
                              ParallelAdvance<Key, Lanes>& advance) {
        std::vector<StepCensus> shards(static_cast<std::size_t>(states.shardCount()));
        advance.forEachShard(states, [&](int k) { shards[k] = CountedShard(states.shard(k)); });
        StepCensus counted;
        for (const StepCensus& shard : shards) {
            counted.patterns += shard.patterns;
            counted.blocks += shard.blocks;
            counted.blockPairs += shard.blockPairs;
            for (int k = 0; k < kFollowed; ++k) {
                counted.marked[k] += shard.marked[k];
                counted.markedPairs[k] += shard.markedPairs[k];
            }
        }
        return counted;
    }

    static StepCensus CountedShard(const FrontierStates<Key, Lanes>& shard) {
        StepCensus counted;
        shard.forEach([&](Key key, Lanes lanes) {
            const std::int64_t blocks = L::BlockCount(key);
            ++counted.patterns;
            counted.blocks += blocks;
            counted.blockPairs += blocks * (blocks - 1);
            for (int k = 0; k < kFollowed; ++k) {
                const auto lane = static_cast<std::uint64_t>(lanes.bits >> (kLaneBits * k)) &
                                  ((std::uint64_t{1} << kLaneBits) - 1);
                const std::int64_t marked = std::popcount(lane);
                counted.marked[k] += marked;
                counted.markedPairs[k] += marked * (blocks - 1);
            }
        });
        return counted;
    }

    static Key Enter(Key key, int slot) {
        return key ^ L::Placed(L::kNone ^ static_cast<Key>(slot), slot);
    }

    // Empties the slot of a vertex that leaves the frontier; its block is renamed after its
    // next lowest slot, or leaves with it.
    static void Leave(Key& key, Key& lanes, int slot) {
        const auto s = static_cast<Key>(slot);
        const Key block = L::Nibble(key, slot);
        key |= L::Placed(L::kNone, slot);
        if (block != s)
            return;
        const Key slotsLeft = L::EqualNibbles(key, s) & L::kSlotLowBits;
        if (slotsLeft == 0) {
            lanes &= ~(kLaneLow << slot);
            return;
        }
        const auto low = static_cast<std::uint64_t>(slotsLeft);
        const int bit =
            low != 0 ? std::countr_zero(low)
                     : 64 + std::countr_zero(static_cast<std::uint64_t>(slotsLeft >> 32 >> 32));
        const int to = bit / L::kBits;
        key = L::Replace(key, slotsLeft, s, static_cast<Key>(to));
        lanes = Moved(lanes, slot, to);
    }

    static void LeaveAfter(Key& key, Key& lanes, const FrontierStep& step) {
        if (step.leavesU)
            Leave(key, lanes, step.slotU);
        if (step.leavesV)
            Leave(key, lanes, step.slotV);
    }

    // `starts` holds two lane masses for each step from `step` on (see Count).
    template <typename Land>
    static void Expand(Key key, Key lanes, const FrontierStep* step, const FrontierStep* end,
                       const Key* starts, Land& land) {
        if (step == end) {
            land(key, Lanes{lanes});
            return;
        }
        if (step->entersU)
            key = Enter(key, step->slotU);
        if (step->entersV)
            key = Enter(key, step->slotV);
        const Key a = L::Nibble(key, step->slotU), b = L::Nibble(key, step->slotV);
        lanes |= (starts[0] << static_cast<int>(a)) | (starts[1] << static_cast<int>(b));
        Key skipped = key, skippedLanes = lanes;
        LeaveAfter(skipped, skippedLanes, *step);
        Expand(skipped, skippedLanes, step + 1, end, starts + 2, land);
        if (a == b)  // already joined: taken or not, the link changes nothing
            return;
        const Key low = a < b ? a : b, high = a < b ? b : a;
        Key taken = L::Join(key, a, b);
        Key takenLanes = Moved(lanes, static_cast<int>(high), static_cast<int>(low));
        LeaveAfter(taken, takenLanes, *step);
        Expand(taken, takenLanes, step + 1, end, starts + 2, land);
    }
};

}  // namespace netrel::frontier
