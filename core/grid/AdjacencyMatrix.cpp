/*
 * Lays out the grid for a vertex count and reads the filled grid back into D and C. Both
 * directions keep vertex v at row v and column v, with row 0 and column 0 as headers, and report
 * progress once a row. Reading takes N from the state, so N must be set before it.
 */
#include "AdjacencyMatrix.h"

#include "Error.h"
#include "IntegerText.h"
#include "Messages.h"

namespace netrel {

namespace {
constexpr int kTemplateColumnWidth = 25;
}

void CheckVertexCount(long long n) {
    if (n > GraphState::kMaxVertexCount)
        throw Error(messages::VertexCountTooLarge(n));
}

void BuildAdjacencyTemplate(CellTable& grid, GraphState& state, std::string_view text,
                            Progress* progress) {
    // Parsing and the limit check come before the first change, so a refused text leaves grid and
    // state as they were.
    const std::int32_t n = TextToInteger(text);
    CheckVertexCount(n);
    state.setN(n);
    state.names.reset();
    // The extra row and column hold the headers: N = 3 gives a 4 x 4 grid.
    grid.setRowCount(n + 1);
    grid.setColumnCount(n + 1);
    // Row by row, as the table stores its cells.
    for (int r = 1; r <= n; ++r) {
        const std::string number = IntegerToText(r);
        grid.setText(r, 0, number);
        grid.setText(0, r, number);
        // The empty texts must be written too, since texts of an earlier grid survive resizing and
        // would show again.
        for (int c = 1; c <= n; ++c)
            grid.setText(c, r, c == r ? "0" : "");
        Report(progress, r, n);
    }
    grid.setDefaultColumnWidth(kTemplateColumnWidth);
}

void ReadAdjacencyMatrix(const CellTable& grid, GraphState& state, Progress* progress) {
    const int n = state.N();
    for (int i = 1; i <= n; ++i) {
        std::int32_t* d = state.D.row(i);
        std::int64_t* c = state.C.row(i);
        for (int j = 1; j <= n; ++j) {
            const std::string_view cell = grid.text(j, i);
            if (cell.empty()) {
                d[j] = GraphState::kNoEdge;
                c[j] = 0;
            } else {
                // Converted before either matrix is written, so a cell that fails leaves its own
                // entries in D and C untouched.
                const std::int32_t value = TextToInteger(cell);
                c[j] = value;
                d[j] = value;
            }
        }
        Report(progress, i, n);
    }
}

std::optional<std::pair<int, int>> FirstUnreadableCell(const CellTable& grid, int n) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const std::string_view cell = grid.text(j, i);
            if (!cell.empty() && !ParseInteger(cell))
                return std::pair{j, i};
        }
    }
    return std::nullopt;
}

}  // namespace netrel
