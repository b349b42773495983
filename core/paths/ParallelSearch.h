#pragma once

#include <cstdint>
#include <functional>

#include "RowParallel.h"
#include "UnitGraph.h"

namespace netrel {

// Explores the graph from every source 1..n, a batch of UnitGraph::kBatch sources at a time,
// the batches shared between the cores for a large graph, as UnitGraph::explore would. Each
// batch's results go to use(first, last, batch) on the thread that explored them; `use` must
// write only what belongs to the sources first..last. Reports one unit per batch.
void ExploreAllSources(const UnitGraph& graph, int n, std::int32_t unreachable, bool withCounts,
                       const std::function<void(int, int, const UnitGraph::Batch&)>& use,
                       const StepProgress& report, bool withLonger = false);

// The number of batches ExploreAllSources explores for n vertices.
int SourceBatchCount(int n);

}  // namespace netrel
