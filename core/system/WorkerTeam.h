#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace netrel {

// A few threads kept for the many short rounds of one computation: starting threads for each
// round of a few milliseconds would cost about as much as the round. run() hands the round's
// tasks out one at a time, the calling thread taking its share; which thread runs a task
// changes nothing a task writes, so the results never depend on the number of threads.
class WorkerTeam {
  public:
    // `threads` counts the calling thread; 0 takes every processor.
    explicit WorkerTeam(int threads = 0);
    ~WorkerTeam();
    WorkerTeam(const WorkerTeam&) = delete;
    WorkerTeam& operator=(const WorkerTeam&) = delete;

    int threads() const { return static_cast<int>(helpers_.size()) + 1; }

    // Runs task(k) for every k from 0 to count - 1 and returns once all have ended. The tasks
    // must not touch what another task writes. When tasks throw, the exception of the lowest
    // k goes on to the caller, once the others have ended.
    void run(int count, const std::function<void(int)>& task);

  private:
    void helperLoop();
    void work();

    std::vector<std::jthread> helpers_;
    std::mutex lock_;
    std::condition_variable started_, ended_;
    std::int64_t round_ = 0;
    int running_ = 0;  // helpers still in the current round
    bool closing_ = false;
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    int next_ = 0;
    int failedAt_ = 0;
    std::exception_ptr failure_;
};

}  // namespace netrel
