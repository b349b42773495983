#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "LinkList.h"

namespace netrel {

// Reads an edge list of any size as it streams in, one link a line: two vertices, optionally a
// third field (a weight, ignored with a note: every link is one step of the same probability).
// A line with a tab splits at tabs, else one with ";" at semicolons, else at runs of spaces;
// spaces around a field are dropped, and a field in double quotes may hold any of these (a
// doubled quote stands for one). "#" outside quotes starts a comment; blank lines are skipped.
// While every vertex is a number from 1 to kMaxSparseVertexCount, the vertices are those
// numbers (N the largest, or the n of a first line "N=<n>"); once one is not, every vertex is a
// name, numbered in the order of first appearance. Errors name the line.
LinkList ReadNamedEdgeList(std::istream& in);

// The fields of one line as the edge list splits them; none for a blank or comment line. An
// unclosed quote is an error naming the line.
std::vector<std::string> LinkLineFields(std::string_view line, long long number);

}  // namespace netrel
