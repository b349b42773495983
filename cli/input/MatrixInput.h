#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "GraphState.h"
#include "InputText.h"

namespace netrel::cli {

// Input whose lines do not form a square matrix; the message names the line (and the field).
class MalformedInput : public std::runtime_error {
  public:
    explicit MalformedInput(const std::string& message) : std::runtime_error(message) {}
};

// The input could not be read; the message gives the reason.
class InputFailure : public std::runtime_error {
  public:
    explicit InputFailure(const std::string& message) : std::runtime_error(message) {}
};

// No valid line has more fields than the largest matrix has columns, and no cell text is
// longer than this: such input is refused as malformed without being held in memory.
inline constexpr long long kMaxFieldsPerLine = GraphState::kMaxVertexCount;
inline constexpr std::size_t kMaxFieldBytes = 4096;

// The matrix text as read: its line count, and the text itself while the count stays within
// keepLines. Beyond that the text is dropped as it arrives, so that no size of input exhausts
// memory before the count can be refused. The first line with too many fields or an overlong
// field is described in `malformed`; the text keeps only the lines before it.
struct MatrixText {
    long long lineCount = 0;
    InputText text;
    std::optional<std::string> malformed;
};

// A line ends at "\n"; the last line needs none. Empty input has no lines. A failing stream
// raises its own exception (InputFailure for standard input), never reads as the end.
MatrixText ReadMatrixText(std::istream& in, long long keepLines = GraphState::kMaxVertexCount);

// The lines of the text, without their "\n" and one trailing "\r" each.
std::vector<std::string_view> SplitLines(std::string_view text);

// The tab-separated fields of a line, exactly as written; an empty line is one empty field.
std::vector<std::string_view> SplitFields(std::string_view line);

// The fields of every line, each line holding as many fields as the input has lines: the
// first line that does not, or the malformed line the reader met, is refused.
std::vector<std::vector<std::string_view>> SplitRows(const MatrixText& input);

// Hands the fields of each line in turn to visit(line index from 0, fields), refusing lines as
// SplitRows does; the lines before a refused one have been visited.
void VisitRows(const MatrixText& input,
               const std::function<void(std::size_t, const std::vector<std::string_view>&)>& visit);

}  // namespace netrel::cli
