#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "LargePageBlock.h"

// A block laid on large pages: the system lays them only on a range that starts on a 2 MiB
// boundary, and a moved block must be unmapped once.
namespace netrel {
namespace {

TEST(LargePageBlock, StartsOnALargePageZeroedAndMovesItsMapping) {
    constexpr std::size_t kBytes = (std::size_t{3} << 20) + 5;
    LargePageBlock block(kBytes);
    ASSERT_NE(block.data(), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.data()) % (std::size_t{2} << 20), 0U);
    EXPECT_EQ(block.data()[0], 0);
    EXPECT_EQ(block.data()[kBytes - 1], 0);
    block.data()[kBytes - 1] = 'x';

    LargePageBlock moved(std::move(block));
    EXPECT_EQ(block.data(), nullptr);
    EXPECT_EQ(moved.size(), kBytes);
    EXPECT_EQ(moved.data()[kBytes - 1], 'x');
    block = std::move(moved);
    EXPECT_EQ(block.data()[kBytes - 1], 'x');
}

}  // namespace
}  // namespace netrel
