/*
 * Turns vertex pairs of a sparse graph into output lines for the params, table, exact, approx and
 * pairs commands, and resolves the texts that name vertices. The constructor prepares just the
 * helpers the action needs, and checkExactRun may still drop the exact method, so it belongs
 * before the first line. Then append writes a line for each pair it is given, and finish reports
 * what was gathered on the way. For commands that show distances, the search passed to append must
 * already have run from the source.
 */
#include "PairListing.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "Commands.h"
#include "Error.h"
#include "GraphState.h"
#include "IntegerText.h"
#include "MatrixInput.h"
#include "Messages.h"
#include "NamedEdgeList.h"
#include "RealText.h"
#include "ReliabilityCommands.h"
#include "SecondOrderTerms.h"
#include "SparseInput.h"
#include "TopPairs.h"

namespace netrel::cli {
namespace {

// The largest value that survives the cast to a signed 64-bit integer, kept unsigned for
// comparison with the search's count.
constexpr auto kLargest = static_cast<std::uint64_t>(INT64_MAX);

// The pair of a "--pair I,J" text: with names, the first comma that leaves a vertex on either
// side, so that names may hold commas.
std::pair<std::int32_t, std::int32_t> PairOfText(const SparseGraph& graph, bool byName,
                                                 const std::string& text) {
    // With vertices named "a,b" and "c", the text "a,b,c" is first tried as "a" and "b,c"; if
    // those are not both vertices, the second comma gives "a,b" and "c".
    for (std::size_t comma = text.find(','); comma != std::string::npos;
         comma = text.find(',', comma + 1)) {
        const auto i = VertexOf(graph, byName, std::string_view(text).substr(0, comma));
        const auto j = VertexOf(graph, byName, std::string_view(text).substr(comma + 1));
        if (i && j)
            return {*i, *j};
    }
    throw MalformedInput(messages::NotAPairOfVertices(text));
}

// Appends to the pairs already gathered, in file order. The first bad line ends the reading with
// an exception.
void AddPairsOfFile(const SparseGraph& graph, bool byName, const std::string& path,
                    std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw MalformedInput(
            messages::InFile(path, messages::UnreadableFile(std::strerror(errno))));
    std::string line;
    // Skipped lines are counted too, so the number in an error is the line's real place in the
    // file.
    for (long long number = 1; std::getline(file, line); ++number) {
        try {
            const auto fields = LinkLineFields(line, number);
            if (fields.empty())
                continue;
            if (fields.size() != 2)
                throw Error(messages::AtLine(number, messages::PairFieldCount(fields.size())));
            // Both fields are looked up before either is judged; when both are unknown, the
            // message names the first.
            const auto i = VertexOf(graph, byName, fields[0]);
            const auto j = VertexOf(graph, byName, fields[1]);
            if (!i || !j)
                throw Error(
                    messages::AtLine(number, messages::NoSuchVertex(i ? fields[1] : fields[0])));
            pairs.emplace_back(*i, *j);
        } catch (const Error& error) {
            // Errors raised for a line know its number but not the file, so the path is added here
            // and the type becomes MalformedInput.
            throw MalformedInput(messages::InFile(path, error.message()));
        }
    }
}

}  // namespace

// The graph, the invocation and the notes stream are held by reference and must outlive the
// listing.
PairListing::PairListing(const SparseGraph& graph, const Invocation& invocation,
                         std::ostream& notes)
    : graph_(graph),
      invocation_(invocation),
      separator_(DecimalSeparatorOf(invocation)),
      notes_(notes) {
    // The params columns use no probability, so p_ stays 0 and the optional helpers stay empty;
    // finish tests approx_ for that reason.
    if (invocation.action == Action::Parameters)
        return;
    p_ = invocation.action == Action::Pairs ? EstimateProbabilityOf(invocation, separator_)
                                            : ProbabilityOf(invocation, separator_);
    estimates_.emplace(p_, separator_);
    if (invocation.action == Action::Exact ||
        (invocation.action == Action::Pairs && invocation.exactColumn))
        prepareExact(notes);
    // Set after prepareExact, whose silent or noted return without filling exact_ is what this
    // detects. The flag later tells the approx columns that the exact value is refused.
    exactRefused_ = invocation.action == Action::Pairs && invocation.exactColumn && !exact_;
    if (invocation.action == Action::Pairs || invocation.action == Action::Approx) {
        approx_.emplace(invocation, p_, separator_);
        approx_->setGraph(graph_);
    }
}

PairListing::~PairListing() = default;

// The exact method takes graphs within the grid's size; beyond, the pairs listing leaves its
// column empty with a note and the exact command is refused. A graph whose dearest pair is over
// the limits keeps the method: each pair asked for is refused by its own cost only.
void PairListing::prepareExact(std::ostream& notes) {
    const bool exactCommand = invocation_.action == Action::Exact;
    if (graph_.vertexCount() > GraphState::kMaxVertexCount) {
        if (exactCommand)
            throw Error(messages::ExactBeyondGrid(graph_.vertexCount()));
        notes << "netrel-cli: " << messages::ExactBeyondGrid(graph_.vertexCount()) << '\n';
        return;
    }
    // Written as a negated range so that a NaN is caught as well. The exact command fails here,
    // while pairs goes on with an empty exact column.
    if (!(p_ >= 0 && p_ <= 1)) {
        if (exactCommand)
            throw Error(messages::kExactProbabilityRange);
        return;
    }
    // Filled first, because the exact method is constructed from this member.
    unitGraph_.emplace(UnitGraphOf(graph_));
    exact_.emplace(*unitGraph_, ExactLimitsOf(invocation_));
}

void PairListing::checkExactRun(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    if (!exact_)
        return;
    // The exact command has no other column to fall back on, so one refused pair stops the run.
    // The pairs listing skips this test, as append handles a refused pair on its own line.
    if (invocation_.action == Action::Exact) {
        for (const auto& [i, j] : pairs) {
            if (std::string refusal = exact_->pairRefusal(i, j); !refusal.empty())
                throw Error(std::move(refusal));
        }
    }
    // Pairs that are each within the limits can still add up to too much, so the cost of the whole
    // run is checked as well.
    const std::string refusal = exact_->runRefusal(exact_->pairsCost(pairs));
    if (refusal.empty())
        return;
    if (invocation_.action == Action::Exact)
        throw Error(refusal);
    // pairs leaves the column to the estimates, as over the memory limit.
    notes_ << "netrel-cli: " << messages::ShownMessage(refusal) << '\n';
    // Emptying exact_ makes computesExact false, and the flag makes the lines that follow treat
    // their exact value as refused.
    exact_.reset();
    exactRefused_ = true;
}

// The columns named here must keep the order in which append writes its cells for the same action.
std::string PairListing::header() const {
    switch (invocation_.action) {
        case Action::Parameters:
            return "i\tj\tD\tC\n";
        case Action::Table:
            return "i\tj\tD\tC\testimate\n";
        case Action::Exact:
            return "i\tj\texact\n";
        case Action::Approx:
            return std::string("i\tj") + kApproxHeaderCells + '\n';
        default:
            return kPairsHeader;
    }
}

bool PairListing::needsLonger() const {
    // Of the lines append writes, those of the pairs listing alone reach appendSecondOrder, which
    // reads search.longer.
    return invocation_.action == Action::Pairs;
}

std::string_view PairListing::estimateText(std::int32_t distance, std::int64_t count, bool itself) {
    // Tested first, so a vertex with itself gets 1 even at p = 0.
    if (itself)
        return "1";
    // At p = 0 every pair apart has the estimate 0; the table's arithmetic refuses that p.
    if (distance == SparseSearch::kUnreached || p_ == 0)
        return "0";
    return estimates_->text(distance, count);
}

void PairListing::appendVertex(std::string& out, std::int32_t v) const {
    if (ByName(invocation_, graph_))
        out += graph_.nameOf(v);
    else
        AppendInteger(out, v);
}

void PairListing::append(std::string& out, const SparseSearch& search, std::int32_t source,
                         std::int32_t v) {
    appendVertex(out, source);
    out += '\t';
    appendVertex(out, v);
    out += '\t';
    // The exact and approx lines return before the search is consulted, so its contents do not
    // matter to them.
    if (invocation_.action == Action::Exact) {
        out += RealToText(exact_->probability(source, v, p_), separator_);
        out += '\n';
        return;
    }
    if (invocation_.action == Action::Approx) {
        if (!(p_ >= 0 && p_ <= 1))
            throw Error(messages::kApproxProbabilityRange);
        out.pop_back();  // the tab after the pair, which the columns bring themselves
        // The last argument is the refusal flag of the pairs listing; it is always true here, as
        // this command has no exact value to show.
        approx_->append(out, source, v, true);
        out += '\n';
        return;
    }
    const std::int32_t distance = search.distance(v);
    const bool reached = distance != SparseSearch::kUnreached;
    // A vertex with itself: no path of one link or more, the estimate 1 as on the table's
    // diagonal.
    const std::int64_t count =
        reached ? CheckedCount(graph_, source, v, source == v ? 0 : search.count(v)) : 0;
    // An unreached pair keeps its columns: D is left empty but its tab is still written, and C is
    // 0, so vertices 1 and 4 without a path give "1", "4", an empty cell and "0".
    if (reached)
        AppendInteger(out, distance);
    out += '\t';
    AppendInteger(out, count);
    if (invocation_.action == Action::Table) {
        out += '\t';
        out += estimateText(distance, count, source == v);
    } else if (invocation_.action == Action::Pairs) {
        appendSecondOrder(out, search, source, v, count);
    }
    out += '\n';
}

// W, the estimate, the corrected estimate and the exact probability. A W beyond 64 signed bits
// leaves W and the corrected estimate empty, with a note on the first such pair.
void PairListing::appendSecondOrder(std::string& out, const SparseSearch& search,
                                    std::int32_t source, std::int32_t v, std::int64_t count) {
    const std::int32_t distance = search.distance(v);
    const bool reached = distance != SparseSearch::kUnreached;
    const bool fits = search.longer(v) <= kLargest;
    // The increment is reached for unrepresentable counts alone, and its old value is 0 just once,
    // so the first such pair is remembered while beyond_ counts them all.
    if (reached && !fits && beyond_++ == 0)
        firstBeyond_ = std::pair(source, v);
    const bool hasW = reached && fits;
    // Converted even when the value does not fit; hasW guards both later uses, so such a result is
    // never printed.
    const auto w = static_cast<std::int64_t>(search.longer(v));
    out += '\t';
    if (hasW)
        AppendInteger(out, source == v ? 0 : w);
    out += '\t';
    out += estimateText(distance, count, source == v);
    out += '\t';
    // The range test leaves this cell empty for a p outside 0 to 1, or NaN. The tabs around it are
    // written regardless, which keeps the later columns in place.
    if (hasW && source != v && p_ >= 0 && p_ <= 1)
        out += RealToText(Corrected(count, w, distance, p_), separator_);
    out += '\t';
    // pairRefused dereferences exact_, so the test of exact_ must stand before it.
    const bool refused = exactRefused_ || (exact_ && pairRefused(source, v));
    if (exact_ && !refused)
        out += RealToText(exact_->probability(source, v, p_), separator_);
    approx_->append(out, source, v, refused);
}

// A pair over the exact method's limits; the first one's refusal goes to the notes.
bool PairListing::pairRefused(std::int32_t i, std::int32_t j) {
    const std::string refusal = exact_->pairRefusal(i, j);
    if (refusal.empty())
        return false;
    // Later refused pairs still return true but add no note, so a long listing does not repeat the
    // message.
    if (!refusalNoted_)
        notes_ << "netrel-cli: " << messages::ShownMessage(refusal) << '\n';
    refusalNoted_ = true;
    return true;
}

// Meant for after the last append, since beyond_ is complete only then and the note states that
// total.
void PairListing::finish() {
    if (approx_)
        approx_->note(notes_);
    if (firstBeyond_)
        notes_ << "netrel-cli: "
               << messages::ShownMessage(messages::SecondOrderBeyondRange(
                      graph_.nameOf(firstBeyond_->first), graph_.nameOf(firstBeyond_->second),
                      beyond_))
               << '\n';
}

// Pairs from the command line come first, then those of the file. Duplicates are kept, and an
// unknown vertex throws.
std::vector<std::pair<std::int32_t, std::int32_t>> RequestedPairs(const SparseGraph& graph,
                                                                  const Invocation& invocation) {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (const std::string& text : invocation.pairs)
        pairs.push_back(PairOfText(graph, ByName(invocation, graph), text));
    if (invocation.pairsFile)
        AddPairsOfFile(graph, ByName(invocation, graph), *invocation.pairsFile, pairs);
    return pairs;
}

// Returns nothing instead of throwing, so that PairOfText can go on to the next comma and the
// other callers can word their own errors.
std::optional<std::int32_t> VertexOf(const SparseGraph& graph, bool byName, std::string_view text) {
    if (byName)
        return graph.vertexNamed(text);
    const auto number = ParseVertexNumber(text, graph.vertexCount());
    return number ? std::optional<std::int32_t>(static_cast<std::int32_t>(*number)) : std::nullopt;
}

std::int32_t SourceVertex(const SparseGraph& graph, const Invocation& invocation,
                          const std::string& text) {
    if (const auto v = VertexOf(graph, ByName(invocation, graph), text))
        return *v;
    throw MalformedInput(messages::NoSuchVertex(text));
}

}  // namespace netrel::cli
