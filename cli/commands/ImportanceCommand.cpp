/*
 * Ranks the links of a graph by their importance for one vertex pair and prints them as
 * tab-separated lines. The probability is parsed first, then the graph is read into a RankedGraph,
 * and LinksOf gets the links from the exact method or, failing that, from sampling. Which of the
 * two optional graphs is filled steers the rest: the plain one allows the exact attempt, the
 * sparse one supplies names and feeds the estimator when there is no plain one. A flag travels
 * with the links because estimated errors are formatted differently.
 */
#include "ImportanceCommand.h"

#include <cmath>
#include <optional>

#include "ApproxCommands.h"
#include "Commands.h"
#include "Error.h"
#include "GraphInput.h"
#include "GraphState.h"
#include "ImportanceEstimator.h"
#include "IntegerText.h"
#include "LinkImportance.h"
#include "Messages.h"
#include "PairListing.h"
#include "RealText.h"
#include "ReliabilityCommands.h"
#include "SparseInput.h"

namespace netrel::cli {
namespace {

// The graph the links are ranked on, with the pair's vertices.
struct RankedGraph {
    // ReadRankedGraph leaves at least one of the two graphs filled: a matrix fills plain alone, a
    // small edge list or graph file fills both, a large one fills sparse alone. LinksOf relies on
    // this when it dereferences sparse after finding plain empty.
    std::optional<SparseGraph> sparse;  // an edge list or graph file: the vertices' names
    std::optional<UnitGraph> plain;     // within the grid's size: the exact importance
    std::int32_t i = 0;
    std::int32_t j = 0;
};

// A matrix carries no names, so without a sparse graph the text can match by number alone, with n
// as the upper bound.
std::int32_t VertexOfText(const std::optional<SparseGraph>& sparse, int n,
                          const Invocation& invocation, const std::string& text) {
    std::optional<std::int32_t> vertex;
    if (sparse) {
        vertex = VertexOf(*sparse, ByName(invocation, *sparse), text);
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
        // The sparse graph is kept beside its plain copy, since vertex lookup and output still
        // take the names from it.
        if (n <= GraphState::kMaxVertexCount)
            ranked.plain.emplace(UnitGraphOf(*ranked.sparse));
    } else {
        Network network = ReadNetwork(ReadInput(invocation, in, notes));
        if (!network.plainGraph)
            throw Error(messages::ImportanceNeedsPlainGraph(network.notPlainReason));
        n = network.state.N();
        ranked.plain = std::move(network.plainGraph);
    }
    // Both lookups need n, so they wait until the graph is read. If neither text is a vertex, the
    // error names the first.
    ranked.i = VertexOfText(ranked.sparse, n, invocation, invocation.firstVertex);
    ranked.j = VertexOfText(ranked.sparse, n, invocation, invocation.secondVertex);
    return ranked;
}

// The links of the graph with their importance, and whether it was estimated.
struct Links {
    std::vector<LinkImportance> links;
    bool estimated = false;
};

Links EstimatedLinks(const ImportanceEstimator& estimator, const RankedGraph& graph, double p,
                     const Invocation& invocation, const std::string& why, std::ostream& notes) {
    // The note goes out before the sampling starts, so the reason is already written if the
    // estimate then fails or takes long.
    notes << "netrel-cli: " << messages::ShownMessage(why) << '\n';
    const int top =
        invocation.top ? static_cast<int>(*invocation.top) : ImportanceEstimator::kDefaultTop;
    return {estimator.estimate(graph.i, graph.j, p, ApproxSettingsOf(invocation), top).links, true};
}

// Exact where the exact method answers, else estimated with a note telling why.
Links LinksOf(const RankedGraph& graph, double p, const Invocation& invocation,
              std::ostream& notes) {
    if (!graph.plain) {
        return EstimatedLinks(ImportanceEstimator(*graph.sparse), graph, p, invocation,
                              messages::ImportanceBeyondGrid(graph.sparse->vertexCount()), notes);
    }
    // The same limits go to the reliability object and to the importance search, so both work
    // under one budget.
    const ExactLimits limits = ExactLimitsOf(invocation);
    ImportanceAnswer answer = FindLinkImportance(
        *graph.plain, ExactReliability(*graph.plain, limits), graph.i, graph.j, p, limits);
    // An empty refusal is the sign of success; otherwise its text becomes the reason given in the
    // note.
    if (answer.refusal.empty())
        return {std::move(answer.links), false};
    return EstimatedLinks(ImportanceEstimator(*graph.plain), graph, p, invocation,
                          messages::ImportanceEstimated(answer.refusal), notes);
}

// The test of graph.sparse comes first, so a matrix falls through to the number without touching
// the empty optional.
std::string VertexText(const RankedGraph& graph, const Invocation& invocation, std::int32_t v) {
    return graph.sparse && ByName(invocation, *graph.sparse) ? graph.sparse->nameOf(v)
                                                             : IntegerToText(v);
}

}  // namespace

std::string ImportanceText(const Invocation& invocation, std::istream& in, std::ostream& notes) {
    const char separator = DecimalSeparatorOf(invocation);
    // Parsed before the graph is read, so a failure here leaves the input unread.
    const double p = ProbabilityOf(invocation, separator);
    const RankedGraph graph = ReadRankedGraph(invocation, in, notes);
    auto [links, estimated] = LinksOf(graph, p, invocation, notes);
    RankByImportance(links);
    // The cut must follow the ranking, or it would drop links regardless of importance. The size
    // test keeps resize from growing the list: with --top 10 and 4 links, the 4 stay and no blank
    // links are added.
    if (invocation.top && links.size() > static_cast<std::size_t>(*invocation.top))
        links.resize(static_cast<std::size_t>(*invocation.top));
    std::string out = kImportanceHeader;
    for (const LinkImportance& link : links) {
        out += VertexText(graph, invocation, link.u) + '\t' +
               VertexText(graph, invocation, link.v) + '\t' + RealToText(link.share, separator) +
               '\t';
        out += RealToText(link.importance, separator) + '\t';
        // An exact result can carry an infinite relative error, which is written as the word inf;
        // an estimate's error has its own formatter.
        if (estimated)
            out += RelativeErrorText(link.relativeError, separator);
        else
            out += std::isinf(link.relativeError) ? std::string("inf")
                                                  : RealToText(link.relativeError, separator);
        out += '\t' + RealToText(link.high, separator) + '\n';
    }
    return out;
}

}  // namespace netrel::cli
