#pragma once

#include <pybind11/pybind11.h>

#include <string_view>

#include "ExactReliability.h"

namespace netrel::python {

namespace py = pybind11;

// Makes netrel.TooExpensive, and turns the core's errors into ValueError with their message.
void RegisterErrors(py::module_& module);

// Raises netrel.TooExpensive with the refusal's message and, where the cost was predicted, its
// prediction (Prediction(seconds, memory, states)) as `.prediction`.
[[noreturn]] void RaiseTooExpensive(std::string_view refusal, const ExactCost* predicted);

// Raises NotImplementedError for a part of the interface whose computation is still to come.
[[noreturn]] void RaiseNotYet(std::string_view what);

}  // namespace netrel::python
