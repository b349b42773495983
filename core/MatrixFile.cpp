#include "MatrixFile.h"

#include "Error.h"
#include "GraphState.h"
#include "IntegerText.h"
#include "Messages.h"

namespace netrel {
namespace {

bool IsVertexNumber(const std::string& text, std::size_t number) {
    return text == IntegerToText(static_cast<long long>(number));
}

bool HasVertexNumberHeaders(const TextBlock& rows) {
    const std::size_t size = rows.size();
    if (size < 2 || rows[0].size() != size || ParseInteger(rows[0][0]))
        return false;
    for (std::size_t i = 1; i < size; ++i) {
        if (rows[i].size() != size || !IsVertexNumber(rows[0][i], i) ||
            !IsVertexNumber(rows[i][0], i))
            return false;
    }
    return true;
}

TextBlock WithoutHeaders(TextBlock rows) {
    rows.erase(rows.begin());
    for (auto& row : rows)
        row.erase(row.begin());
    return rows;
}

char DelimiterOfFirstLine(std::string_view text) {
    const std::string_view first = text.substr(0, text.find('\n'));
    for (const char delimiter : {'\t', ';', ','}) {
        if (first.find(delimiter) != std::string_view::npos)
            return delimiter;
    }
    return '\t';
}

}  // namespace

TextBlock SquareMatrixBlock(TextBlock rows) {
    if (rows.empty())
        throw Error(messages::kNoMatrixRows);
    if (HasVertexNumberHeaders(rows))
        rows = WithoutHeaders(std::move(rows));
    const auto n = static_cast<long long>(rows.size());
    if (n > GraphState::kMaxVertexCount)
        throw Error(messages::VertexCountTooLarge(n));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto fields = static_cast<long long>(rows[i].size());
        if (fields != n)
            throw Error(messages::FieldCount(static_cast<long long>(i) + 1, fields, n));
    }
    return rows;
}

TextBlock ParseMatrixText(std::string_view text) {
    const char delimiter = DelimiterOfFirstLine(text);
    return SquareMatrixBlock(SplitBlock(text, delimiter, delimiter != '\t'));
}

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
    return JoinBlock(block, '\t', false);
}

std::string CommaSeparatedText(const TextBlock& block, char decimalSeparator) {
    return JoinBlock(block, CsvDelimiter(decimalSeparator), true);
}

}  // namespace netrel
