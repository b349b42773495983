/*
 * Answers an invocation on a sparse graph by one of four routes: a summary, the lowest estimates,
 * the pairs asked for, or the whole table through the matrix commands. The two listing routes
 * settle their pairs first, let PairListing check the exact run where it applies, then search
 * source by source and append lines, with finish called last. The summary works on classes of
 * pairs that share a distance and a count, each weighted by its number of pairs.
 */
#include "SparseCommands.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "Commands.h"
#include "Error.h"
#include "EstimateTexts.h"
#include "GraphState.h"
#include "IntegerText.h"
#include "LargePages.h"
#include "Messages.h"
#include "NamedTables.h"
#include "PairListing.h"
#include "PairSummary.h"
#include "RealText.h"
#include "ReliabilityCommands.h"
#include "SparseInput.h"
#include "TopPairs.h"

namespace netrel::cli {
namespace {

using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Appends the lines of the pairs in the order given, searching from each distinct source once
// and keeping the lines until all are known.
void AppendPairLines(std::string& out, const SparseGraph& graph, PairListing& listing,
                     const Pairs& pairs) {
    SparseSearch search(graph);
    std::vector<std::size_t> bySource(pairs.size());
    std::iota(bySource.begin(), bySource.end(), 0);
    // Positions are sorted rather than the pairs, so each line can be stored at its pair's own
    // place. For sources 5, 2, 5 the order becomes 1, 0, 2: one search from 2, one from 5, and the
    // output still runs 5, 2, 5.
    std::stable_sort(bySource.begin(), bySource.end(),
                     [&](std::size_t a, std::size_t b) { return pairs[a].first < pairs[b].first; });
    std::vector<std::string> lines(pairs.size());
    for (std::size_t at = 0; at < bySource.size(); ++at) {
        const auto [source, target] = pairs[bySource[at]];
        // The test for 0 comes first because at is unsigned and at - 1 would wrap around.
        if (at == 0 || pairs[bySource[at - 1]].first != source)
            search.runShared(source, listing.needsLonger());
        // Reads the results of the last runShared, so a source's pairs must stay next to each
        // other in bySource.
        listing.append(lines[bySource[at]], search, source, target);
    }
    for (const std::string& line : lines)
        out += line;
}

// Room for a source's rows at a typical line's length, on large pages where the system has
// them: the text of a large graph's rows is then written once, not copied again and again as it
// grows, and takes far fewer page faults. Further sources' rows grow it as they come.
void ReserveSourceRows(std::string& out, const SparseGraph& graph) {
    const auto vertices = static_cast<std::size_t>(graph.vertexCount());
    // Two numbers at the width of the largest vertex number and a flat 16 bytes more: for 1000
    // vertices, 2 * 4 + 16 = 24 bytes a line, so 24000 for one source.
    const std::size_t lineBytes = 2 * IntegerToText(graph.vertexCount()).size() + 16;
    out.reserve(out.size() + vertices * lineBytes);
    // Has to follow the reserve, which may move the buffer; the advice covers the whole capacity,
    // not just the bytes in use.
    AdviseLargePages(out.data(), out.capacity());
}

// The rows of the sources, then the pairs asked for one by one.
std::string ListingText(const SparseGraph& graph, const Invocation& invocation,
                        std::ostream& notes) {
    PairListing listing(graph, invocation, notes);
    std::vector<std::int32_t> sources;
    for (const std::string& text : invocation.sources)
        sources.push_back(SourceVertex(graph, invocation, text));
    const Pairs requested = RequestedPairs(graph, invocation);
    // The check covers every pair the listing will hold, before any line is made. Collecting them
    // takes an entry per vertex for each source, so it is left out when no exact value is
    // computed.
    if (listing.computesExact()) {
        Pairs run = requested;
        for (const std::int32_t source : sources) {
            for (std::int32_t v = 1; v <= graph.vertexCount(); ++v) {
                if (v != source)
                    run.emplace_back(source, v);
            }
        }
        listing.checkExactRun(run);
    }
    std::string out = listing.header();
    if (!sources.empty())
        ReserveSourceRows(out, graph);
    SparseSearch search(graph);
    for (const std::int32_t source : sources) {
        // One search serves all rows of the source. A source given twice is searched and listed
        // twice.
        search.runShared(source, listing.needsLonger());
        for (std::int32_t v = 1; v <= graph.vertexCount(); ++v) {
            if (v != source)
                listing.append(out, search, source, v);
        }
    }
    // These come after the source rows even when a pair has already appeared there; nothing
    // removes duplicates.
    AppendPairLines(out, graph, listing, requested);
    listing.finish();
    return out;
}

// The pairs of smallest estimate, in the listing's columns.
std::string TopText(const SparseGraph& graph, const Invocation& invocation, std::ostream& notes) {
    PairListing listing(graph, invocation, notes);
    const double p = ProbabilityOf(invocation, DecimalSeparatorOf(invocation));
    // Called only for the error it may raise; the value is dropped, so the fixed '.' does not
    // reach the output.
    EstimateTexts(p, '.').value(1, 1);  // p = 0 or p < 0 fail here, as in the table
    // Needs top to be set, which SparseResultText tests before coming here.
    const auto top = LowestEstimatePairs(graph, p, static_cast<std::size_t>(*invocation.top));
    Pairs pairs;
    for (const PairParameters& pair : top)
        pairs.emplace_back(pair.i, pair.j);
    listing.checkExactRun(pairs);
    std::string out = listing.header();
    // The lines keep the order LowestEstimatePairs gave, although the searches go by source.
    AppendPairLines(out, graph, listing, pairs);
    listing.finish();
    return out;
}

// A row of the quantile table: the label as printed and the fraction handed to QuantileIndex, from
// 0 to 1.
struct Quantile {
    const char* label;
    double q;
};

// The rows are printed in this order.
constexpr std::array kQuantiles{Quantile{"min", 0},    Quantile{"1%", 0.01},  Quantile{"10%", 0.1},
                                Quantile{"25%", 0.25}, Quantile{"50%", 0.5},  Quantile{"75%", 0.75},
                                Quantile{"90%", 0.9},  Quantile{"99%", 0.99}, Quantile{"max", 1}};

// The classes ordered by `less`, and the number of pairs of each in that order.
template <typename Less>
std::pair<std::vector<PairSummary::Class>, std::vector<std::uint64_t>> Ordered(
    const PairSummary& summary, Less less) {
    // Sorts a copy: SummaryText pairs its estimates with summary.classes by position, so that
    // order must not change.
    auto classes = summary.classes;
    std::stable_sort(classes.begin(), classes.end(), less);
    // Runs parallel to classes, so an index found from these numbers also selects the class.
    std::vector<std::uint64_t> pairs;
    for (const auto& c : classes)
        pairs.push_back(c.pairs);
    return {std::move(classes), std::move(pairs)};
}

// Sorts the same classes three times, by distance, by count and by estimate, and takes each
// quantile from its own order. The D, C and estimate on one row may therefore belong to different
// pairs.
std::string SummaryText(const SparseGraph& graph, const Invocation& invocation,
                        std::ostream& notes) {
    const char separator = DecimalSeparatorOf(invocation);
    // Built before the pairs are summarized, so a refused probability ends the run before that
    // work.
    EstimateTexts estimates(EstimateProbabilityOf(invocation, separator), separator);
    const PairSummary summary = SummarizePairs(graph);
    std::string out = "pairs\tconnected\n" + IntegerToText(static_cast<long long>(summary.pairs)) +
                      '\t' + IntegerToText(static_cast<long long>(summary.connected)) + "\n";
    // Without a connected pair the output stops after the two totals, with no quantile table and
    // no rounding remark.
    if (summary.connected == 0)
        return out;
    if (summary.rounded)
        notes << "netrel-cli: " << messages::kSummaryCountsRounded << '\n';
    const auto [byDistance, distancePairs] =
        Ordered(summary, [](const auto& a, const auto& b) { return a.distance < b.distance; });
    const auto [byCount, countPairs] =
        Ordered(summary, [](const auto& a, const auto& b) { return a.count < b.count; });
    std::vector<long double> values;
    for (const auto& c : summary.classes)
        values.push_back(estimates.value(c.distance, c.count));
    // Class positions are sorted by their values, so each estimate is computed once and values
    // stays parallel to summary.classes.
    std::vector<std::size_t> order(summary.classes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<std::uint64_t> estimatePairs;
    for (const std::size_t at : order)
        estimatePairs.push_back(summary.classes[at].pairs);
    out += "\nquantile\tD\tC\testimate\n";
    for (const Quantile& quantile : kQuantiles) {
        const auto& byD = byDistance[QuantileIndex(distancePairs, quantile.q)];
        const auto& byC = byCount[QuantileIndex(countPairs, quantile.q)];
        // Two steps: the quantile gives a place in the estimate order, and order turns that place
        // into a class position.
        const auto& byE = summary.classes[order[QuantileIndex(estimatePairs, quantile.q)]];
        out += std::string(quantile.label) + '\t' + IntegerToText(byD.distance) + '\t' +
               IntegerToText(byC.count) + '\t' +
               std::string(estimates.text(byE.distance, byE.count)) + '\n';
    }
    return out;
}

// Every pair of a graph within the grid's size, as the matrix commands give it.
std::string WholeGraphText(const SparseGraph& graph, const Invocation& invocation,
                           std::ostream& notes) {
    // Checked before the matrix text is made, since that text grows with the square of the vertex
    // count.
    if (graph.vertexCount() > GraphState::kMaxVertexCount)
        throw Error(messages::WholeTableBeyondGrid(graph.vertexCount()));
    std::string out = MatrixResultText(invocation, MatrixTextOf(graph), notes);
    return ByName(invocation, graph) ? WithNames(out, graph, invocation.action) : out;
}

}  // namespace

// The order of the tests decides when several apply: an invocation with top set gets TopText even
// if it also selects pairs.
std::string SparseResultText(const Invocation& invocation, const SparseGraph& graph,
                             std::ostream& notes) {
    if (invocation.action == Action::Summary)
        return SummaryText(graph, invocation, notes);
    if (invocation.top)
        return TopText(graph, invocation, notes);
    if (invocation.selectsPairs())
        return ListingText(graph, invocation, notes);
    return WholeGraphText(graph, invocation, notes);
}

}  // namespace netrel::cli
