/*
 * Turns failures in C++ into Python exceptions: the module's own TooExpensive, ValueError for the
 * core's Error, and NotImplementedError. RegisterErrors runs first, at import, and stores the
 * class that RaiseTooExpensive later calls. The raising functions set Python's error indicator and
 * then throw error_already_set, which carries it through the C++ frames to pybind11.
 */
#include "ModuleErrors.h"

#include <string>

#include "Error.h"
#include "Messages.h"
#include "PythonValues.h"

namespace netrel::python {
namespace {

constexpr char kTooExpensiveDoc[] =
    "The exact computation was refused before it started: its predicted time or memory is over\n"
    "the limits (time_budget=, memory=), or the graph is beyond the exact method's size.\n"
    "`.prediction` holds Prediction(seconds, memory, states) where the cost was predicted,\n"
    "else None. netrel.estimate() answers such a pair with a known error.";

// Keeps the reference from its creation for the life of the process.
PyObject* tooExpensive = nullptr;

}  // namespace

void RegisterErrors(py::module_& module) {
    tooExpensive = PyErr_NewExceptionWithDoc("netrel.TooExpensive", kTooExpensiveDoc,
                                             PyExc_RuntimeError, nullptr);
    if (tooExpensive == nullptr)
        throw py::error_already_set();
    module.add_object("TooExpensive", py::handle(tooExpensive));
    // The messages are the command line's, ended as it shows them.
    py::register_exception_translator([](std::exception_ptr thrown) {
        // An exception of another type leaves this try block, and pybind11 offers it to the next
        // translator.
        try {
            if (thrown)
                std::rethrow_exception(thrown);
        } catch (const Error& error) {
            PyErr_SetString(PyExc_ValueError, messages::ShownMessage(error.message()).c_str());
        }
    });
}

void RaiseTooExpensive(std::string_view refusal, const ExactCost* predicted) {
    py::object error = py::handle(tooExpensive)(py::str(messages::ShownMessage(refusal)));
    error.attr("prediction") = predicted == nullptr ? py::object(py::none())
                                                    : Record("Prediction", predicted->seconds,
                                                             predicted->bytes, predicted->states);
    // Raising the finished instance, not just the class with a message, is what keeps the
    // prediction attribute set above.
    PyErr_SetObject(tooExpensive, error.ptr());
    throw py::error_already_set();
}

void RaiseNotYet(std::string_view what) {
    PyErr_SetString(PyExc_NotImplementedError, std::string(what).c_str());
    throw py::error_already_set();
}

}  // namespace netrel::python
