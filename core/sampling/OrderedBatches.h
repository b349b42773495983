#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "Progress.h"

namespace netrel {

// Draws batches 0, 1, ... of random samples on several threads and hands them to a combiner in
// the order of their numbers, so that what is combined depends on the batches' own streams
// alone, never on which thread drew which. The calling thread draws too and reports the
// progress.
//
// The drawer (shared by every thread, read-only) names its `Worker` and `Batch` types, gives
// each thread its own scratch with `makeWorker()` and draws batch `index` with
// `draw(worker, index)`. The combiner is called
// under a lock: `add(batch)` in order of the numbers, true once it has enough; `outOfTime()`;
// `thousandths()`, the share of the work done; `maxBatches()`, 0 for no limit. When the time runs
// out the batches already drawn are still added in order, up to the first missing one.
template <typename Drawer, typename Combiner>
class OrderedBatches {
  public:
    using Batch = typename Drawer::Batch;
    using Worker = typename Drawer::Worker;

    OrderedBatches(const Drawer& drawer, Combiner& combiner)
        : drawer_(drawer), combiner_(combiner) {}

    void run(int threads, Progress* progress) {
        std::vector<std::jthread> helpers;
        for (int t = 1; t < threads; ++t)
            helpers.emplace_back([this] { helperLoop(); });
        try {
            Worker worker = drawer_.makeWorker();
            while (drawNextBatch(worker)) {
                std::int64_t done;
                {
                    const std::lock_guard lock(lock_);
                    if (absorb() || combiner_.outOfTime())
                        stop_ = true;
                    done = combiner_.thousandths();
                }
                Report(progress, done, 1000);
            }
        } catch (...) {
            stop_ = true;  // the helpers end with their current batch, joined as they go
            throw;
        }
        stop_ = true;
        for (auto& helper : helpers)
            helper.join();
        if (failure_)
            std::rethrow_exception(failure_);
        if (!finishedByRule_)
            absorb();  // the batches the helpers finished after the time ran out, in order
    }

  private:
    void helperLoop() {
        try {
            Worker worker = drawer_.makeWorker();
            while (drawNextBatch(worker)) {
            }
        } catch (...) {
            const std::lock_guard lock(lock_);
            failure_ = std::current_exception();
            stop_ = true;
        }
    }

    // Draws the next batch nobody has taken and keeps it; false when there is none to draw.
    bool drawNextBatch(Worker& worker) {
        if (stop_.load())
            return false;
        const std::int64_t index = next_++;
        if (combiner_.maxBatches() > 0 && index >= combiner_.maxBatches())
            return false;
        Batch batch = drawer_.draw(worker, index);
        const std::lock_guard lock(lock_);
        finished_.emplace(index, std::move(batch));
        return true;
    }

    // Adds the finished batches that follow the combined ones; true once the combiner has
    // enough. Called with the lock held.
    bool absorb() {
        for (auto found = finished_.find(combined_); !finishedByRule_ && found != finished_.end();
             found = finished_.find(combined_)) {
            finishedByRule_ = combiner_.add(std::move(found->second));
            finished_.erase(found);
            ++combined_;
        }
        return finishedByRule_;
    }

    const Drawer& drawer_;
    Combiner& combiner_;
    std::atomic<std::int64_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::map<std::int64_t, Batch> finished_;
    std::int64_t combined_ = 0;
    bool finishedByRule_ = false;
    std::exception_ptr failure_;
};

}  // namespace netrel
