/*
 * Keeps helper threads waiting between rounds, so that a run only has to wake them. A run sets up
 * its task and counters under the lock, opens a new round, works beside the helpers and returns
 * once they have all checked in. The lock is released while a task runs.
 */
#include "WorkerTeam.h"

#include <algorithm>

namespace netrel {

WorkerTeam::WorkerTeam(int threads) {
    if (threads <= 0)
        threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    for (int t = 1; t < threads; ++t)
        helpers_.emplace_back([this] { helperLoop(); });
}

WorkerTeam::~WorkerTeam() {
    {
        const std::lock_guard guard(lock_);
        closing_ = true;
    }
    started_.notify_all();
}

void WorkerTeam::run(int count, const std::function<void(int)>& task) {
    {
        const std::lock_guard guard(lock_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        failedAt_ = count;
        failure_ = nullptr;
        // Counts helpers, not tasks: even one that finds no task left must check in, so none still
        // reads this round's state when the next replaces it.
        running_ = static_cast<int>(helpers_.size());
        ++round_;
    }
    started_.notify_all();
    work();
    std::unique_lock guard(lock_);
    ended_.wait(guard, [this] { return running_ == 0; });
    task_ = nullptr;
    if (failure_)
        std::rethrow_exception(failure_);
}

void WorkerTeam::helperLoop() {
    std::int64_t seen = 0;
    for (;;) {
        {
            std::unique_lock guard(lock_);
            started_.wait(guard, [&] { return closing_ || round_ != seen; });
            if (closing_)
                return;
            seen = round_;
        }
        work();
        const std::lock_guard guard(lock_);
        if (--running_ == 0)
            ended_.notify_one();
    }
}

// Takes the round's tasks one by one until none is left; after a failure only the tasks
// before it still run.
void WorkerTeam::work() {
    for (;;) {
        int k;
        {
            const std::lock_guard guard(lock_);
            if (next_ >= std::min(count_, failedAt_))
                return;
            k = next_++;
        }
        try {
            (*task_)(k);
        } catch (...) {
            const std::lock_guard guard(lock_);
            // Tasks are handed out in order, so those before a failed one have already started. If
            // 5 fails and then 3, the exception of 3 replaces that of 5.
            if (k < failedAt_) {
                failedAt_ = k;
                failure_ = std::current_exception();
            }
        }
    }
}

}  // namespace netrel
