/*
 * Carries out an Invocation and returns its whole output as one string. Execute picks the action;
 * those that need the matrix pass the input through ReadNetwork, which fills the grid and reads it
 * into the state, and all of these but exact go on through ComputeNetwork, which adds D and C. The
 * text is then built from the finished state or grid.
 */
#include "Commands.h"

#include <algorithm>

#include "AdjacencyMatrix.h"
#include "DecimalSeparator.h"
#include "IntegerText.h"
#include "PlainGraph.h"
#include "ProbabilityTable.h"
#include "ReliabilityCommands.h"
#include "ShortestDistances.h"
#include "ShortestPathCounts.h"

#ifndef NETREL_VERSION
#error "NETREL_VERSION must name the project version"
#endif

namespace netrel::cli {
namespace {

// Appends the N lines of a matrix, field (i, j) written by append(out, i, j).
void AppendRows(std::string& out, int n, auto append) {
    // Vertices count from 1, and the last field of a row gets the line end instead of a tab; an n
    // of zero or less appends nothing.
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            append(out, i, j);
            out += j < n ? '\t' : '\n';
        }
    }
}

// The template's empty cells stay as they are where the field is empty too.
void StoreBlock(CellTable& grid, std::string_view text) {
    // Rows and fields arrive counted from 0 while the block starts at 1, so the first field goes
    // to cell (1, 1); the grid takes the column before the row.
    VisitRows(text, [&grid](std::size_t i, const std::vector<std::string_view>& fields) {
        const int row = static_cast<int>(i) + 1;
        for (std::size_t j = 0; j < fields.size(); ++j) {
            const int column = static_cast<int>(j) + 1;
            if (!fields[j].empty() || !grid.text(column, row).empty())
                grid.setText(column, row, fields[j]);
        }
    });
}

std::string TableText(const Invocation& invocation, std::istream& in) {
    Network network = ComputeNetwork(ReadMatrixText(in));
    FillProbabilityTable(network.grid, network.state, invocation.probability,
                         DecimalSeparatorOf(invocation));
    return BlockText(network.grid, network.state.N());
}

}  // namespace

Network ReadNetwork(const MatrixText& input) {
    Network network;
    // The vertex-count limit applies before a single cell is stored.
    BuildAdjacencyTemplate(network.grid, network.state, IntegerToText(input.lineCount));
    // Has to stand between the template, whose cells it overwrites, and ReadAdjacencyMatrix, which
    // reads the filled cells into the state.
    StoreBlock(network.grid, input.text);
    ReadAdjacencyMatrix(network.grid, network.state);
    network.plainGraph = PlainGraphOf(network.state);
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

std::string ParametersText(const GraphState& state) {
    std::string out;
    // A negative N must not reach the unsigned conversion, where it would become a huge count.
    const auto cells = static_cast<std::size_t>(std::max(state.N(), 0)) * std::max(state.N(), 0);
    out.reserve(cells * 6);  // short distances and counts, with their separators
    AppendRows(out, state.N(),
               [&](std::string& to, int i, int j) { AppendInteger(to, state.D(i, j)); });
    // The last row has ended its own line, so this makes the empty one.
    out += '\n';
    AppendRows(out, state.N(),
               [&](std::string& to, int i, int j) { AppendInteger(to, state.C(i, j)); });
    return out;
}

std::string BlockText(const CellTable& grid, int n) {
    // The first pass adds up the exact size, with one character for each cell's tab or line end,
    // so that the output needs a single reservation.
    std::size_t size = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            size += grid.text(j, i).size() + 1;
    }
    std::string out;
    out.reserve(size);
    AppendRows(out, n, [&](std::string& to, int i, int j) { to += grid.text(j, i); });
    return out;
}

std::string Execute(const Invocation& invocation, std::istream& in, std::ostream& notes) {
    switch (invocation.action) {
        case Action::Help:
            return std::string(UsageText());
        case Action::Version:
            return "netrel-cli " NETREL_VERSION "\n";
        case Action::Parameters:
            return ParametersText(ComputeNetwork(ReadMatrixText(in)).state);
        case Action::Table:
            return TableText(invocation, in);
        case Action::Pairs:
            return PairsText(ComputeNetwork(ReadMatrixText(in)), invocation, notes);
        case Action::Exact:
            return ExactTableText(ReadNetwork(ReadMatrixText(in)), invocation);
    }
    // Reached only by a value outside the enumeration, since each case returns.
    return {};
}

}  // namespace netrel::cli
