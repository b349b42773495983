#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>

#include "Progress.h"

namespace netrel::ui {

// The progress of work on a worker thread: it keeps how far the work has come for the window's
// thread to show, and stops the work (throwing Cancelled at its next report) once asked to.
class WorkerProgress : public Progress {
  public:
    void advance(std::int64_t done, std::int64_t total) override {
        done_ = done;
        total_ = total;
        if (stop_)
            throw Cancelled();
    }

    void stop() { stop_ = true; }
    std::int64_t done() const { return done_; }
    std::int64_t total() const { return total_; }

  private:
    std::atomic<bool> stop_{false};
    std::atomic<std::int64_t> done_{0};
    std::atomic<std::int64_t> total_{0};
};

// Runs the work on a worker thread while the window's thread goes on reporting to the window's
// progress, which keeps the window painting and may throw Cancelled (the user's "Отмена"): the
// work is then stopped and waited for before Cancelled goes on. The work's own result or
// error comes back as if it had run here.
template <typename Result>
Result RunOnWorker(Progress& window, const std::function<Result(Progress&)>& work) {
    WorkerProgress progress;
    std::future<Result> result = std::async(std::launch::async, [&] { return work(progress); });
    try {
        while (result.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
            window.advance(progress.done(), progress.total());
    } catch (...) {
        progress.stop();
        result.wait();
        throw;
    }
    return result.get();
}

}  // namespace netrel::ui
