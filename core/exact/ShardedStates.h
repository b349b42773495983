#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FrontierStates.h"

namespace netrel {

// The states of a frontier in a number of tables ("shards"), each key in the one its scrambled
// bits name: the tables of one group can be filled on several threads at once, each shard by
// one thread, and the states read back shard by shard in the same order whatever the number of
// threads. A few states take one table, as sharing out their work would cost more than it
// saves; how many tables is decided by the states expected alone. The shard is taken from
// middle bits of the scrambled key, well away from the top bits a table's place comes from.
template <typename Key, typename Mass>
class ShardedStates {
  public:
    static constexpr int kShards = 128;
    // The states expected from which the tables are sharded.
    static constexpr std::size_t kShardedFrom = 16384;
    using Table = FrontierStates<Key, Mass>;

    // The places of the tables holding `states` keys in all, and room for the shards that
    // draw more than their share.
    static std::int64_t Capacity(std::int64_t states) {
        if (states < static_cast<std::int64_t>(kShardedFrom))
            return Table::Capacity(states);
        return Table::Capacity(states / kShards + 1) * kShards;
    }

    // Empties the tables, keeping their places when they are enough for `expected` keys in all.
    void reset(std::size_t expected) {
        count_ = expected >= kShardedFrom ? kShards : 1;
        if (shards_.size() < static_cast<std::size_t>(count_))
            shards_.resize(kShards);
        for (int k = 0; k < count_; ++k)
            shards_[k].reset(expected / count_ + 1);
    }

    int shardCount() const { return count_; }
    int shardOf(Key key) const {
        return count_ == 1 ? 0 : static_cast<int>((frontier::Scrambled(key) >> 24) & (kShards - 1));
    }
    Table& shard(int k) { return shards_[k]; }

    // Puts one key in on the calling thread; for the first state of a computation.
    void put(Key key, Mass mass) {
        Table& table = shards_[shardOf(key)];
        table.add(key, mass);
        table.flush();
    }

    std::size_t size() const {
        std::size_t size = 0;
        for (int k = 0; k < count_; ++k)
            size += shards_[k].size();
        return size;
    }

    // Visits every key with its value, shard by shard.
    template <typename Visit>
    void forEach(Visit visit) const {
        for (int k = 0; k < count_; ++k)
            shards_[k].forEach(visit);
    }

  private:
    // One table until the states are first sharded: the tables' own room for their queues
    // alone is over 100 KB, and a small pair would take longer to make and fault it in than to
    // compute itself.
    std::vector<Table> shards_ = std::vector<Table>(1);
    int count_ = 1;
};

}  // namespace netrel
