/*
 * Fills the grid's N by N block for one edge probability, converting the text once, before any
 * cell is written.
 */
#include "ProbabilityTable.h"

#include "EstimateTexts.h"
#include "RealText.h"

namespace netrel {
namespace {

constexpr int kTableColumnWidth = 70;

}  // namespace

ProbabilityTexts::ProbabilityTexts(std::string_view text, char separator)
    : texts_(StoreDouble(TextToReal(text, separator)), separator) {}

void FillProbabilityTable(CellTable& grid, const GraphState& state, std::string_view text,
                          char separator, Progress* progress) {
    ProbabilityTexts texts(text, separator);
    const int n = state.N();
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            grid.setText(j, i, texts.text(state, i, j));
        // Progress counts finished rows i out of N, so there is one report for N cells.
        Report(progress, i, n);
    }
    grid.setDefaultColumnWidth(kTableColumnWidth);
}

}  // namespace netrel
