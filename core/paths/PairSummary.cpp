/*
 * Groups the connected vertex pairs of a sparse graph by distance and number of shortest paths,
 * and finds quantiles over grouped values. Searches run from every source, each adding to a
 * partial tally. The partial tallies are then summed into one and written out in sorted order.
 */
#include "PairSummary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "SourceParallel.h"
#include "TopPairs.h"

namespace netrel {
namespace {

// Most pairs of a sparse graph are near each other with few shortest paths: those classes are
// counted in a small table, the rest in a hash map.
constexpr std::int32_t kTableDistances = 64;
constexpr std::int64_t kTableCounts = 256;

// Keeps the top 24 bits and clears the rest: 16777217 (2^24 + 1) has 25 bits, so one is dropped
// and 16777216 remains. The flag is raised only when a nonzero bit was lost, and is not lowered
// again.
std::int64_t RoundedCount(std::int64_t count, bool& rounded) {
    const int bits = std::bit_width(static_cast<std::uint64_t>(count));
    if (bits <= PairSummary::kCountBits)
        return count;
    const int drop = bits - PairSummary::kCountBits;
    const std::int64_t kept = (count >> drop) << drop;
    rounded = rounded || kept != count;
    return kept;
}

struct ClassKey {
    std::int32_t distance;
    std::int64_t count;
    bool operator==(const ClassKey&) const = default;
};

struct ClassKeyHash {
    std::size_t operator()(const ClassKey& key) const {
        // The constant is too large for a signed 64-bit value, so it is unsigned and the product
        // wraps instead of overflowing.
        return std::hash<std::int64_t>()(key.count * 0x9E3779B97F4A7C15LL + key.distance);
    }
};

class Tally {
  public:
    Tally() : table_(static_cast<std::size_t>(kTableDistances * kTableCounts), 0) {}

    void add(std::int32_t distance, std::int64_t count) {
        ++connected_;
        // Class (3, 5) goes to slot 3 * 256 + 5 = 773, and fill gets both numbers back by division
        // and remainder. A rounded count is still at least 2^23, so no class lands in both stores.
        if (distance < kTableDistances && count < kTableCounts)
            ++table_[static_cast<std::size_t>(distance * kTableCounts + count)];
        else
            ++others_[{distance, RoundedCount(count, rounded_)}];
    }

    void take(const Tally& other) {
        connected_ += other.connected_;
        rounded_ = rounded_ || other.rounded_;
        for (std::size_t at = 0; at < table_.size(); ++at)
            table_[at] += other.table_[at];
        for (const auto& [key, pairs] : other.others_)
            others_[key] += pairs;
    }

    void fill(PairSummary& summary) const {
        summary.connected = connected_;
        summary.rounded = rounded_;
        for (std::size_t at = 0; at < table_.size(); ++at) {
            if (table_[at] != 0)
                summary.classes.push_back({static_cast<std::int32_t>(at / kTableCounts),
                                           static_cast<std::int64_t>(at % kTableCounts),
                                           table_[at]});
        }
        for (const auto& [key, pairs] : others_)
            summary.classes.push_back({key.distance, key.count, pairs});
        // The map has no order, and its classes belong between those of the table: (2, 300) comes
        // after (2, 5) but before (3, 1).
        std::sort(summary.classes.begin(), summary.classes.end(),
                  [](const PairSummary::Class& a, const PairSummary::Class& b) {
                      return std::pair(a.distance, a.count) < std::pair(b.distance, b.count);
                  });
    }

  private:
    std::uint64_t connected_ = 0;
    bool rounded_ = false;
    std::vector<std::uint64_t> table_;
    std::unordered_map<ClassKey, std::uint64_t, ClassKeyHash> others_;
};

}  // namespace

PairSummary SummarizePairs(const SparseGraph& graph) {
    Tally total;
    ExploreEverySource(
        graph, false, Tally(),
        [&](Tally& part, const SparseSearch& search, std::int32_t source) {
            for (const std::int32_t v : search.reached()) {
                // Both ends of a pair act as source, so it is counted only from the smaller one.
                if (v > source)
                    part.add(search.distance(v), CheckedCount(graph, source, v, search.count(v)));
            }
        },
        [&](const Tally& part) { total.take(part); });
    PairSummary summary;
    const auto n = static_cast<std::uint64_t>(graph.vertexCount());
    summary.pairs = n * (n - (n > 0 ? 1 : 0)) / 2;
    total.fill(summary);
    return summary;
}

std::size_t QuantileIndex(const std::vector<std::uint64_t>& pairsByValue, double q) {
    std::uint64_t total = 0;
    for (const std::uint64_t pairs : pairsByValue)
        total += pairs;
    // With {3, 5, 2} and q = 0.5, wanted is 5 and the running total goes 3, 8, so the index is 1.
    // The minimum of 1 makes q = 0 skip leading values that no pair takes.
    const auto wanted = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(std::ceil(q * static_cast<double>(total))));
    std::uint64_t running = 0;
    for (std::size_t at = 0; at < pairsByValue.size(); ++at) {
        running += pairsByValue[at];
        if (running >= wanted)
            return at;
    }
    // Reached when all the numbers are zero; for an empty list the 0 is not a valid index.
    return pairsByValue.empty() ? 0 : pairsByValue.size() - 1;
}

}  // namespace netrel
