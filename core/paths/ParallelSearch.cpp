/*
 * Cuts the sources 1..n into batches and explores them through ForEachRow, handing each result
 * straight to the caller's function.
 */
#include "ParallelSearch.h"

#include <algorithm>

namespace netrel {

int SourceBatchCount(int n) {
    return n < 1 ? 0 : (n + UnitGraph::kBatch - 1) / UnitGraph::kBatch;
}

void ExploreAllSources(const UnitGraph& graph, int n, std::int32_t unreachable, bool withCounts,
                       const std::function<void(int, int, const UnitGraph::Batch&)>& use,
                       const StepProgress& report, bool withLonger) {
    ForEachRow(
        0, SourceBatchCount(n) - 1, n >= kParallelFrom,
        [&](int index) {
            // Each thread keeps its own buffers from batch to batch.
            thread_local UnitGraph::Batch batch;
            // For n = 130 there are 3 batches, and index 2 covers 129..130, cut short by the min.
            const int first = 1 + index * UnitGraph::kBatch;
            const int last = std::min(first + UnitGraph::kBatch - 1, n);
            graph.explore(first, last, unreachable, withCounts, batch, withLonger);
            // The next batch on this thread overwrites the buffers, so `use` must take what it
            // needs before returning.
            use(first, last, batch);
        },
        report);
}

}  // namespace netrel
