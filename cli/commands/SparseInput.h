#pragma once

#include <istream>
#include <optional>
#include <ostream>

#include "Arguments.h"
#include "MatrixInput.h"
#include "SparseGraph.h"

namespace netrel::cli {

// Whether the invocation reads its input as a graph of any size: a graph file by its name, or
// an edge list (by name or --edges) asked for some pairs, a summary or names.
bool ReadsSparseGraph(const Invocation& invocation);

// Whether the invocation asks for some pairs or a summary, which a matrix answers through the
// graph it is (SparseGraphOfMatrix).
bool WantsSparseGraph(const Invocation& invocation);

// The graph of a plain adjacency matrix, read by the rules and with the errors of the grid; any
// other matrix is a UsageError naming its first cell that is not plain.
SparseGraph SparseGraphOfMatrix(const MatrixText& input);

// A graph file by its name, or an edge list by its name or --edges.
bool IsGraphFile(const Invocation& invocation);
bool IsEdgeList(const Invocation& invocation);

// The graph of the invocation's edge list or graph file, from `in` where no file is named. The
// notes of the reading go to `notes`, one line each. Errors are MalformedInput naming the file
// (or standard input) and the line or link.
SparseGraph ReadSparseGraph(const Invocation& invocation, std::istream& in, std::ostream& notes);

// Whether the answer names the vertices by the file's own ids: asked with --names, or the ids are
// numbers that cannot all be vertex numbers from 1 (a 0, a sign, a leading zero). Such ids are
// answered in as they are, never renumbered; ReadSparseGraph notes it.
bool ByName(const Invocation& invocation, const SparseGraph& graph);

// For an edge-list file that the matrix commands refuse, the graph it is when it names its
// vertices or has more than the grid's vertices; nothing where it is not such a graph, the
// refusal standing. The notes of reading it go to `notes`.
std::optional<SparseGraph> NamedGraphInstead(const Invocation& invocation, std::ostream& notes);

// The adjacency matrix of a graph within the grid's size, as the matrix reader's text: "0" on
// the diagonal, "1" for a link, empty elsewhere.
MatrixText MatrixTextOf(const SparseGraph& graph);

}  // namespace netrel::cli
