/*
 * Turns delimited text into the square cell block of an adjacency matrix and back. On reading,
 * ParseMatrixText splits the text and SquareMatrixBlock drops a header row and column, keeps their
 * names and then checks the shape. On writing, MatrixText asks the same two header tests whether
 * the bare block would be mistaken for one with headers, and adds real headers if so. Reading and
 * writing thus depend on each other: a change to what counts as a header affects both.
 */
#include "MatrixFile.h"

#include <algorithm>
#include <optional>

#include "Error.h"
#include "GraphState.h"
#include "IntegerText.h"
#include "Messages.h"

namespace netrel {
namespace {

// A header row, the row count of a matrix of the maximum size besides.
constexpr std::size_t kMaxRows = GraphState::kMaxVertexCount + 1;

// Compares texts rather than values, so "01" is not the number of vertex 1.
bool IsVertexNumber(const std::string& text, std::size_t number) {
    return text == IntegerToText(static_cast<long long>(number));
}

// Each row must have a first cell to erase; MirroredHeaders has made sure of that for the rows it
// accepts.
TextBlock WithoutHeaders(TextBlock rows) {
    rows.erase(rows.begin());
    for (auto& row : rows)
        row.erase(row.begin());
    return rows;
}

// The block under a header row and beside a header column of the given texts, the corner
// holding its own.
TextBlock WithHeaders(const TextBlock& block, std::string corner,
                      const std::vector<std::string>& headers) {
    // Needs at least one header for each row of the block, as headers[i] is read without a check.
    TextBlock rows;
    rows.reserve(block.size() + 1);
    auto& header = rows.emplace_back(1, std::move(corner));
    header.insert(header.end(), headers.begin(), headers.end());
    for (std::size_t i = 0; i < block.size(); ++i) {
        auto& row = rows.emplace_back();
        row.reserve(block[i].size() + 1);
        row.push_back(headers[i]);
        row.insert(row.end(), block[i].begin(), block[i].end());
    }
    return rows;
}

std::vector<std::string> VertexNumbers(std::size_t n) {
    std::vector<std::string> numbers;
    for (std::size_t i = 1; i <= n; ++i)
        numbers.push_back(IntegerToText(static_cast<long long>(i)));
    return numbers;
}

bool IsInteger(const std::string& text) {
    return ParseInteger(text).has_value();
}

bool AnyNonInteger(const std::vector<std::string>& texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [](const std::string& text) { return !IsInteger(text); });
}

// The corner of a header of names: empty where a name tells the header from a matrix's first
// row (a matrix's cells are integers); where every name is an integer, only a corner that is no
// integer can.
std::string NamesCorner(const std::vector<std::string>& names) {
    return AnyNonInteger(names) ? std::string() : std::string(kNamesCorner);
}

// Rows of one length other than their count: the message says so rather than blame a row.
bool AllRowsAlike(const TextBlock& rows) {
    for (const auto& row : rows) {
        if (row.size() != rows[0].size())
            return false;
    }
    return true;
}

// Three rows of four cells each are reported as not square as a whole; rows of 3, 4 and 3 cells
// are reported at row 2, for its fourth cell. The count is tested first, so an oversized block is
// refused before its rows are compared.
void CheckSquare(const TextBlock& rows, const std::vector<long long>& lines) {
    const auto n = static_cast<long long>(rows.size());
    if (n > GraphState::kMaxVertexCount)
        throw Error(messages::VertexCountTooLarge(n));
    if (AllRowsAlike(rows) && static_cast<long long>(rows[0].size()) != n)
        throw Error(messages::NotSquare(n, static_cast<long long>(rows[0].size())));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto cells = static_cast<long long>(rows[i].size());
        const long long row = static_cast<long long>(i) + 1;
        // Without a line for the row, its number within the block stands in.
        const long long line = i < lines.size() ? lines[i] : row;
        // Index n is the first cell too many, the one numbered n + 1 when counted from 1.
        if (cells > n)
            throw TextError(line, messages::CellBeyondRow(row, n + 1, line, rows[i][n]));
        if (cells < n)
            throw TextError(line, messages::RowCellCount(row, line, cells, n));
    }
}

