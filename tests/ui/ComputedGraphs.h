#pragma once

#include <memory>

#include "ComputedGraph.h"
#include "GraphTexts.h"

namespace netrel::ui::testing {

// The computed graph of n vertices and these links, as the window shares it with its other
// windows once the table is computed.
inline std::shared_ptr<const ComputedGraph> ComputedGraphOf(int n,
                                                            const netrel::testing::Edges& edges) {
    const CellTable table = netrel::testing::AdjacencyTable(n, edges);
    return std::make_shared<const ComputedGraph>(table, netrel::testing::ComputedState(table, n));
}

}  // namespace netrel::ui::testing
