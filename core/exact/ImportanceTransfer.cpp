#include "ImportanceTransfer.h"

#include <algorithm>
#include <utility>

#include "ForwardLayers.h"
#include "FrontierStates.h"

namespace netrel {
namespace {

using frontier::Terminals;

// The states after one group of steps, by increasing key, with what each has reached and what
// lies ahead of it.
template <typename Key>
struct Layer {
    using L = frontier::Layout<Key>;

    std::vector<Key> keys;
    std::vector<long double> forward;  // the probability of reaching the state
    std::vector<long double> joining;  // the probability of joining the terminals from it
    std::vector<long double> parting;  // the probability that they end apart from it
    // Of each state, for each pair of its blocks (see PairIndex): the gain in the probability
    // of joining when the two blocks are one.
    std::vector<std::size_t> gainStart;  // of each state, and one past the last
    std::vector<long double> gain;
    std::vector<std::uint32_t> places;  // of each key, its index + 1; 0 where none
    std::size_t mask = 0;

    // The place of a key of the layer, by a table of its own: the lookups are most of the
    // backward pass's work.
    std::size_t indexOf(Key key) const {
        for (std::size_t at = frontier::Scrambled(key) & mask;; at = (at + 1) & mask) {
            const std::uint32_t place = places[at];
            if (place == 0 || keys[place - 1] == key)
                return place == 0 ? keys.size() : place - 1;
        }
    }
    bool holds(Key key) const { return indexOf(key) < keys.size(); }

    void index() {
        std::size_t size = 2;
        while (size < 2 * keys.size())
            size *= 2;
        places.assign(size, 0);
        mask = size - 1;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            std::size_t at = frontier::Scrambled(keys[k]) & mask;
            while (places[at] != 0)
                at = (at + 1) & mask;
            places[at] = static_cast<std::uint32_t>(k + 1);
        }
    }

    // The place of the pair of blocks named `low` < `high` among the pairs of a state's blocks.
    static std::size_t PairIndex(Key key, int low, int high) {
        const auto a = static_cast<std::size_t>(L::BlocksBelow(key, low));
        const auto b = static_cast<std::size_t>(L::BlocksBelow(key, high));
        return b * (b - 1) / 2 + a;
    }

    // The gain of `coarser`, the state `key` with two of its blocks as one.
    long double gainOf(Key key, Key coarser) const {
        int slot = 0;
        while (L::Nibble(key, slot) == L::Nibble(coarser, slot))
            ++slot;
        const auto high = static_cast<int>(L::Nibble(key, slot));
        const auto low = static_cast<int>(L::Nibble(coarser, slot));
        const std::size_t at = indexOf(key);
        return gain[gainStart[at] + PairIndex(key, low, high)];
    }
};

// Every probability here is a sum of products of link probabilities, none a difference: the
// probability that the terminals end apart is summed over the ways they part, and the gain of
// joining two blocks over the ways the future joins the terminals through the joined blocks
// only. A link's derivative, the probability that it decides the connection, is then a sum of
// positive terms too, and keeps its digits however much smaller it is than the connection
// probability itself (a link on a long detour, at small p).
template <typename Key>
class Derivation {
  public:
    using T = frontier::Transfer<Key>;
    using L = frontier::Layout<Key>;

    Derivation(const FrontierOrder& order, const Terminals& terminals, long double p,
               std::int64_t memoryLimit, Progress* progress)
        : order_(order),
          terminals_(terminals),
          stepFactors_(T::UniformFactors(order, p)),
          memoryLimit_(memoryLimit),
          progress_(progress) {}

    std::optional<LinkDerivatives> run() {
        if (!KeepForwardLayers<Key>(order_, terminals_, stepFactors_, memoryLimit_, kKeptBytes,
                                    progress_, layers_))
            return std::nullopt;
        for (const Layer<Key>& layer : layers_)
            kept_ += static_cast<std::int64_t>(layer.keys.size()) * kKeptBytes;
        LinkDerivatives result;
        result.derivative.assign(order_.steps.size(), 0);
        if (!backwardPass(result))
            return std::nullopt;
        result.probability = layers_.front().joining.front();
        result.failure = layers_.front().parting.front();
        result.magnitude = result.derivative;
        return result;
    }

  private:
    // The steps of group g.
    std::pair<int, int> group(std::size_t g) const {
        return {g == 0 ? 0 : order_.groupEnds[g - 1], order_.groupEnds[g]};
    }

    long double fails(int step) const { return stepFactors_[3 * step + 1]; }
    long double works(int step) const { return stepFactors_[3 * step + 2]; }
    Key after(Key key, int step, bool linkWorks) const {
        return T::After(key, order_.steps[step], terminals_, linkWorks);
    }
    bool decides(Key key, int step) const {
        return T::Decides(key, order_.steps[step], terminals_);
    }

    // Whether the gains kept stayed within the limit.
    bool backwardPass(LinkDerivatives& result) {
        Layer<Key>& last = layers_.back();
        last.index();
        last.joining.assign(last.keys.size(), 0);
        last.parting.assign(last.keys.size(), 1);
        if (!sizeGains(last))
            return false;
        const auto groups = static_cast<std::int64_t>(order_.groupEnds.size());
        for (std::size_t g = order_.groupEnds.size(); g-- > 0;) {
            Report(progress_, 2 * groups - static_cast<std::int64_t>(g), 2 * groups);
            const auto [first, end] = group(g);
            Layer<Key>& from = layers_[g];
            const Layer<Key>& to = layers_[g + 1];
            from.index();
            from.joining.resize(from.keys.size());
            from.parting.resize(from.keys.size());
            for (std::size_t k = 0; k < from.keys.size(); ++k) {
                const Ahead found = ahead(from.keys[k], first, end, to);
                from.joining[k] = found.joining;
                from.parting[k] = found.parting;
                derive(from.keys[k], from.forward[k], first, end, to, result);
            }
            if (!sizeGains(from))
                return false;
            fillGains(from, first, end, to);
            kept_ -= BackwardBytes(to);
            layers_[g + 1] = Layer<Key>{};  // no longer needed
        }
        return true;
    }