// The header row's texts after the corner, when they are those of the header column.
std::optional<std::vector<std::string>> MirroredHeaders(const TextBlock& rows) {
    const std::size_t size = rows.size();
    // The first row must be as long as there are rows, which also makes rows[0][i] valid for each
    // i in the loop. An integer corner means an ordinary matrix cell, so there are no headers.
    if (size < 2 || rows[0].size() != size || IsInteger(rows[0][0]))
        return std::nullopt;
    std::vector<std::string> headers;
    for (std::size_t i = 1; i < size; ++i) {
        if (rows[i].empty() || rows[0][i] != rows[i][0])
            return std::nullopt;
        headers.push_back(rows[0][i]);
    }
    return headers;
}

}  // namespace

bool HasVertexNumberHeaders(const TextBlock& rows) {
    const auto headers = rows.size() >= 3 ? MirroredHeaders(rows) : std::nullopt;
    if (!headers)
        return false;
    // The rows ",1,2", "1,0,1" and "2,1,0" pass: the mirrored texts are "1" and "2", in order.
    // With "2" before "1" they would fail here and be left to the test for names.
    for (std::size_t i = 0; i < headers->size(); ++i) {
        if (!IsVertexNumber((*headers)[i], i + 1))
            return false;
    }
    return true;
}

bool HasVertexNameHeaders(const TextBlock& rows) {
    const auto names = rows.size() >= 3 ? MirroredHeaders(rows) : std::nullopt;
    // Plain vertex numbers are left to HasVertexNumberHeaders, so a block is not taken for both
    // kinds.
    if (!names || *names == VertexNumbers(names->size()))
        return false;
    // Sorting a copy brings an empty text to the front and equal names side by side, while the
    // names' own order is kept for the caller.
    std::vector<std::string> sorted = *names;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.front().empty() || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return false;
    return !rows[0][0].empty() || AnyNonInteger(*names);
}

namespace {

std::string MatrixText(const TextBlock& block, char delimiter,
                       const std::vector<std::string>& names) {
    if (block.empty())
        throw Error(messages::kNothingToSave);
    // Names are written when there is one for each row and at least two rows; a single vertex with
    // headers would be a 2 x 2 block, which reads back as a matrix. Otherwise the block is saved
    // without them.
    if (names.size() == block.size() && block.size() >= 2)
        return JoinBlock(WithHeaders(block, NamesCorner(names), names), delimiter,
                         Quoting::ReadBack);
    // A block that would read as having headers gets real ones, which reading drops again.
    if (HasVertexNumberHeaders(block) || HasVertexNameHeaders(block))
        return JoinBlock(WithHeaders(block, {}, VertexNumbers(block.size())), delimiter,
                         Quoting::ReadBack);
    return JoinBlock(block, delimiter, Quoting::ReadBack);
}

}  // namespace

MatrixBlock SquareMatrixBlock(TextBlock rows, const std::vector<long long>& rowLines) {
    if (rows.empty())
        throw Error(messages::kNoMatrixRows);
    MatrixBlock result;
    // The lines are copied because the header's entry has to go along with the header row;
    // otherwise each error would name the line before the faulty one.
    std::vector<long long> lines = rowLines;
    const bool numbers = HasVertexNumberHeaders(rows);
    if (numbers || HasVertexNameHeaders(rows)) {
        // The names must be taken before WithoutHeaders moves the rows away and cuts the headers
        // off.
        if (!numbers)
            result.names = *MirroredHeaders(rows);
        rows = WithoutHeaders(std::move(rows));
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
    // The same limit holds for rows and fields, since a header column adds one to the width just
    // as a header row adds one to the height.
    rules.maxRows = kMaxRows;
    rules.maxFields = kMaxRows;
    std::vector<long long> lines;
    TextBlock rows = SplitBlock(text, rules, progress, &lines);
    return SquareMatrixBlock(std::move(rows), lines);
}

// Both loops start at 1 to pass over the headers, and text() takes the column before the row. A
// grid with nothing but a header row gives an empty block.
TextBlock GridDataBlock(const CellTable& grid) {
    TextBlock block;
    for (int row = 1; row < grid.rowCount(); ++row) {
        auto& texts = block.emplace_back();
        for (int column = 1; column < grid.columnCount(); ++column)
            texts.emplace_back(grid.text(column, row));
    }
    return block;
}

std::string TabSeparatedText(const TextBlock& block, const std::vector<std::string>& names) {
    return MatrixText(block, '\t', names);
}

std::string CommaSeparatedText(const TextBlock& block, char decimalSeparator,
                               const std::vector<std::string>& names) {
    return MatrixText(block, CsvDelimiter(decimalSeparator), names);
}

}  // namespace netrel
