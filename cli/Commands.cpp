#include "Commands.h"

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

// Appends the N lines of a matrix, field (i, j) given by cell(i, j).
void AppendRows(std::string& out, int n, auto cell) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            out += cell(i, j);
            out += j < n ? '\t' : '\n';
        }
    }
}

void StoreBlock(CellTable& grid, const std::vector<std::vector<std::string_view>>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            grid.setText(static_cast<int>(j) + 1, static_cast<int>(i) + 1, rows[i][j]);
    }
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
    StoreBlock(network.grid, SplitRows(input.text));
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
    AppendRows(out, state.N(), [&](int i, int j) { return IntegerToText(state.D(i, j)); });
    out += '\n';
    AppendRows(out, state.N(), [&](int i, int j) { return IntegerToText(state.C(i, j)); });
    return out;
}

std::string BlockText(const CellTable& grid, int n) {
    std::string out;
    AppendRows(out, n, [&](int i, int j) -> const std::string& { return grid.text(j, i); });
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
    return {};
}

}  // namespace netrel::cli
