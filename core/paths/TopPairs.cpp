#include "TopPairs.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <tuple>

#include "Error.h"
#include "Messages.h"
#include "SourceParallel.h"

namespace netrel {
namespace {

// A pair ranked by the logarithm of its estimate, D log p + log C: one order for every p > 0
// without leaving the floating-point range whatever D and C are.
struct Ranked {
    long double key;
    PairParameters pair;

    bool operator<(const Ranked& other) const {
        return std::tie(key, pair.i, pair.j) < std::tie(other.key, other.pair.i, other.pair.j);
    }
};

// The k smallest pairs seen so far, the largest of them on top to be pushed out.
class Smallest {
  public:
    explicit Smallest(std::size_t k) : k_(k) {}

    bool wants(const Ranked& candidate) const {
        return heap_.size() < k_ || candidate < heap_.top();
    }

    void offer(const Ranked& candidate) {
        if (!wants(candidate))
            return;
        heap_.push(candidate);
        if (heap_.size() > k_)
            heap_.pop();
    }

    void take(Smallest& other) {
        for (; !other.heap_.empty(); other.heap_.pop())
            offer(other.heap_.top());
    }

    std::vector<PairParameters> sorted() {
        std::vector<Ranked> all;
        for (; !heap_.empty(); heap_.pop())
            all.push_back(heap_.top());
        std::sort(all.begin(), all.end());
        std::vector<PairParameters> pairs;
        for (const Ranked& ranked : all)
            pairs.push_back(ranked.pair);
        return pairs;
    }

  private:
    std::size_t k_;
    std::priority_queue<Ranked> heap_;
};

}  // namespace

std::int64_t CheckedCount(const SparseGraph& graph, std::int32_t source, std::int32_t v,
                          std::uint64_t count) {
    if (count > static_cast<std::uint64_t>(INT64_MAX))
        throw Error(messages::IntegerOverflowAt(graph.nameOf(source), graph.nameOf(v)));
    return static_cast<std::int64_t>(count);
}

std::vector<PairParameters> LowestEstimatePairs(const SparseGraph& graph, double p, std::size_t k) {
    const long double logP = std::log(static_cast<long double>(p));
    Smallest result(k);
    if (k == 0)
        return {};
    ExploreEverySource(
        graph, false, Smallest(k),
        [&](Smallest& part, const SparseSearch& search, std::int32_t source) {
            for (const std::int32_t v : search.reached()) {
                if (v <= source)
                    continue;
                const std::int64_t count = CheckedCount(graph, source, v, search.count(v));
                const std::int32_t distance = search.distance(v);
                // log C >= 0: a pair whose D log p alone ranks it out needs no logarithm.
                if (!part.wants(Ranked{distance * logP, {source, v, 0, 0}}))
                    continue;
                part.offer({distance * logP + std::log(static_cast<long double>(count)),
                            {source, v, distance, count}});
            }
        },
        [&](Smallest& part) { result.take(part); });
    return result.sorted();
}

}  // namespace netrel
