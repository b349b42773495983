#pragma once

#include <array>

namespace netrel::testing {

// R between two vertices of a grid (numbered row by row from 1) at two probabilities at once,
// by a transfer written for the test alone, independent of the product's frontier method.
//
// The vertices are placed one by one, row by row, each with its links up and to the left
// decided every way. A state is the partition of the last vertex placed in each column into
// the blocks that the decided links join them in, labelled in order of first appearance, with
// the blocks of the source and of the target marked. A state whose marks meet is counted as
// joined and leaves; one whose marked block has no vertex left among the last ones is lost.
// Equal states are merged. At most 14 columns (a state packs in 64 bits).
class GridTransfer {
  public:
    using Masses = std::array<long double, 2>;

    static Masses Probability(int rows, int columns, int source, int target, Masses p);
};

}  // namespace netrel::testing
