#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "MatrixInput.h"
#include "OutputText.h"
#include "PlainMatrixGraph.h"

namespace netrel::cli {

// params and table of a plain adjacency matrix, the input the tool is made for, from one
// breadth-first pass without the N x N matrices: the search's rows go straight into text. Any
// other input, and any input with an error to report, gets nothing here, so that the matrix path
// answers it with its own texts and errors in their own order.

// The text of ParametersText for such a matrix; nothing when a count does not fit in 63 bits.
std::optional<OutputText> PlainParametersText(const MatrixText& input);

// The text of ProbabilityTableText for such a matrix; nothing when p or a value is refused.
std::optional<OutputText> PlainTableText(const MatrixText& input, std::string_view p,
                                         char separator);

}  // namespace netrel::cli
