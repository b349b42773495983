/*
 * Ranks the links of a graph by how much they matter to the connection of one pair of vertices and
 * returns the ranking as tab-separated text. ReadRankedGraph loads the graph in one or both of two
 * forms, and the forms present steer the rest: LinksOf computes exact importance where the plain
 * form exists and shortest-path shares alone otherwise, and ImportanceText leaves the columns
 * without values empty.
 */
#include "ImportanceCommand.h"

#include <cmath>
#include <optional>

#include "Commands.h"
#include "Error.h"
#include "GraphInput.h"
#include "GraphState.h"
#include "IntegerText.h"
#include "LinkImportance.h"
#include "LinkShares.h"
#include "Messages.h"
#include "PairListing.h"
#include "RealText.h"
#include "ReliabilityCommands.h"
#include "SparseInput.h"

namespace netrel::cli {
namespace {

// The graph the links are ranked on, with the pair's vertices.
struct RankedGraph {
    // At least one of the two graphs is set: matrix input gives plain alone, while an edge list or
    // graph file gives sparse and, when small enough, plain as well.
    std::optional<SparseGraph> sparse;  // an edge list or graph file: the vertices' names
    std::optional<UnitGraph> plain;     // within the grid's size: the exact importance
    std::int32_t i = 0;
    std::int32_t j = 0;
};

std::int32_t VertexOfText(const std::optional<SparseGraph>& sparse, int n,
                          const Invocation& invocation, const std::string& text) {
    std::optional<std::int32_t> vertex;
    if (sparse) {
        vertex = VertexOf(*sparse, invocation.names, text);
    } else if (const auto number = ParseVertexNumber(text, n)) {
        vertex = static_cast<std::int32_t>(*number);
    }
    if (!vertex)
        throw MalformedInput(messages::NoSuchVertex(text));
    return *vertex;
}

RankedGraph ReadRankedGraph(const Invocation& invocation, std::istream& in, std::ostream& notes) {
    RankedGraph ranked;
    int n = 0;
    if (IsGraphFile(invocation) || IsEdgeList(invocation)) {
        ranked.sparse.emplace(ReadSparseGraph(invocation, in, notes));
        n = ranked.sparse->vertexCount();
        // Past the grid's limit plain stays empty, which is what later selects the shares.
        if (n <= GraphState::kMaxVertexCount)
            ranked.plain.emplace(UnitGraphOf(*ranked.sparse));
    } else {
        Network network = ReadNetwork(ReadInput(invocation, in, notes));
        if (!network.plainGraph)
            throw Error(messages::ImportanceNeedsPlainGraph(network.notPlainReason));
        n = network.state.N();
        ranked.plain = std::move(network.plainGraph);
    }
    // Vertices are looked up after the graph is read, since the valid numbers and names come from
    // it.
    ranked.i = VertexOfText(ranked.sparse, n, invocation, invocation.firstVertex);
    ranked.j = VertexOfText(ranked.sparse, n, invocation, invocation.secondVertex);
    return ranked;
}

std::vector<LinkImportance> LinksOf(const RankedGraph& graph, double p, const ExactLimits& limits,
                                    std::ostream& notes) {
    if (graph.plain)
        return ExactLinkImportance(*graph.plain, graph.i, graph.j, p, limits);
    // No plain graph means that sparse is set, so it can be dereferenced from here on.
    notes << "netrel-cli: "
          << messages::ShownMessage(messages::ImportanceBeyondGrid(graph.sparse->vertexCount()))
          << '\n';
    std::vector<LinkImportance> links;
    // The two zeros are placeholders that ImportanceText never prints.
    for (const LinkShare& share : ShortestPathShares(*graph.sparse, graph.i, graph.j))
        links.push_back(LinkImportance{share.u, share.v, share.share, 0, 0});
    return links;
}

std::string VertexText(const RankedGraph& graph, bool names, std::int32_t v) {
    return names && graph.sparse ? graph.sparse->nameOf(v) : IntegerToText(v);
}

}  // namespace

std::string ImportanceText(const Invocation& invocation, std::istream& in, std::ostream& notes) {
    const char separator = DecimalSeparatorOf(invocation);
    const double p = ProbabilityOf(invocation, separator);
    const RankedGraph graph = ReadRankedGraph(invocation, in, notes);
    std::vector<LinkImportance> links = LinksOf(graph, p, ExactLimitsOf(invocation), notes);
    RankByImportance(links);
    // Cut after ranking, so the highest-ranked links remain; a top beyond the number of links
    // keeps them all.
    if (invocation.top && links.size() > static_cast<std::size_t>(*invocation.top))
        links.resize(static_cast<std::size_t>(*invocation.top));
    std::string out = kImportanceHeader;
    for (const LinkImportance& link : links) {
        out += VertexText(graph, invocation.names, link.u) + '\t' +
               VertexText(graph, invocation.names, link.v) + '\t' +
               RealToText(link.share, separator) + '\t';
        if (graph.plain) {
            out += RealToText(link.importance, separator) + '\t' +
                   (std::isinf(link.relativeError) ? std::string("inf")
                                                   : RealToText(link.relativeError, separator));
        } else {
            // Together with the tab after the share, this keeps five columns with the last two
            // empty.
            out += '\t';
        }
        out += '\n';
    }
    return out;
}

}  // namespace netrel::cli
