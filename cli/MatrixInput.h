#pragma once

#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "GraphState.h"

namespace netrel::cli {

// Input whose lines do not form a square matrix; the message names the line.
class MalformedInput : public std::runtime_error {
  public:
    explicit MalformedInput(const std::string& message) : std::runtime_error(message) {}
};

// The matrix text as read: its line count, and the text itself while the count stays within
// keepLines. Beyond that the text is dropped as it arrives, so that no size of input exhausts
// memory before the count can be refused.
struct MatrixText {
    long long lineCount = 0;
    std::string text;
};

// A line ends at "\n"; the last line needs none. Empty input has no lines.
MatrixText ReadMatrixText(std::istream& in, long long keepLines = GraphState::kMaxVertexCount);

// The lines of the text, without their "\n" and one trailing "\r" each.
std::vector<std::string_view> SplitLines(std::string_view text);

// The tab-separated fields of a line, exactly as written; an empty line is one empty field.
std::vector<std::string_view> SplitFields(std::string_view line);

// The fields of every line, each line holding as many fields as there are lines.
std::vector<std::vector<std::string_view>> SplitRows(std::string_view text);

// Hands the fields of each line in turn to visit(line index from 0, fields), checking each
// line's field count as SplitRows does; the lines before a malformed one have been visited.
void VisitRows(std::string_view text,
               const std::function<void(std::size_t, const std::vector<std::string_view>&)>& visit);

}  // namespace netrel::cli
