#include <gtest/gtest.h>

#include <vector>

#include "ExactReliability.h"
#include "GraphTexts.h"
#include "GridTransfer.h"
#include "RelativelyNear.h"
#include "Sanitizer.h"

namespace netrel {
namespace {

using namespace netrel::testing;

struct GridPair {
    int side, source, target;
};

// The pair of the square grid at p = 0.5 and 0.9, against the test's own transfer.
void ExpectTheTransfersValues(const GridPair& pair) {
    SCOPED_TRACE(::testing::Message() << pair.side << " x " << pair.side << ", pair " << pair.source
                                      << "-" << pair.target);
    const ExactReliability grid(PlainGraph(pair.side * pair.side, GridEdges(pair.side, pair.side)));
    const GridTransfer::Masses expected =
        GridTransfer::Probability(pair.side, pair.side, pair.source, pair.target, {0.5L, 0.9L});
    ExpectRelativelyNear(grid.probability(pair.source, pair.target, 0.5), expected[0], 1e-14L);
    ExpectRelativelyNear(grid.probability(pair.source, pair.target, 0.9), expected[1], 1e-14L);
}

// Opposite corners, and two inner vertices of the last rows (the test's transfer slows down
// the longer both are on its frontier). The sanitizer build checks the same paths on the
// smaller grids: an 11 x 11 grid there would take many minutes.
TEST(ExactReliability, GridsAgreeWithARowByRowTransfer) {
    const std::vector<GridPair> pairs =
        kAddressSanitizer ? std::vector<GridPair>{{9, 1, 81}, {8, 1, 28}, {8, 50, 60}}
                          : std::vector<GridPair>{{11, 1, 121}, {11, 90, 108}};
    for (const GridPair& pair : pairs)
        ExpectTheTransfersValues(pair);
}

TEST(ExactReliability, LargerGridsAgreeWithARowByRowTransfer) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "takes many minutes under the address sanitizer";
    for (const GridPair& pair : {GridPair{12, 1, 144}, GridPair{12, 110, 131}})
        ExpectTheTransfersValues(pair);
}

}  // namespace
}  // namespace netrel
