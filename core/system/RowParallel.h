#pragma once

#include <cstdint>
#include <functional>

#include "Progress.h"

namespace netrel {

// Below this many vertices a computation's rows are too light to share between threads.
inline constexpr int kParallelFrom = 64;

// Where a run of rows sits in its step, for the progress reports: the rows count from `before`
// units, of `total` for the whole step.
struct StepProgress {
    Progress* progress = nullptr;
    std::int64_t before = 0;
    std::int64_t total = 0;
};

// Runs body(row) once for every row from first to last, on every core when `parallel` (each
// row on one thread, so the results do not depend on the threads), else on the calling thread.
// The calling thread reports progress after each of its rows and once at the end; when the progress
// throws, the other threads finish their current row and stop, and the exception goes on to the
// caller. The body must not touch what another row's body writes.
void ForEachRow(int first, int last, bool parallel, const std::function<void(int)>& body,
                const StepProgress& report);

}  // namespace netrel
