#include "PythonValues.h"

namespace netrel::python {

py::object CountToPython(std::uint64_t count) {
    return py::reinterpret_steal<py::object>(PyLong_FromUnsignedLongLong(count));
}

// The counts of 128 bits the core is to keep, made ready here.
template py::object CountToPython<unsigned __int128>(unsigned __int128 count);

py::object FloatOrNone(bool has, long double value) {
    return has ? py::object(py::float_(static_cast<double>(value))) : py::object(py::none());
}

std::string NodeText(const py::handle& node) {
    if (py::isinstance<py::str>(node))
        return node.cast<std::string>();
    return py::repr(node).cast<std::string>();
}

}  // namespace netrel::python
