#include <gtest/gtest.h>

#include "ExactReliability.h"
#include "GraphTexts.h"
#include "GridTransfer.h"
#include "RelativelyNear.h"

namespace netrel {
namespace {

using namespace netrel::testing;

// Grids of 9 and 8 vertices a side, opposite corners and a corner with an inner vertex,
// against the test's own transfer.
TEST(ExactReliability, GridsAgreeWithARowByRowTransfer) {
    const struct { int side, source, target; } cases[] = {{9, 1, 81}, {8, 1, 28}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.side << " x " << c.side << ", pair " << c.source << "-" << c.target);
        const ExactReliability grid(PlainGraph(c.side * c.side, GridEdges(c.side, c.side)));
        const GridTransfer::Masses expected =
            GridTransfer::Probability(c.side, c.side, c.source, c.target, {0.5L, 0.9L});
        ExpectRelativelyNear(grid.probability(c.source, c.target, 0.5), expected[0], 1e-14L);
        ExpectRelativelyNear(grid.probability(c.source, c.target, 0.9), expected[1], 1e-14L);
    }
}

}  // namespace
}  // namespace netrel
