#include <gtest/gtest.h>

#include "SymmetricSnapshot.h"

namespace netrel::ui {
namespace {

// Every entry of the block reads back from either side, the diagonal included, and entries
// outside the block are not taken.
TEST(SymmetricSnapshot, ReadsEveryEntryOfTheBlockFromEitherSide) {
    for (int n : {1, 2, 3, 7}) {
        SCOPED_TRACE(n);
        SquareMatrix<long> source(n + 2);
        for (int i = 1; i <= n + 2; ++i) {
            for (int j = i; j <= n + 2; ++j)
                source(i, j) = source(j, i) = i == j ? -i : 100 * i + j;
        }
        const SymmetricSnapshot<long> snapshot(source, n);
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                EXPECT_EQ(snapshot(i, j), source(i, j)) << i << "," << j;
        }
    }
}

}  // namespace
}  // namespace netrel::ui
