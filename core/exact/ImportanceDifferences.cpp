#include "ImportanceTransfer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "ForwardLayers.h"
#include "FrontierStates.h"

// The quick derivative: the change a link makes, as the difference of the probabilities of
// joining from the states its working and its failing lead to. Where the difference is far
// below the probabilities themselves (a link on a long detour, at small p), rounding takes its
// digits: the magnitude of its terms says how many, and the exact sum of positive terms
// (ImportanceTransfer.cpp) is taken instead.
namespace netrel {
namespace {

using frontier::Terminals;

// The most steps in one group of an order.
constexpr int kMostGroupSteps = FrontierOrder::kGroupLinks + 1;

// The states after one group of steps, by increasing key, with what each has reached.
template <typename Key>
struct DifferenceLayer {
    std::vector<Key> keys;
    std::vector<long double> forward;   // the probability of reaching the state
    std::vector<long double> backward;  // the probability of joining the terminals from it

    long double backwardOf(Key key) const {
        const auto at = std::lower_bound(keys.begin(), keys.end(), key);
        return backward[static_cast<std::size_t>(at - keys.begin())];
    }
};

template <typename Key>
class DifferenceDerivation {
  public:
    using T = frontier::Transfer<Key>;
    using L = frontier::Layout<Key>;

    DifferenceDerivation(const FrontierOrder& order, const Terminals& terminals, long double p,
                         std::int64_t memoryLimit, Progress* progress)
        : order_(order),
          terminals_(terminals),
          factors_{1, 1 - p, p},
          stepFactors_(T::UniformFactors(order, p)),
          memoryLimit_(memoryLimit),
          progress_(progress) {}

    std::optional<LinkDerivatives> run() {
        if (!KeepForwardLayers<Key>(order_, terminals_, stepFactors_, memoryLimit_, kKeptBytes,
                                    progress_, layers_))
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
            DifferenceLayer<Key>& from = layers_[g];
            const DifferenceLayer<Key>& to = layers_[g + 1];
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
            layers_[g + 1] = DifferenceLayer<Key>{};  // no longer needed
        }
    }

    template <typename Finish>
    void walk(Key key, const Path& path, int first, int at, int end, const DifferenceLayer<Key>& to,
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

    // The key, the probabilities of reaching it and of joining from it, and the sorting's copy.
    static constexpr std::int64_t kKeptBytes = 2 * sizeof(Key) + 2 * sizeof(long double);

    const FrontierOrder& order_;
    Terminals terminals_;
    std::array<long double, 3> factors_;
    std::vector<long double> stepFactors_;  // the same for each step, as Expand takes them
    std::int64_t memoryLimit_;
    Progress* progress_;
    std::vector<DifferenceLayer<Key>> layers_;
};

}  // namespace

std::optional<LinkDerivatives> DeriveByDifferences(const FrontierOrder& order,
                                                   const Terminals& terminals, long double p,
                                                   bool wideKeys, std::int64_t memoryLimit,
                                                   Progress* progress) {
    if (wideKeys)
        return DifferenceDerivation<frontier::WideKey>(order, terminals, p, memoryLimit, progress)
            .run();
    return DifferenceDerivation<std::uint64_t>(order, terminals, p, memoryLimit, progress).run();
}

}  // namespace netrel
