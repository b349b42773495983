#pragma once

#include <pybind11/pybind11.h>

#include <chrono>
#include <optional>

#include "Progress.h"

namespace netrel::python {

namespace py = pybind11;

// Runs a long computation without the GIL, so that other Python threads go on, while it
// listens to Python: every tenth of a second of the computation's progress it takes the GIL
// back for a moment to run the signal handlers (Ctrl+C raises KeyboardInterrupt there) and to
// tell the user's progress callback, callback(done, total). An exception from either stops the
// computation at that point and is raised from run(), leaving the module as it was.
class PythonProgress : public Progress {
  public:
    explicit PythonProgress(py::object callback) : callback_(std::move(callback)) {}
    ~PythonProgress() override;

    void advance(std::int64_t done, std::int64_t total) override;

    template <typename Work>
    auto run(Work&& work) -> decltype(work()) {
        std::optional<decltype(work())> result;
        {
            py::gil_scoped_release release;
            try {
                result.emplace(work());
            } catch (const Cancelled&) {
                if (!stopped_)
                    throw;
            }
        }
        if (stopped_)
            raiseStop();
        return std::move(*result);
    }

  private:
    using Clock = std::chrono::steady_clock;
    [[noreturn]] void raiseStop();

    py::object callback_;
    Clock::time_point lastHeard_ = Clock::now();
    // The Python error that stopped the computation, kept while it unwinds without the GIL.
    bool stopped_ = false;
    PyObject* type_ = nullptr;
    PyObject* value_ = nullptr;
    PyObject* traceback_ = nullptr;
};

// Raises KeyboardInterrupt, or what another signal's handler raises, for a signal that came
// while a step without progress ran (the exact method's census), before the next step starts.
void RaiseIfInterrupted();

}  // namespace netrel::python
