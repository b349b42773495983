/*
 * Turns delimited text into a square block of cell texts and a block back into text. Reading
 * splits the text, drops vertex-number headers and checks the shape; writing takes the cells from
 * a grid and joins them through MatrixText. Both directions ask HasVertexNumberHeaders, so the
 * writer adds headers to just those blocks that the reader would otherwise strip. The line numbers
 * of the rows travel beside them and must lose their first entry together with the header row.
 */
#include "MatrixFile.h"

#include "Error.h"
#include "GraphState.h"
#include "IntegerText.h"
#include "Messages.h"

namespace netrel {
namespace {

// A header row, the row count of a matrix of the maximum size besides.
constexpr std::size_t kMaxRows = GraphState::kMaxVertexCount + 1;

// Compares texts, not values: "01" does not pass for 1.
bool IsVertexNumber(const std::string& text, std::size_t number) {
    return text == IntegerToText(static_cast<long long>(number));
}

// Needs at least one row and a first cell in each, which HasVertexNumberHeaders has made sure of.
TextBlock WithoutHeaders(TextBlock rows) {
    rows.erase(rows.begin());
    for (auto& row : rows)
        row.erase(row.begin());
    return rows;
}

TextBlock WithHeaders(const TextBlock& block) {
    TextBlock rows;
    rows.reserve(block.size() + 1);
    // One empty cell, the corner: being no integer, it lets the row pass as a header when read
    // back.
    auto& header = rows.emplace_back(1);
    for (std::size_t i = 1; i <= block.size(); ++i)
        header.push_back(IntegerToText(static_cast<long long>(i)));
    for (std::size_t i = 0; i < block.size(); ++i) {
        auto& row = rows.emplace_back();
        row.reserve(block[i].size() + 1);
        row.push_back(IntegerToText(static_cast<long long>(i) + 1));
        row.insert(row.end(), block[i].begin(), block[i].end());
    }
    return rows;
}

// Rows of one length other than their count: the message says so rather than blame a row.
bool AllRowsAlike(const TextBlock& rows) {
    for (const auto& row : rows) {
        if (row.size() != rows[0].size())
            return false;
    }
    return true;
}

// Needs at least one row. Three rows of 4 cells are refused as a 3 by 4 block; rows of 3, 4 and 3
// cells are refused at row 2, whose cell 4 is the first too many.
void CheckSquare(const TextBlock& rows, const std::vector<long long>& lines) {
    const auto n = static_cast<long long>(rows.size());
    if (n > GraphState::kMaxVertexCount)
        throw Error(messages::VertexCountTooLarge(n));
    if (AllRowsAlike(rows) && static_cast<long long>(rows[0].size()) != n)
        throw Error(messages::NotSquare(n, static_cast<long long>(rows[0].size())));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto cells = static_cast<long long>(rows[i].size());
        const long long row = static_cast<long long>(i) + 1;
        // Without a line number for the row, its place in the block stands in.
        const long long line = i < lines.size() ? lines[i] : row;
        if (cells > n)
            throw TextError(line, messages::CellBeyondRow(row, n + 1, line, rows[i][n]));
        if (cells < n)
            throw TextError(line, messages::RowCellCount(row, line, cells, n));
    }
}

std::string MatrixText(const TextBlock& block, char delimiter) {
    if (block.empty())
        throw Error(messages::kNothingToSave);
    // A block that would read as having headers gets real ones, which reading drops again.
    return HasVertexNumberHeaders(block)
               ? JoinBlock(WithHeaders(block), delimiter, Quoting::ReadBack)
               : JoinBlock(block, delimiter, Quoting::ReadBack);
}

}  // namespace

bool HasVertexNumberHeaders(const TextBlock& rows) {
    const std::size_t size = rows.size();
    // Two rows are always data: a link between two vertices, with 1 off the diagonal and an empty
    // corner, would otherwise pass for headers. The length test also makes rows[0][i] below exist.
    if (size < 3 || rows[0].size() != size || ParseInteger(rows[0][0]))
        return false;
    for (std::size_t i = 1; i < size; ++i) {
        if (rows[i].empty() || !IsVertexNumber(rows[0][i], i) || !IsVertexNumber(rows[i][0], i))
            return false;
    }
    return true;
}

MatrixBlock SquareMatrixBlock(TextBlock rows, const std::vector<long long>& rowLines) {
    if (rows.empty())
        throw Error(messages::kNoMatrixRows);
    MatrixBlock result;
    std::vector<long long> lines = rowLines;
    if (HasVertexNumberHeaders(rows)) {
        rows = WithoutHeaders(std::move(rows));
        // Keeps lines[i] the line of rows[i] now that the header row is gone.
        if (!lines.empty())
            lines.erase(lines.begin());
        result.headersDropped = true;
    }
    CheckSquare(rows, lines);
    result.cells = std::move(rows);
    return result;
}

MatrixBlock ParseMatrixText(std::string_view text, Progress* progress) {
    SplitRules rules;
    rules.delimiter = DetectDelimiter(text);
    rules.quoted = true;
    rules.fileLines = true;
    rules.maxRows = kMaxRows;
    rules.maxFields = kMaxRows;
    std::vector<long long> lines;
    TextBlock rows = SplitBlock(text, rules, progress, &lines);
    return SquareMatrixBlock(std::move(rows), lines);
}

// A grid with nothing below its header row gives an empty block, which MatrixText refuses to save.
TextBlock GridDataBlock(const CellTable& grid) {
    TextBlock block;
    for (int row = 1; row < grid.rowCount(); ++row) {
        auto& texts = block.emplace_back();
        for (int column = 1; column < grid.columnCount(); ++column)
            texts.emplace_back(grid.text(column, row));
    }
    return block;
}

std::string TabSeparatedText(const TextBlock& block) {
    return MatrixText(block, '\t');
}

std::string CommaSeparatedText(const TextBlock& block, char decimalSeparator) {
    return MatrixText(block, CsvDelimiter(decimalSeparator));
}

}  // namespace netrel
