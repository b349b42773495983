#pragma once

#include <string>
#include <string_view>

#include "CellTable.h"
#include "DelimitedText.h"

namespace netrel {

// The square block of an adjacency matrix given as rows of cell texts: a first row and first
// column that hold exactly the vertex numbers 1..N, with a corner that is no integer (empty or
// a label), are headers and are dropped. What remains must be N rows of N cells, N at most the
// maximum vertex count; an error names the first line that breaks that rule.
TextBlock SquareMatrixBlock(TextBlock rows);

// Reads a matrix file's text: one row a line, the cells separated by tabs, semicolons or
// commas (the first of these that the first line holds; semicolon and comma separated cells
// may be quoted), with optional vertex-number headers.
TextBlock ParseMatrixText(std::string_view text);

// The data block of the grid: every cell right of the header column and below the header row,
// row by row, texts exactly as the cells hold them.
TextBlock GridDataBlock(const CellTable& grid);

// Tab-separated text of a block, every row ended by "\n".
std::string TabSeparatedText(const TextBlock& block);

// Comma-separated text of a block with the delimiter of the decimal separator (CsvDelimiter),
// cells quoted where they hold the delimiter, a quote or a line end.
std::string CommaSeparatedText(const TextBlock& block, char decimalSeparator);

}  // namespace netrel
