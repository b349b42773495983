#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "FrontierOrder.h"
#include "FrontierTransfer.h"
#include "Progress.h"

namespace netrel {

// The two-terminal probability of a connected graph and its derivative with respect to the
// probability of each link, the others held at p.
struct LinkDerivatives {
    long double probability = 0;
    std::vector<long double> derivative;  // of each step of the order
    std::vector<long double> magnitude;   // the sum of the sizes of the terms of each derivative
};

// One pass of the frontier transfer forward, keeping the states after every group of steps with
// the probability of reaching them, then one pass backward giving each kept state the
// probability of joining the terminals from there. A link's derivative is then the sum, over the
// states before its group, of the probability of reaching the state times the change the link
// makes to the probability of joining from it: the whole gradient for about twice the work of
// the probability alone, where taking each link out in turn would cost one computation a link.
//
// The states of every group are kept at once: a run whose kept states would take more than
// `memoryLimit` bytes stops and gives nothing. The progress hears of each group of steps forward
// and back.
std::optional<LinkDerivatives> DeriveByLinks(const FrontierOrder& order,
                                             const frontier::Terminals& terminals, long double p,
                                             bool wideKeys, std::int64_t memoryLimit,
                                             Progress* progress = nullptr);

// The bytes one kept state takes, for the limit above.
std::int64_t KeptStateBytes(bool wideKeys);

}  // namespace netrel
