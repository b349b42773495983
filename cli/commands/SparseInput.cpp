/*
 * Decides from the invocation whether its input is taken as a sparse graph, and converts between
 * the forms a graph can arrive in. Graph files, edge lists and plain matrices all become a
 * LinkList, from which SparseGraph::FromLinks builds the graph. MatrixTextOf goes the other way,
 * so that the matrix commands can answer for a sparse graph.
 */
#include "SparseInput.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "Commands.h"
#include "Error.h"
#include "GraphFile.h"
#include "GraphFormats.h"
#include "GraphState.h"
#include "Messages.h"
#include "NamedEdgeList.h"

namespace netrel::cli {
namespace {

// Takes the place of the file name in remarks and errors when no file is given.
constexpr std::string_view kStandardInput = "standard input";

LinkList ReadLinks(const Invocation& invocation, std::istream& in) {
    if (!invocation.file)
        return ReadNamedEdgeList(in);
    const std::string& path = *invocation.file;
    RequireReadableFile(path);
    // An explicit edge list request overrides the format the name suggests; IsGraphFile follows
    // the same rule.
    if (const auto format = GraphFormatOfName(path); format && !invocation.edgeList)
        return ReadGraphFormatFile(path, *format);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Error(messages::UnreadableFile(std::strerror(errno)));
    return ReadNamedEdgeList(file);
}

// Whether the file names every vertex by an integer: ids that were read as names only because
// some are not vertex numbers from 1.
bool NamedByNumbers(const SparseGraph& graph) {
    if (!graph.hasNames())
        return false;
    for (std::int32_t v = 1; v <= graph.vertexCount(); ++v) {
        const std::string text = graph.nameOf(v);
        std::string_view name = text;
        // One leading minus is allowed: "-12" and "007" pass, while "-", "+5" and "1.5" do not. A
        // single failing name settles the answer for the whole graph.
        if (name.starts_with('-'))
            name.remove_prefix(1);
        if (name.empty() || name.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
    }
    return true;
}

}  // namespace

bool ByName(const Invocation& invocation, const SparseGraph& graph) {
    return invocation.names || NamedByNumbers(graph);
}

bool IsGraphFile(const Invocation& invocation) {
    return invocation.file && !invocation.edgeList && GraphFormatOfName(*invocation.file);
}

bool IsEdgeList(const Invocation& invocation) {
    if (invocation.edgeList)
        return true;
    return invocation.file && (KindOfName(*invocation.file) != GraphFileKind::Matrix);
}

bool WantsSparseGraph(const Invocation& invocation) {
    return invocation.selectsPairs() || invocation.action == Action::Summary;
}

bool ReadsSparseGraph(const Invocation& invocation) {
    // A graph file is read as a sparse graph whatever the action; an edge list only for a summary,
    // selected pairs or names.
    return IsGraphFile(invocation) ||
           (IsEdgeList(invocation) && (WantsSparseGraph(invocation) || invocation.names));
}

SparseGraph SparseGraphOfMatrix(const MatrixText& input) {
    const Network network = ReadNetwork(input);
    if (!network.plainGraph)
        throw UsageError(
            "summary, --source, --pair, --pairs-file and --top read a plain "
            "adjacency matrix, an edge list or a graph file: " +
            network.notPlainReason);
    const UnitGraph& graph = *network.plainGraph;
    LinkList links;
    links.vertexCount = graph.vertexCount();
    for (int u = 1; u <= graph.vertexCount(); ++u) {
        for (const int v : graph.neighbours(u)) {
            // Each link shows up from both of its ends, so u < v takes it once. The ends are
            // stored from 0: link 2-5 is added as (1, 4) with place 2.
            if (u < v)
                links.add(u - 1, v - 1, u);  // the link's place: the row it is first written on
        }
    }
    return SparseGraph::FromLinks(std::move(links));
}

SparseGraph ReadSparseGraph(const Invocation& invocation, std::istream& in, std::ostream& notes) {
    const std::string_view name = invocation.file ? *invocation.file : kStandardInput;
    try {
        SparseGraph graph = SparseGraph::FromLinks(ReadLinks(invocation, in));
        for (const std::string& note : graph.notes())
            notes << "netrel-cli: " << messages::InFile(name, note) << '\n';
        if (!invocation.names && NamedByNumbers(graph))
            notes << "netrel-cli: " << messages::InFile(name, messages::kAnsweredInFileIds) << '\n';
        return graph;
    } catch (const Error& error) {
        // Only Error is rewrapped with the input's name; other exceptions pass through as they
        // are.
        throw MalformedInput(messages::InFile(name, error.message()));
    }
}

std::optional<SparseGraph> NamedGraphInstead(const Invocation& invocation, std::ostream& notes) {
    if (!invocation.file || !IsEdgeList(invocation))
        return std::nullopt;
    // Never read: a file is known to be given here, and ReadLinks then opens that file instead.
    std::istringstream none;
    // Held back so that the remarks appear only if this graph is the one used.
    std::ostringstream readingNotes;
    try {
        SparseGraph graph = ReadSparseGraph(invocation, none, readingNotes);
        // A graph without names that fits the grid is declined, and its remarks are dropped with
        // it.
        if (!graph.hasNames() && graph.vertexCount() <= GraphState::kMaxVertexCount)
            return std::nullopt;
        notes << readingNotes.str();
        return graph;
    } catch (const MalformedInput&) {
        return std::nullopt;
    }
}

MatrixText MatrixTextOf(const SparseGraph& graph) {
    const std::int32_t n = graph.vertexCount();
    MatrixText text;
    text.lineCount = n;
    std::string matrix;
    // Covers each row's n separators and its diagonal '0', 12 bytes for n = 3; the '1' cells come
    // on top and may make the string grow.
    matrix.reserve(static_cast<std::size_t>(n) * (n + 1));
    std::vector<char> row;
    for (std::int32_t i = 1; i <= n; ++i) {
        // '\0' marks a cell without a link, which is written as an empty field. With n = 3 and the
        // single link 1-2, row 1 is "0\t1\t\n" and row 3 is "\t\t0\n".
        row.assign(static_cast<std::size_t>(n), '\0');
        row[i - 1] = '0';
        for (const std::int32_t j : graph.neighbours(i))
            row[j - 1] = '1';
        for (std::int32_t j = 1; j <= n; ++j) {
            if (row[j - 1] != '\0')
                matrix += row[j - 1];
            matrix += j < n ? '\t' : '\n';
        }
    }
    text.text = std::move(matrix);
    return text;
}

}  // namespace netrel::cli
