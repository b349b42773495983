#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "ZeroedBlock.h"

// A block laid on large pages: the system lays them only on a range that starts on a 2 MiB
// boundary, and a moved block must be unmapped once.
namespace netrel {
namespace {

TEST(ZeroedBlock, StartsOnALargePageZeroedAndMovesItsMapping) {
    constexpr std::size_t kBytes = (std::size_t{3} << 20) + 5;
    ZeroedBlock block(kBytes);
    ASSERT_NE(block.bytes(), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.bytes()) % (std::size_t{2} << 20), 0U);
    EXPECT_EQ(block.bytes()[0], 0);
    EXPECT_EQ(block.bytes()[kBytes - 1], 0);
    block.bytes()[kBytes - 1] = 'x';

    ZeroedBlock moved(std::move(block));
    EXPECT_EQ(block.bytes(), nullptr);
    EXPECT_EQ(moved.size(), kBytes);
    EXPECT_EQ(moved.bytes()[kBytes - 1], 'x');
    block = std::move(moved);
    EXPECT_EQ(block.bytes()[kBytes - 1], 'x');
}

}  // namespace
}  // namespace netrel
