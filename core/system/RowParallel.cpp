/*
 * Spreads rows over the calling thread and its helpers through a shared counter, so a thread with
 * light rows simply takes more. A failure on one thread raises a flag that keeps the others from
 * taking new rows. The caller's own exception propagates directly; a helper's is held until the
 * joins and rethrown on the calling thread.
 */
#include "RowParallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace netrel {

void ForEachRow(int first, int last, bool parallel, const std::function<void(int)>& body,
                const StepProgress& report) {
    std::atomic<int> next{first};
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> finished{0};
    std::exception_ptr helperFailure;
    std::mutex failureLock;
    const auto work = [&] {
        for (int row; !stop.load(std::memory_order_relaxed) && (row = next++) <= last;) {
            body(row);
            ++finished;
        }
    };
    // Declared after the state the helpers refer to, so that unwinding joins them before that
    // state is destroyed.
    std::vector<std::jthread> helpers;
    const int threads = parallel ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
    // The caller counts as one thread: 8 threads and 3 rows start 2 helpers.
    for (int t = 1; t < std::min(threads, last - first + 1); ++t) {
        helpers.emplace_back([&] {
            try {
                work();
            } catch (...) {
                const std::lock_guard lock(failureLock);
                helperFailure = std::current_exception();
                stop = true;
            }
        });
    }
    try {
        for (int row; !stop.load(std::memory_order_relaxed) && (row = next++) <= last;) {
            body(row);
            ++finished;
            Report(report.progress, report.before + finished.load(), report.total);
        }
    } catch (...) {
        stop = true;  // the helpers end with their current row, joined as they go out of scope
        throw;
    }
    for (auto& helper : helpers)
        helper.join();
    if (helperFailure)
        std::rethrow_exception(helperFailure);
    // The helpers may have taken every row: the step reports its end in any case.
    Report(report.progress, report.before + finished.load(), report.total);
}

}  // namespace netrel
