#pragma once

#include <string_view>

#include "CellTable.h"
#include "EstimateTexts.h"
#include "GraphState.h"
#include "Progress.h"

namespace netrel {

// The cell texts of the probability table for the edge-probability text: "1" on the diagonal,
// C[i][j] * p^D[i][j] elsewhere. A bad text is refused when this is made.
class ProbabilityTexts {
  public:
    ProbabilityTexts(std::string_view text, char separator);
    std::string_view text(const GraphState& state, int i, int j) {
        return i == j ? std::string_view("1") : texts_.text(state.D(i, j), state.C(i, j));
    }
    // The text of a pair off the diagonal at that distance with that count.
    std::string_view text(std::int32_t distance, std::int64_t count) {
        return texts_.text(distance, count);
    }

  private:
    EstimateTexts texts_;
};

// Converts the edge-probability text to p and writes C[i][j] * p^D[i][j] into cell (j, i) of
// the N x N block ("1" on the diagonal), then sets the column width to 70. A bad text changes
// nothing; a floating-point fault stops at its cell, the earlier cells written and the column
// width kept.
void FillProbabilityTable(CellTable& grid, const GraphState& state, std::string_view text,
                          char separator, Progress* progress = nullptr);

}  // namespace netrel
