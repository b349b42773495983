#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "Arguments.h"
#include "MatrixInput.h"

namespace netrel::cli {

// The matrix text an invocation reads: standard input as it comes (a tab-separated matrix), or
// the adjacency block of an edge list (--edges) or of the file named, as tab-separated text. A
// file or an edge list that cannot be read or is malformed is MalformedInput naming the file
// and the line. A header row and column of vertex numbers, on standard input as in a file, are
// dropped with a note; --zero-is-no-link applies the conventional reading (ZeroIsNoLink.h).
MatrixText ReadInput(const Invocation& invocation, std::istream& in, std::ostream& notes);

// Tab-separated output as comma-separated values for the decimal separator (CsvDelimiter).
std::string CommaSeparated(std::string_view tabSeparated, char decimalSeparator);

}  // namespace netrel::cli
