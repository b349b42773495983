#pragma once

#include "GraphState.h"
#include "MatrixInput.h"

namespace netrel::cli {

// The N x N path of params and table: the matrix text goes straight into D and C, with no cell
// table between (at N = 1000 that table alone would cost more than the computation).

// Reads the text as the window would after building a template of as many vertices as the text
// has lines and pasting the text over it: an empty field is no link (the diagonal too), any
// other is the integer that is both the link's length and its multiplicity. The errors are the
// same and come in the same order: the vertex count first, then the shape of every line, then
// the first field that is no integer, row by row.
void ReadMatrixState(const MatrixText& input, GraphState& state);

// ReadMatrixState, then D and C computed as the window's compute action does.
void ComputeMatrixState(const MatrixText& input, GraphState& state);

}  // namespace netrel::cli
