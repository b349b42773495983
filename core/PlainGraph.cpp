#include "PlainGraph.h"

namespace netrel {

std::optional<UnitGraph> PlainGraphOf(const GraphState& readState) {
    const int n = readState.N();
    auto graph = UnitGraph::FromCounts(readState.C, n);
    if (!graph)
        return std::nullopt;
    // The counts equal the typed values: a "0" off the diagonal reads as no multiplicity but
    // a link of length 0, so the distances must show exactly the links of the counts.
    for (int i = 1; i <= n; ++i) {
        const std::int32_t* d = readState.D.row(i);
        const std::int64_t* c = readState.C.row(i);
        for (int j = 1; j <= n; ++j) {
            if (j != i && d[j] != (c[j] == 1 ? 1 : GraphState::kNoEdge))
                return std::nullopt;
        }
    }
    return graph;
}

}  // namespace netrel
