#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CellTable.h"
#include "DelimitedText.h"
#include "Progress.h"

namespace netrel {

// The square block of an adjacency matrix as read, and whether a header row and column of
// vertex numbers or names were dropped from it (the reader says so, never silently).
struct MatrixBlock {
    MatrixBlock() = default;
    explicit MatrixBlock(TextBlock rows, bool dropped = false)
        : cells(std::move(rows)), headersDropped(dropped) {}

    TextBlock cells;
    bool headersDropped = false;
    std::vector<std::string> names;  // the vertices' names, where the file or headers give them
    std::vector<std::string> notes;  // remarks on what was read, one sentence each
};

// Whether the rows begin with a header row and column: a first row of a corner that is no
// integer (empty or a label) and then exactly the vertex numbers 1..N-1, and a first column of
// the same numbers below the corner, N-1 being at least 2. A 2 x 2 block is always a matrix:
// "\t1\n1\t0" is far more often a graph of one link with an empty corner than a single vertex
// with headers. The other rows' lengths do not count, so that a shape error is told of the
// matrix without its headers.
bool HasVertexNumberHeaders(const TextBlock& rows);

// Whether the rows begin with a header row and column of the vertices' names: at least two
// names (a 2 x 2 block is a matrix, as above), a corner that is no integer, then the same texts in
// the first row and the first column, every one non-empty and different from the others and not all
// of them the vertex numbers. Unless the corner holds a text, some name must be no integer: a
// matrix's own first row and column (integers, the same on both sides of a symmetric matrix) are
// never taken for names.
bool HasVertexNameHeaders(const TextBlock& rows);

// The corner a saved matrix's header of names gets when every name is an integer, so that it
// reads back as names.
inline constexpr std::string_view kNamesCorner = "vertex";

// The square block of an adjacency matrix given as rows of cell texts, without its header row
// and column if it has them, a header of names giving the block's names. What remains must be N
// rows of N cells, N at most the maximum vertex count; an error names the first row (counted
// without the header) that breaks the rule, its line when rowLines gives it and differs, and the
// text of a cell too many.
MatrixBlock SquareMatrixBlock(TextBlock rows, const std::vector<long long>& rowLines = {});

// Reads a matrix file's text: one row a line, the cells separated by tabs, semicolons or
// commas (DetectDelimiter), quoted as spreadsheets quote them, with optional vertex-number
// headers. A text of any size or shape is refused as soon as it cannot be a matrix.
MatrixBlock ParseMatrixText(std::string_view text, Progress* progress = nullptr);

// The data block of the grid: every cell right of the header column and below the header row,
// row by row, texts exactly as the cells hold them.
TextBlock GridDataBlock(const CellTable& grid);

// Tab-separated text of a block that ParseMatrixText reads back as the same block with the same
// names: every row ended by "\n", fields quoted where they need it (JoinBlock), a header row and
// column of the names when there is one for each of two or more rows, and otherwise one of vertex
// numbers written when the block by itself would read as having headers. An empty block is an
// error: there is nothing to write.
std::string TabSeparatedText(const TextBlock& block, const std::vector<std::string>& names = {});

// The same as comma-separated text with the delimiter of the decimal separator (CsvDelimiter).
std::string CommaSeparatedText(const TextBlock& block, char decimalSeparator,
                               const std::vector<std::string>& names = {});

}  // namespace netrel
