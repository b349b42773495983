#include "ImportanceTransfer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "FrontierStates.h"

namespace netrel {
namespace {

using frontier::Terminals;

// The most steps in one group of an order.
constexpr int kMostGroupSteps = FrontierOrder::kGroupLinks + 1;

// The states after one group of steps, by increasing key, with what each has reached.
template <typename Key>
struct Layer {
    std::vector<Key> keys;
    std::vector<long double> forward;   // the probability of reaching the state
    std::vector<long double> backward;  // the probability of joining the terminals from it

    long double backwardOf(Key key) const {
        const auto at = std::lower_bound(keys.begin(), keys.end(), key);
        return backward[static_cast<std::size_t>(at - keys.begin())];
    }
};

template <typename Key>
class Derivation {
  public:
    using T = frontier::Transfer<Key>;
    using L = frontier::Layout<Key>;

    Derivation(const FrontierOrder& order, const Terminals& terminals, long double p,
               std::int64_t memoryLimit, Progress* progress)
        : order_(order),
          terminals_(terminals),
          factors_{1, 1 - p, p},
          stepFactors_(T::UniformFactors(order, p)),
          stateLimit_(memoryLimit / KeptStateBytes(sizeof(Key) > 8)),
          progress_(progress) {}

    std::optional<LinkDerivatives> run() {
        if (!forwardPass())
            return std::nullopt;
        LinkDerivatives result;
        result.derivative.assign(order_.steps.size(), 0);
        result.magnitude.assign(order_.steps.size(), 0);
        backwardPass(result);
        result.probability = layers_.front().backward.front();
        return result;
    }

  private:
    // The steps of group g.
    std::pair<int, int> group(std::size_t g) const {
        return {g == 0 ? 0 : order_.groupEnds[g - 1], order_.groupEnds[g]};
    }

    // Whether the states kept stayed within the limit.
    bool forwardPass() {
        layers_.resize(order_.groupEnds.size() + 1);
        layers_[0].keys = {L::kNoVertices};
        layers_[0].forward = {1};
        std::int64_t kept = 1;
        FrontierStates<Key, long double> next;
        const auto groups = static_cast<std::int64_t>(order_.groupEnds.size());
        for (std::size_t g = 0; g < order_.groupEnds.size(); ++g) {
            Report(progress_, static_cast<std::int64_t>(g), 2 * groups);
            const int first = group(g).first, end = group(g).second;
            const Layer<Key>& from = layers_[g];
            next.reset(from.keys.size());
            auto land = [&](Key key, long double mass) { next.add(key, mass); };
            auto joined = [](long double) {};
            for (std::size_t k = 0; k < from.keys.size(); ++k) {
                T::Expand(from.keys[k], from.forward[k], &order_.steps[first],
                          &order_.steps[0] + end, terminals_, stepFactors_.data() + 3 * first, land,
                          joined);
            }
            next.flush();
            kept += static_cast<std::int64_t>(next.size());
            if (kept > stateLimit_)
                return false;
            keep(next, layers_[g + 1]);
        }
        return true;
    }

    static void keep(const FrontierStates<Key, long double>& states, Layer<Key>& layer) {
        std::vector<std::pair<Key, long double>> sorted;
        sorted.reserve(states.size());
        states.forEach([&](Key key, long double mass) { sorted.emplace_back(key, mass); });
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, mass] : sorted) {
            layer.keys.push_back(key);
            layer.forward.push_back(mass);
        }
    }

    // What one state's way through a group has gathered: the product of the factors so far and,
    // for each step taken, the product with that step's factor replaced by its derivative
    // (+1 for p, -1 for 1 - p, 0 where the link changes nothing).
    struct Path {
        long double product = 1;
        std::array<long double, kMostGroupSteps> partial{};
    };

    void backwardPass(LinkDerivatives& result) {
        layers_.back().backward.assign(layers_.back().keys.size(), 0);
        const auto groups = static_cast<std::int64_t>(order_.groupEnds.size());
        for (std::size_t g = order_.groupEnds.size(); g-- > 0;) {
            Report(progress_, 2 * groups - static_cast<std::int64_t>(g), 2 * groups);
            const int first = group(g).first, end = group(g).second;
            Layer<Key>& from = layers_[g];
            const Layer<Key>& to = layers_[g + 1];
            from.backward.assign(from.keys.size(), 0);
            for (std::size_t k = 0; k < from.keys.size(); ++k) {
                auto finish = [&](const Path& path, long double tail, int steps) {
                    from.backward[k] += path.product * tail;
                    for (int t = 0; t < steps; ++t) {
                        const long double term = from.forward[k] * path.partial[t] * tail;
                        result.derivative[first + t] += term;
                        result.magnitude[first + t] += std::fabs(term);
                    }
                };
                walk(from.keys[k], Path{}, first, first, end, to, finish);
            }
            layers_[g + 1] = Layer<Key>{};  // no longer needed
        }
    }

    template <typename Finish>
    void walk(Key key, const Path& path, int first, int at, int end, const Layer<Key>& to,
              Finish& finish) const {
        if (at == end) {
            finish(path, to.backwardOf(key), at - first);
            return;
        }
        T::Successors(key, order_.steps[at], terminals_, [&](Key next, int factor) {
            static constexpr long double kChange[3] = {0, -1, 1};
            Path further;
            for (int t = 0; t < at - first; ++t)
                further.partial[t] = path.partial[t] * factors_[factor];
            further.partial[at - first] = path.product * kChange[factor];
            further.product = path.product * factors_[factor];
            if (next == L::kJoined)
                finish(further, 1, at + 1 - first);
            else
                walk(next, further, first, at + 1, end, to, finish);
        });
    }

    const FrontierOrder& order_;
    Terminals terminals_;
    std::array<long double, 3> factors_;
    std::vector<long double> stepFactors_;  // the same for each step, as Expand takes them
    std::int64_t stateLimit_;
    Progress* progress_;
    std::vector<Layer<Key>> layers_;
};

}  // namespace

std::optional<LinkDerivatives> DeriveByLinks(const FrontierOrder& order, const Terminals& terminals,
                                             long double p, bool wideKeys, std::int64_t memoryLimit,
                                             Progress* progress) {
    if (wideKeys)
        return Derivation<frontier::WideKey>(order, terminals, p, memoryLimit, progress).run();
    return Derivation<std::uint64_t>(order, terminals, p, memoryLimit, progress).run();
}

std::int64_t KeptStateBytes(bool wideKeys) {
    const std::int64_t key = wideKeys ? 16 : 8;
    return key + 2 * static_cast<std::int64_t>(sizeof(long double)) + key;  // sorting's copy
}

}  // namespace netrel
