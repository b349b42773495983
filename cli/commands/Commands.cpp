#include "Commands.h"

#include <algorithm>
#include <charconv>

#include "AdjacencyMatrix.h"
#include "ApproxCommands.h"
#include "DecimalSeparator.h"
#include "DirectMatrix.h"
#include "GraphInput.h"
#include "ImportanceCommand.h"
#include "IntegerText.h"
#include "PlainGraph.h"
#include "PlainMatrix.h"
#include "ProbabilityTable.h"
#include "ReliabilityCommands.h"
#include "ShortestDistances.h"
#include "ShortestPathCounts.h"
#include "SparseCommands.h"
#include "SparseInput.h"

#ifndef NETREL_VERSION
#error "NETREL_VERSION must name the project version"
#endif

namespace netrel::cli {
namespace {

// Stores the fields over a fresh template, whose block is empty but for its diagonal: an empty
// field elsewhere changes nothing.
void StoreBlock(CellTable& grid, const MatrixText& input) {
    VisitRows(input, [&grid](std::size_t i, const std::vector<std::string_view>& fields) {
        for (std::size_t j = 0; j < fields.size(); ++j) {
            if (!fields[j].empty() || i == j)
                grid.setText(static_cast<int>(j) + 1, static_cast<int>(i) + 1, fields[j]);
        }
    });
}

// D and C straight from the text, without the grid's cell table.
OutputText ParametersOfText(const MatrixText& input) {
    if (std::optional<OutputText> text = PlainParametersText(input))
        return std::move(*text);
    GraphState state;
    ComputeMatrixState(input, state);
    return ParametersText(state);
}

OutputText TableText(const Invocation& invocation, const MatrixText& input) {
    if (std::optional<OutputText> text =
            PlainTableText(input, invocation.probability, DecimalSeparatorOf(invocation)))
        return std::move(*text);
    GraphState state;
    ComputeMatrixState(input, state);
    return ProbabilityTableText(state, invocation.probability, DecimalSeparatorOf(invocation));
}

// params and table in the pieces their fast road writes; the rest as one text.
OutputText MatrixOutput(const Invocation& invocation, const MatrixText& input,
                        std::ostream& notes) {
    if (invocation.action == Action::Parameters)
        return ParametersOfText(input);
    if (invocation.action == Action::Table)
        return TableText(invocation, input);
    return MatrixResultText(invocation, input, notes);
}

OutputText ResultText(const Invocation& invocation, std::istream& in, std::ostream& notes) {
    if (invocation.action == Action::Help)
        return UsageText();
    if (invocation.action == Action::Version)
        return std::string("netrel-cli " NETREL_VERSION "\n");
    if (invocation.action == Action::Importance)
        return ImportanceText(invocation, in, notes);
    if (ReadsSparseGraph(invocation))
        return SparseResultText(invocation, ReadSparseGraph(invocation, in, notes), notes);
    try {
        const MatrixText input = ReadInput(invocation, in, notes);
        if (WantsSparseGraph(invocation))
            return SparseResultText(invocation, SparseGraphOfMatrix(input), notes);
        return MatrixOutput(invocation, input, notes);
    } catch (const MalformedInput&) {
        if (const auto graph = NamedGraphInstead(invocation, notes))
            return SparseResultText(invocation, *graph, notes);
        throw;
    }
}

}  // namespace

std::string MatrixResultText(const Invocation& invocation, const MatrixText& input,
                             std::ostream& notes) {
    switch (invocation.action) {
        case Action::Parameters:
        case Action::Table:
            return MatrixOutput(invocation, input, notes).joined();
        case Action::Pairs:
            return PairsText(ComputeNetwork(input), invocation, notes);
        case Action::Exact:
            return ExactTableText(ReadNetwork(input), invocation);
        case Action::Approx:
            return ApproxTableText(ReadNetwork(input), invocation);
        default:
            return {};
    }
}

Network ReadNetwork(const MatrixText& input) {
    Network network;
    // The vertex-count limit applies before a single cell is stored, to any count of lines.
    CheckVertexCount(input.lineCount);
    BuildAdjacencyTemplate(network.grid, network.state, IntegerToText(input.lineCount));
    StoreBlock(network.grid, input);
    ReadAdjacencyMatrix(network.grid, network.state);
    PlainReading plain = ReadPlainGraph(network.grid, network.state);
    network.plainGraph = std::move(plain.graph);
    network.notPlainReason = std::move(plain.reason);
    return network;
}

Network ComputeNetwork(const MatrixText& input) {
    Network network = ReadNetwork(input);
    ComputeDistances(network.state);
    CountShortestPaths(network.state);
    return network;
}

char DecimalSeparatorOf(const Invocation& invocation) {
    return invocation.separator ? *invocation.separator : UserDecimalSeparator();
}

namespace {

// Appends the N lines of a matrix, each field followed by a tab or, at the end of its line, a
// newline: text(i, j, buffer) gives field (i, j), which may live in the buffer. The fields go
// straight into the string, which grows a line's worth at a time.
template <std::size_t kLongestField>
void AppendRows(std::string& out, int n, auto text) {
    char buffer[kLongestField];
    std::size_t at = out.size();
    for (int i = 1; i <= n; ++i) {
        const std::size_t lineBound = static_cast<std::size_t>(n) * (kLongestField + 1);
        // Within the room reserved the string is only lengthened, never moved.
        if (out.size() < at + lineBound)
            out.resize(at + lineBound <= out.capacity() ? out.capacity()
                                                        : std::max(at + lineBound, out.size() * 2));
        for (int j = 1; j <= n; ++j) {
            const std::string_view field = text(i, j, buffer);
            if (field.size() > kLongestField) {  // a long cell text: make room for it alone
                out.resize(std::max(out.size(), at + field.size() + lineBound));
            }
            if (field.size() == 1)  // most fields: no copy call for one byte
                out[at] = field[0];
            else
                field.copy(&out[at], field.size());
            at += field.size();
            out[at++] = j < n ? '\t' : '\n';
        }
    }
    out.resize(at);
}

std::string_view IntegerField(long long value, char* buffer) {
    if (value >= 0 && value < 10) {  // most distances and counts
        buffer[0] = static_cast<char>('0' + value);
        return {buffer, 1};
    }
    return {buffer,
            static_cast<std::size_t>(std::to_chars(buffer, buffer + 24, value).ptr - buffer)};
}

}  // namespace

std::string ParametersText(const GraphState& state) {
    std::string out;
    // Room for two matrices of one-digit fields, the usual kind: no copy as the text grows.
    const auto n = static_cast<std::size_t>(state.N());
    out.reserve(4 * n * n + 1);
    AppendRows<24>(out, state.N(),
                   [&](int i, int j, char* buffer) { return IntegerField(state.D(i, j), buffer); });
    out += '\n';
    AppendRows<24>(out, state.N(),
                   [&](int i, int j, char* buffer) { return IntegerField(state.C(i, j), buffer); });
    return out;
}

std::string BlockText(const CellTable& grid, int n) {
    std::string out;
    AppendRows<32>(out, n, [&](int i, int j, char*) { return grid.text(j, i); });
    return out;
}

std::string ProbabilityTableText(const GraphState& state, std::string_view p, char separator) {
    ProbabilityTexts texts(p, separator);
    std::string out;
    out.reserve(static_cast<std::size_t>(state.N()) * static_cast<std::size_t>(state.N()) * 8);
    AppendRows<32>(out, state.N(), [&](int i, int j, char*) { return texts.text(state, i, j); });
    return out;
}

OutputText ExecuteInPieces(const Invocation& invocation, std::istream& in, std::ostream& notes) {
    OutputText out = ResultText(invocation, in, notes);
    if (invocation.format == OutputFormat::CommaSeparated && invocation.action != Action::Help &&
        invocation.action != Action::Version)
        return CommaSeparated(std::move(out).joined(), DecimalSeparatorOf(invocation));
    return out;
}

std::string Execute(const Invocation& invocation, std::istream& in, std::ostream& notes) {
    return ExecuteInPieces(invocation, in, notes).joined();
}

}  // namespace netrel::cli
