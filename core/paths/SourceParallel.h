#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "SparseGraph.h"
#include "SparseSearch.h"

namespace netrel {

// Explores a sparse graph from every source 1..n on every core. Each thread keeps one search
// and one Part of the result, both of a size its memory allows; visit(part, search, source)
// runs after the search from each source, and merge(part) takes each thread's part in turn,
// one at a time. An exception stops the work at its source: the sources before it are still
// explored, so that the exception of the first failing source, the same in every run, goes on to
// the caller.
template <typename Part, typename Visit, typename Merge>
void ExploreEverySource(const SparseGraph& graph, bool withLonger, const Part& empty, Visit visit,
                        Merge merge) {
    const std::int32_t n = graph.vertexCount();
    std::atomic<std::int32_t> next{1};
    std::atomic<std::int32_t> failedAt{n + 1};  // the first source whose visit failed
    std::exception_ptr failure;
    std::mutex lock;
    const auto fail = [&](std::int32_t source) {
        const std::lock_guard guard(lock);
        if (source < failedAt) {
            failure = std::current_exception();
            failedAt = source;
        }
    };
    const auto work = [&] {
        try {
            Part part = empty;
            SparseSearch search(graph);
            for (std::int32_t source; (source = next++) <= std::min(n, failedAt.load());) {
                try {
                    search.run(source, withLonger);
                    visit(part, search, source);
                } catch (...) {
                    fail(source);
                }
            }
            const std::lock_guard guard(lock);
            if (!failure)
                merge(part);
        } catch (...) {
            fail(0);  // no memory for a thread's own part: nothing of it counts
        }
    };
    const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(1, n / 64));
    {
        std::vector<std::jthread> helpers;
        for (int t = 1; t < threads; ++t)
            helpers.emplace_back(work);
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace netrel
