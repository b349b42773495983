#pragma once

#include <string_view>

#include "CellTable.h"
#include "GraphState.h"
#include "Progress.h"

namespace netrel {

// Converts the edge-probability text to p and writes C[i][j] * p^D[i][j] into cell (j, i) of
// the N x N block ("1" on the diagonal), then sets the column width to 70. A bad text changes
// nothing; a floating-point fault stops at its cell, the earlier cells written and the column
// width kept.
void FillProbabilityTable(CellTable& grid, const GraphState& state, std::string_view text,
                          char separator, Progress* progress = nullptr);

}  // namespace netrel
