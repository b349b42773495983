/*
 * Lets a computation without the GIL listen to Python: advance() keeps a Python error in the
 * object and unwinds with Cancelled, and raiseStop() raises that error once the GIL is held again.
 */
#include "PythonProgress.h"

namespace netrel::python {
namespace {

// Often enough that Ctrl+C stops a computation well within a second; rare enough that taking
// the GIL costs nothing measurable.
constexpr auto kListenEvery = std::chrono::milliseconds(100);

}  // namespace

// References remain only if raiseStop() never ran, since it clears stopped_ when handing them
// over.
PythonProgress::~PythonProgress() {
    if (stopped_) {
        py::gil_scoped_acquire gil;
        Py_XDECREF(type_);
        Py_XDECREF(value_);
        Py_XDECREF(traceback_);
    }
}

void PythonProgress::advance(std::int64_t done, std::int64_t total) {
    const auto now = Clock::now();
    if (now - lastHeard_ < kListenEvery)
        return;
    lastHeard_ = now;
    py::gil_scoped_acquire gil;
    // A handler's exception is already pending here, so the callback must not run on top of it.
    bool failed = PyErr_CheckSignals() != 0;
    if (!failed && callback_ && !callback_.is_none()) {
        PyObject* answer = PyObject_CallFunction(
            callback_.ptr(), "LL", static_cast<long long>(done), static_cast<long long>(total));
        failed = answer == nullptr;
        Py_XDECREF(answer);
    }
    if (failed) {
        PyErr_Fetch(&type_, &value_, &traceback_);
        stopped_ = true;
        throw Cancelled();
    }
}

void PythonProgress::raiseStop() {
    stopped_ = false;
    // PyErr_Restore takes over the three references, hence the pointers are cleared.
    PyErr_Restore(type_, value_, traceback_);
    type_ = value_ = traceback_ = nullptr;
    throw py::error_already_set();
}

void RaiseIfInterrupted() {
    if (PyErr_CheckSignals() != 0)
        throw py::error_already_set();
}

}  // namespace netrel::python
