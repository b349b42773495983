/*
 * Converts a matrix typed with 0 for "no link" to the grid's own form, where an empty cell says
 * so. The changes are first collected as a list, which can be used by itself or applied to the
 * block.
 */
#include "ZeroIsNoLink.h"

#include "IntegerText.h"

namespace netrel {

bool IsZeroOneBlock(const TextBlock& block) {
    for (const auto& row : block) {
        for (const std::string& cell : row) {
            if (cell.empty())
                continue;
            const auto value = ParseInteger(cell);
            if (!value || (*value != 0 && *value != 1))
                return false;
        }
    }
    return true;
}

std::vector<BlockCellChange> ZeroIsNoLinkChanges(const TextBlock& block) {
    std::vector<BlockCellChange> changes;
    for (std::size_t i = 0; i < block.size(); ++i) {
        for (std::size_t j = 0; j < block[i].size(); ++j) {
            // For the rows "0", "1" and "0", "", the changes are {1, 0, ""} and {1, 1, "0"}. Text
            // that is no integer compares unequal to 0 and stays.
            const std::string& cell = block[i][j];
            if (i == j && cell.empty())
                changes.push_back({i, j, "0"});
            else if (i != j && !cell.empty() && ParseInteger(cell) == 0)
                changes.push_back({i, j, {}});
        }
    }
    return changes;
}

void ApplyZeroIsNoLink(TextBlock& block) {
    for (BlockCellChange& change : ZeroIsNoLinkChanges(block))
        block[change.row][change.column] = std::move(change.text);
}

}  // namespace netrel
