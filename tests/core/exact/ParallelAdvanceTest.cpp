#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "FrontierTransfer.h"
#include "GraphTexts.h"
#include "WorkerTeam.h"

// The work of a group shared between threads: every task once, failures in a fixed order, and
// values that do not depend on the number of threads.

namespace netrel {
namespace {

using namespace netrel::testing;

TEST(WorkerTeam, RunsEveryTaskOnceInEveryRound) {
    WorkerTeam team(4);
    std::vector<std::atomic<int>> runs(300);
    for (int round = 0; round < 50; ++round)
        team.run(static_cast<int>(runs.size()), [&](int k) { ++runs[k]; });
    for (const auto& count : runs)
        EXPECT_EQ(count.load(), 50);
}

// Whichever thread fails first, the caller hears of the lowest failing task, and the team
// runs the next round as usual.
TEST(WorkerTeam, PassesOnTheFailureOfTheLowestTask) {
    WorkerTeam team(4);
    for (int round = 0; round < 20; ++round) {
        try {
            team.run(64, [](int k) {
                if (k == 9 || k == 40)
                    throw std::runtime_error(std::to_string(k));
            });
            ADD_FAILURE() << "no failure passed on";
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "9");
        }
    }
    std::atomic<int> runs{0};
    team.run(10, [&](int) { ++runs; });
    EXPECT_EQ(runs.load(), 10);
}

// The value of the opposite corners of a grid and the most states held, by the shared groups of
// a given number of threads.
std::pair<long double, std::size_t> CornersOnThreads(int side, int threads) {
    using Key = std::uint64_t;
    using T = frontier::Transfer<Key>;
    const FrontierOrder order =
        FrontierOrder::Choose(PlainGraph(side * side, GridEdges(side, side)), 14);
    const std::vector<long double> factors = T::UniformFactors(order, 0.5L);
    const frontier::Terminals corners{1, side * side};
    frontier::ParallelAdvance<Key, long double> advance(threads);
    ShardedStates<Key, long double> current, next;
    current.reset(1);
    current.put(frontier::Layout<Key>::kNoVertices, 1);
    long double joined = 0;
    std::size_t most = 0;
    int begin = 0;
    for (const int end : order.groupEnds) {
        const int first = std::exchange(begin, end);
        joined += T::Advance(advance, current, next, order.steps.data() + first,
                             order.steps.data() + end, corners, factors.data() + 3 * first);
        std::swap(current, next);
        most = std::max(most, current.size());
    }
    return {joined, most};
}

// A 10 x 10 grid holds more states than one table takes: the groups are shared out, and give the
// same bits on one thread as on several.
TEST(ParallelAdvance, GivesTheSameValueOnAnyNumberOfThreads) {
    const auto [alone, most] = CornersOnThreads(10, 1);
    using States = ShardedStates<std::uint64_t, long double>;
    ASSERT_GT(most, States::kShardedFrom);
    for (const int threads : {2, 5}) {
        const long double shared = CornersOnThreads(10, threads).first;
        EXPECT_EQ(std::memcmp(&alone, &shared, 10), 0) << threads << " threads";
    }
}

}  // namespace
}  // namespace netrel
