/*
 * Fills the grid with the estimate of each vertex pair, from its distance, its path count and one
 * link probability.
 */
#include "ProbabilityTable.h"

#include "EstimateTexts.h"
#include "RealText.h"

namespace netrel {
namespace {

constexpr int kTableColumnWidth = 70;

}  // namespace

void FillProbabilityTable(CellTable& grid, const GraphState& state, std::string_view text,
                          char separator, Progress* progress) {
    EstimateTexts texts(StoreDouble(TextToReal(text, separator)), separator);
    const int n = state.N();
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            // The grid takes the column first.
            grid.setText(j, i, i == j ? "1" : texts.text(state.D(i, j), state.C(i, j)));
        }
        Report(progress, i, n);
    }
    // Not reached when a cell or the progress throws.
    grid.setDefaultColumnWidth(kTableColumnWidth);
}

}  // namespace netrel
