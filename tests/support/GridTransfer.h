#pragma once

#include <array>

namespace netrel::testing {

// R between two vertices of a grid (numbered row by row from 1) at two probabilities, by a
// transfer written for the test alone: the vertices are added row by row, and a state is the
// partition of the last vertex of each column into the blocks that the links decided so far
// join them in, labelled in order of first appearance, with the blocks of the source and of
// the target marked. A state whose marked block leaves the last vertices of the columns is
// lost; one whose marks meet is counted as joined.
class GridTransfer {
  public:
    using Masses = std::array<long double, 2>;

    static Masses Probability(int rows, int columns, int source, int target, Masses p);
};

}  // namespace netrel::testing
