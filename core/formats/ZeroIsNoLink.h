#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "DelimitedText.h"

namespace netrel {

// The conventional reading of an adjacency matrix, as spreadsheets keep one: 0 off the
// diagonal means no link, and the diagonal, often left blank, is 0. The grid's own rule reads
// an off-diagonal 0 as a link of length 0 and an empty diagonal cell as no zero-length
// self-link, which makes every D of such a matrix meaningless.

// One cell of a square block and its new text.
struct BlockCellChange {
    std::size_t row = 0;
    std::size_t column = 0;
    std::string text;
};

// Whether every cell of the block is empty or reads as the integer 0 or 1: a matrix that can
// only be meant conventionally.
bool IsZeroOneBlock(const TextBlock& block);

// The cells the conventional reading changes, row by row: each off-diagonal cell that reads as
// the integer 0 becomes empty, each empty diagonal cell becomes "0".
std::vector<BlockCellChange> ZeroIsNoLinkChanges(const TextBlock& block);

// The block with those changes made.
void ApplyZeroIsNoLink(TextBlock& block);

}  // namespace netrel
