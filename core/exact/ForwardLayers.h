#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "FrontierOrder.h"
#include "FrontierStates.h"
#include "FrontierTransfer.h"
#include "Progress.h"

namespace netrel {

// The forward pass of a derivation: the states after every group of steps of an order, by
// increasing key, each with the probability of reaching it, kept at once for the backward pass
// that follows. `Layer` holds at least `keys` and `forward`; `layers` gets one for the start
// and one after each group. Stops, saying so, when the states kept would take more than
// `memoryLimit` bytes at `stateBytes` each. The progress hears of each group as the first half
// of the work.
template <typename Key, typename Layer>
bool KeepForwardLayers(const FrontierOrder& order, const frontier::Terminals& terminals,
                       const std::vector<long double>& stepFactors, std::int64_t memoryLimit,
                       std::int64_t stateBytes, Progress* progress, std::vector<Layer>& layers) {
    using T = frontier::Transfer<Key>;
    layers.assign(order.groupEnds.size() + 1, Layer{});
    layers[0].keys = {frontier::Layout<Key>::kNoVertices};
    layers[0].forward = {1};
    std::int64_t kept = stateBytes;
    FrontierStates<Key, long double> next;
    std::vector<std::pair<Key, long double>> sorted;
    const auto groups = static_cast<std::int64_t>(order.groupEnds.size());
    for (std::size_t g = 0; g < order.groupEnds.size(); ++g) {
        Report(progress, static_cast<std::int64_t>(g), 2 * groups);
        const int first = g == 0 ? 0 : order.groupEnds[g - 1], end = order.groupEnds[g];
        const Layer& from = layers[g];
        next.reset(from.keys.size());
        auto land = [&](Key key, long double mass) { next.add(key, mass); };
        auto joined = [](long double) {};
        for (std::size_t k = 0; k < from.keys.size(); ++k) {
            T::Expand(from.keys[k], from.forward[k], &order.steps[first], &order.steps[0] + end,
                      terminals, stepFactors.data() + 3 * first, land, joined);
        }
        next.flush();
        kept += static_cast<std::int64_t>(next.size()) * stateBytes;
        if (kept > memoryLimit)
            return false;
        sorted.clear();
        next.forEach([&](Key key, long double mass) { sorted.emplace_back(key, mass); });
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        Layer& to = layers[g + 1];
        for (const auto& [key, mass] : sorted) {
            to.keys.push_back(key);
            to.forward.push_back(mass);
        }
    }
    return true;
}

}  // namespace netrel
