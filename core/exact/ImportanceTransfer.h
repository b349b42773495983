#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "FrontierOrder.h"
#include "FrontierTransfer.h"
#include "Progress.h"

namespace netrel {

// The two-terminal probability of a connected graph, the probability that its terminals end
// apart, and the derivative of the first with respect to the probability of each link, the
// others held at p. Each is a sum of positive terms, accurate to its last digits.
struct LinkDerivatives {
    long double probability = 0;
    long double failure = 0;
    std::vector<long double> derivative;  // of each step of the order
    // The sum of the sizes of the terms of each derivative: the derivative itself where every
    // term is positive.
    std::vector<long double> magnitude;
};

// One pass of the frontier transfer forward, keeping the states after every group of steps with
// the probability of reaching them, then one pass backward giving each kept state the
// probability of joining the terminals from there, of their ending apart, and, for each pair
// of its blocks, the gain in joining were the two one block. A link's derivative is then the
// sum, over the states its step meets, of the probability of reaching the state times the gain
// the link's working makes: the whole gradient in one pass each way, where taking each link
// out in turn would cost one computation a link, and without the cancellation of subtracting
// the probability with the link down from that with it up.
//
// The states of every group are kept at once: a run whose kept states would take more than
// `memoryLimit` bytes stops and gives nothing. The progress hears of each group of steps forward
// and back.
std::optional<LinkDerivatives> DeriveByLinks(const FrontierOrder& order,
                                             const frontier::Terminals& terminals, long double p,
                                             bool wideKeys, std::int64_t memoryLimit,
                                             Progress* progress = nullptr);

// The same derivatives, each the difference of the probabilities of joining with the link up
// and down summed over the states, with the magnitude of its terms (the failure left 0): about
// a quarter of the work, but a derivative far below the probability loses its digits to the
// subtraction, as many as the magnitude over the derivative says.
std::optional<LinkDerivatives> DeriveByDifferences(const FrontierOrder& order,
                                                   const frontier::Terminals& terminals,
                                                   long double p, bool wideKeys,
                                                   std::int64_t memoryLimit,
                                                   Progress* progress = nullptr);

}  // namespace netrel
