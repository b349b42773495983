#include "GraphInput.h"

#include "DelimitedText.h"
#include "EdgeList.h"
#include "Error.h"
#include "GraphFile.h"
#include "GraphState.h"
#include "MatrixFile.h"
#include "Messages.h"
#include "ZeroIsNoLink.h"

namespace netrel::cli {
namespace {

constexpr std::string_view kStandardInput = "standard input";
constexpr std::string_view kHeadersNote =
    "netrel-cli: the first row and column hold the vertex numbers and were read as headers\n";
constexpr std::string_view kNameHeadersNote =
    "netrel-cli: the first row and column hold the vertices' names and were read as headers\n";

MatrixBlock ReadBlock(const Invocation& invocation, std::istream& in) {
    if (!invocation.file) {
        try {
            return MatrixBlock{ParseEdgeList(ReadGraphText(in, kStandardInput))};
        } catch (const Error& error) {
            throw Error(messages::InFile(kStandardInput, error.message()));
        }
    }
    return ReadGraphFile(*invocation.file,
                         invocation.edgeList ? GraphFileKind::EdgeList : GraphFileKind::ByName);
}

// The block as the tab-separated text of standard input. A cell holding a tab or a line end (a
// quoted cell of a file) can be no number: it is refused here as the computation would refuse it.
MatrixText AsMatrixText(const TextBlock& block) {
    for (const auto& row : block) {
        for (const std::string& cell : row) {
            if (cell.find_first_of("\t\n\r") != std::string::npos)
                throw Error(messages::InvalidInteger(cell));
        }
    }
    MatrixText text;
    text.lineCount = static_cast<long long>(block.size());
    text.text = JoinBlock(block, '\t', Quoting::None);
    return text;
}

// The rows of standard input's text as a block, the text being square (every line as many
// fields as there are lines).
TextBlock BlockOf(const MatrixText& input) {
    TextBlock block;
    for (const auto& fields : SplitRows(input)) {
        auto& row = block.emplace_back();
        for (const std::string_view field : fields)
            row.emplace_back(field);
    }
    return block;
}

// Whether the first line and the first field of each line are vertex-number headers, without
// splitting the rest of the text.
bool StartsWithHeaders(const MatrixText& input) {
    const auto lines = SplitLines(input.text);
    TextBlock probe;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto& row = probe.emplace_back();
        if (i == 0) {
            for (const std::string_view field : SplitFields(lines[i]))
                row.emplace_back(field);
        } else {
            row.emplace_back(lines[i].substr(0, lines[i].find('\t')));
        }
    }
    return HasVertexNumberHeaders(probe);
}

MatrixText ReadStandardInput(const Invocation& invocation, std::istream& in, std::ostream& notes) {
    MatrixText input = ReadMatrixText(in, GraphState::kMaxVertexCount + 1);
    const bool complete = !input.malformed && input.lineCount <= GraphState::kMaxVertexCount + 1;
    const bool headers = complete && StartsWithHeaders(input);
    if (!headers && input.lineCount > GraphState::kMaxVertexCount)
        input.text.clear();  // refused as too many vertices, as without headers
    if (!headers && !(complete && invocation.zeroIsNoLink))
        return input;
    MatrixBlock block{BlockOf(input)};
    if (headers) {
        block = SquareMatrixBlock(std::move(block.cells));
        notes << kHeadersNote;
    }
    if (invocation.zeroIsNoLink)
        ApplyZeroIsNoLink(block.cells);
    return AsMatrixText(block.cells);
}

}  // namespace

MatrixText ReadInput(const Invocation& invocation, std::istream& in, std::ostream& notes) {
    if (!invocation.file && !invocation.edgeList)
        return ReadStandardInput(invocation, in, notes);
    MatrixBlock block;
    try {
        block = ReadBlock(invocation, in);
    } catch (const Error& error) {
        throw MalformedInput(std::string(error.message()));
    }
    if (block.headersDropped)
        notes << (block.names.empty() ? kHeadersNote : kNameHeadersNote);
    if (invocation.zeroIsNoLink)
        ApplyZeroIsNoLink(block.cells);
    return AsMatrixText(block.cells);
}

std::string CommaSeparated(std::string_view tabSeparated, char decimalSeparator) {
    SplitRules rules;
    return JoinBlock(SplitBlock(tabSeparated, rules), CsvDelimiter(decimalSeparator),
                     Quoting::Rfc4180);
}

}  // namespace netrel::cli
