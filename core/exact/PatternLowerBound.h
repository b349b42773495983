#pragma once

#include <vector>

#include "FrontierOrder.h"

namespace netrel::frontier {

// For each group of steps of the order (see FrontierOrder::groupEnds), a number of frontier
// patterns the census is sure to meet after the group, found without enumerating any: from the
// links taken so far between vertices still on the frontier. It bounds the census from below
// cheaply, so that an order whose patterns are certain to pass the limits is refused at once
// rather than after counting for minutes.
std::vector<double> PatternLowerBounds(const FrontierOrder& order);

}  // namespace netrel::frontier
