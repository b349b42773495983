#include "DirectMatrix.h"

#include <optional>

#include "AdjacencyMatrix.h"
#include "IntegerText.h"
#include "ShortestDistances.h"
#include "ShortestPathCounts.h"

namespace netrel::cli {

void ReadMatrixState(const MatrixText& input, GraphState& state) {
    CheckVertexCount(input.lineCount);
    state.setN(static_cast<std::int32_t>(input.lineCount));
    state.names.reset();
    // The first field that is no integer is kept and raised only once every line's shape is
    // known good, as the window reads its cells after the whole text is in place.
    std::optional<std::string> unreadable;
    VisitRows(input, [&](std::size_t line, const std::vector<std::string_view>& fields) {
        const int i = static_cast<int>(line) + 1;
        std::int32_t* d = state.D.row(i);
        std::int64_t* c = state.C.row(i);
        for (std::size_t column = 0; column < fields.size(); ++column) {
            const int j = static_cast<int>(column) + 1;
            if (fields[column].empty()) {
                d[j] = GraphState::kNoEdge;
                c[j] = 0;
            } else if (const std::optional<std::int32_t> value = ParseInteger(fields[column])) {
                d[j] = *value;
                c[j] = *value;
            } else if (!unreadable) {
                unreadable = std::string(fields[column]);
            }
        }
    });
    if (unreadable)
        (void)TextToInteger(*unreadable);  // raises the conversion error of that text
}

void ComputeMatrixState(const MatrixText& input, GraphState& state) {
    ReadMatrixState(input, state);
    ComputeDistances(state);
    CountShortestPaths(state);
}

}  // namespace netrel::cli
