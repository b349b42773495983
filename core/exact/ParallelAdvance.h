#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ShardedStates.h"
#include "WorkerTeam.h"

namespace netrel::frontier {

// Takes the states of one group of steps into the next on several threads, the work cut so
// that nothing depends on the number of threads: the shards of the current states are taken
// through the steps a batch at a time, each shard's successors set aside by the shard they go
// to; then each shard of the next states takes what the batch set aside for it, in the order of
// the shards they came from. Every sum is then made in the same order in every run, and
// successors wait in memory only a batch at a time. Between single tables the states go
// straight from one to the other on the calling thread. The threads start with the first group
// large enough to share.
template <typename Key, typename Mass>
class ParallelAdvance {
  public:
    using States = ShardedStates<Key, Mass>;
    static constexpr int kShards = States::kShards;
    // The shards of the current states taken in one batch.
    static constexpr int kBatch = 32;

    // `threads` counts the calling thread; 0 takes every processor.
    explicit ParallelAdvance(int threads = 0) : threads_(threads) {}

    // Takes every state of `current` into `next` by expand(key, mass, land, join), which calls
    // land(key, mass) for each state a state leads to and join(mass) for each way its terminals
    // meet; empties `current` and returns the sum of the joined masses.
    template <typename Expand>
    Mass run(States& current, States& next, const Expand& expand) {
        next.reset(current.size());
        if (current.shardCount() == 1 && next.shardCount() == 1)
            return straight(current.shard(0), next.shard(0), expand);
        if (!team_)
            team_ = std::make_unique<WorkerTeam>(threads_);
        if (waiting_.empty())
            waiting_.resize(static_cast<std::size_t>(kBatch) * kShards);
        joined_.assign(kShards, Mass{});
        const int batch = std::min(kBatch, current.shardCount());
        for (int first = 0; first < current.shardCount(); first += batch) {
            team_->run(batch, [&](int k) {
                expandShard(current.shard(first + k), k, first + k, next, expand);
            });
            team_->run(next.shardCount(), [&](int to) { gather(next.shard(to), to, batch); });
        }
        Mass joined{};
        for (const Mass mass : joined_)
            joined += mass;
        return joined;
    }

    // Runs task(k) for each shard k of `states`: on the threads when the states are sharded.
    template <typename Task>
    void forEachShard(const States& states, const Task& task) {
        if (states.shardCount() == 1) {
            task(0);
            return;
        }
        if (!team_)
            team_ = std::make_unique<WorkerTeam>(threads_);
        team_->run(states.shardCount(), task);
    }

  private:
    struct Successor {
        Key key;
        Mass mass;
    };
    using Table = typename States::Table;

    template <typename Expand>
    static Mass straight(Table& current, Table& next, const Expand& expand) {
        Mass joined{};
        auto land = [&](Key key, Mass mass) { next.add(key, mass); };
        auto join = [&](Mass mass) { joined += mass; };
        current.drain([&](Key key, Mass mass) { expand(key, mass, land, join); });
        next.flush();
        return joined;
    }

    std::vector<Successor>& waiting(int slot, int to) {
        return waiting_[static_cast<std::size_t>(slot) * kShards + to];
    }

    template <typename Expand>
    void expandShard(Table& shard, int slot, int from, const States& next, const Expand& expand) {
        Mass joined{};
        auto land = [&](Key key, Mass mass) {
            waiting(slot, next.shardOf(key)).push_back(Successor{key, mass});
        };
        auto join = [&](Mass mass) { joined += mass; };
        shard.drain([&](Key key, Mass mass) { expand(key, mass, land, join); });
        joined_[from] = joined;
    }

    void gather(Table& shard, int to, int batch) {
        for (int slot = 0; slot < batch; ++slot) {
            std::vector<Successor>& successors = waiting(slot, to);
            for (const Successor& successor : successors)
                shard.add(successor.key, successor.mass);
            successors.clear();
        }
        shard.flush();
    }

    int threads_;
    std::unique_ptr<WorkerTeam> team_;
    std::vector<std::vector<Successor>> waiting_;  // of each slot of a batch and shard to go to
    std::vector<Mass> joined_;                     // of each shard of the current states
};

}  // namespace netrel::frontier