    // The bytes of what the backward pass adds to a layer: two probabilities a state, its index
    // and its gains. Only two layers hold them at once.
    static std::int64_t BackwardBytes(const Layer<Key>& layer) {
        const auto size = static_cast<std::int64_t>(sizeof(long double));
        return static_cast<std::int64_t>(layer.keys.size()) * (2 * size + 8 + 16) +
               static_cast<std::int64_t>(layer.gainStart.back()) * size;
    }

    bool sizeGains(Layer<Key>& layer) {
        layer.gainStart.assign(layer.keys.size() + 1, 0);
        for (std::size_t k = 0; k < layer.keys.size(); ++k) {
            const auto blocks = static_cast<std::size_t>(L::BlockCount(layer.keys[k]));
            layer.gainStart[k + 1] = layer.gainStart[k] + blocks * (blocks - 1) / 2;
        }
        kept_ += BackwardBytes(layer);
        if (kept_ > memoryLimit_)
            return false;
        layer.gain.assign(layer.gainStart.back(), 0);
        return true;
    }

    // The gain of every pair of blocks of every state whose coarser state is one of the layer's
    // too: only those are ever asked for, since the pairs asked for are a state and the state
    // its next link leads to when it works, and the states of both come from the forward pass.
    void fillGains(Layer<Key>& layer, int first, int end, const Layer<Key>& to) const {
        for (std::size_t k = 0; k < layer.keys.size(); ++k) {
            const Key key = layer.keys[k];
            for (int high = 0; high < L::kSlots; ++high) {
                if (L::Nibble(key, high) != static_cast<Key>(high))
                    continue;
                for (int low = 0; low < high; ++low) {
                    if (L::Nibble(key, low) != static_cast<Key>(low))
                        continue;
                    Key coarser = L::Join(key, static_cast<Key>(low), static_cast<Key>(high));
                    if (T::Joined(coarser))
                        coarser = L::kJoined;
                    else if (!layer.holds(coarser))
                        continue;
                    layer.gain[layer.gainStart[k] + Layer<Key>::PairIndex(key, low, high)] =
                        gain(key, coarser, first, end, to);
                }
            }
        }
    }

    // The probabilities of joining the terminals from a state at `step` of a group ending at
    // `end`, and of their ending apart.
    struct Ahead {
        long double joining = 0, parting = 0;
    };
    Ahead ahead(Key key, int step, int end, const Layer<Key>& to) const {
        if (key == L::kJoined)
            return {1, 0};
        if (key == L::kVacant)
            return {0, 1};
        if (step == end) {
            const std::size_t at = to.indexOf(key);
            return {to.joining[at], to.parting[at]};
        }
        const Ahead failed = ahead(after(key, step, false), step + 1, end, to);
        if (!decides(key, step))
            return failed;
        const Ahead worked = ahead(after(key, step, true), step + 1, end, to);
        return {fails(step) * failed.joining + works(step) * worked.joining,
                fails(step) * failed.parting + works(step) * worked.parting};
    }

    // joining(coarser) - joining(key), for a state and the state with two of its blocks as one,
    // both led on by the same links: the ways in which only the coarser joins.
    long double gain(Key key, Key coarser, int step, int end, const Layer<Key>& to) const {
        if (key == coarser || key == L::kJoined || coarser == L::kVacant)
            return 0;
        if (coarser == L::kJoined)
            return ahead(key, step, end, to).parting;
        if (key == L::kVacant)
            return ahead(coarser, step, end, to).joining;
        if (step == end)
            return to.gainOf(key, coarser);
        if (!decides(key, step))  // nor for the coarser state
            return gain(after(key, step, false), after(coarser, step, false), step + 1, end, to);
        return fails(step) *
                   gain(after(key, step, false), after(coarser, step, false), step + 1, end, to) +
               works(step) *
                   gain(after(key, step, true), after(coarser, step, true), step + 1, end, to);
    }

    // Adds what a state reached with probability `mass` gives the derivative of each link of
    // the group from `step` on: where the link decides, the gain of its working over its failing.
    void derive(Key key, long double mass, int step, int end, const Layer<Key>& to,
                LinkDerivatives& result) const {
        if (step == end || key == L::kJoined || key == L::kVacant)
            return;
        const Key failed = after(key, step, false);
        if (!decides(key, step)) {
            derive(failed, mass, step + 1, end, to, result);
            return;
        }
        const Key worked = after(key, step, true);
        result.derivative[step] += mass * gain(failed, worked, step + 1, end, to);
        derive(failed, mass * fails(step), step + 1, end, to, result);
        derive(worked, mass * works(step), step + 1, end, to, result);
    }

    // The key, the probability of reaching it and the sorting's copy.
    static constexpr std::int64_t kKeptBytes = 2 * sizeof(Key) + sizeof(long double);

    const FrontierOrder& order_;
    Terminals terminals_;
    std::vector<long double> stepFactors_;  // three for each step, as Expand takes them
    std::int64_t memoryLimit_;
    std::int64_t kept_ = 0;  // bytes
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

}  // namespace netrel
