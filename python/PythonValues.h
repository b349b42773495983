#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

namespace netrel::python {

namespace py = pybind11;

// A path count as a Python int, exactly, whatever the width of the core's integer: an unsigned
// 64-bit count directly, a wider one through its bytes.
py::object CountToPython(std::uint64_t count);
template <typename Wide>
requires(sizeof(Wide) > sizeof(std::uint64_t) && Wide(-1) > Wide(0)) py::object
    CountToPython(Wide count) {
    unsigned char bytes[sizeof(Wide)];
    for (std::size_t at = 0; at < sizeof(Wide); ++at)
        bytes[at] = static_cast<unsigned char>(count >> (8 * at));
    return py::reinterpret_steal<py::object>(
        _PyLong_FromByteArray(bytes, sizeof(Wide), /*little_endian=*/1, /*is_signed=*/0));
}

// A value in extended precision as a Python float, or None where there is none.
py::object FloatOrNone(bool has, long double value);

// A node id as messages quote it: a name as it is, any other id by its repr.
std::string NodeText(const py::handle& node);

// One of the module's named tuples (Estimate, Prediction, PairRow) made of the values.
template <typename... Values>
py::object Record(const char* type, Values&&... values) {
    return py::module_::import("netrel").attr(type)(std::forward<Values>(values)...);
}

}  // namespace netrel::python
