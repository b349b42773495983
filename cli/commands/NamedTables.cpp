/*
 * Puts vertex names into the finished text of a command, working on its lines and fields and not
 * on the computed values. WithNames sends the pairs listing to one rewriter and any other output
 * to the one for matrices. Both depend on the layout of that text.
 */
#include "NamedTables.h"

#include <vector>

#include "MatrixInput.h"

namespace netrel::cli {
namespace {

// The first two fields below the header must be decimal vertex numbers, since std::stoi throws on
// other text.
std::string NamedPairs(std::string_view output, const SparseGraph& graph) {
    const std::vector<std::string_view> lines = SplitLines(output);
    std::string out;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::vector<std::string_view> fields = SplitFields(lines[at]);
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (f > 0)
                out += '\t';
            // The header line and the columns after i and j stay as they are.
            if (at > 0 && f < 2)
                out += graph.nameOf(static_cast<std::int32_t>(std::stoi(std::string(fields[f]))));
            else
                out += fields[f];
        }
        out += '\n';
    }
    return out;
}

std::string NamedMatrices(std::string_view output, const SparseGraph& graph) {
    std::string header;
    for (std::int32_t v = 1; v <= graph.vertexCount(); ++v)
        header += '\t' + graph.nameOf(v);
    header += '\n';
    std::string out;
    std::int32_t row = 0;
    for (const std::string_view line : SplitLines(output)) {
        // Resetting the row makes the next matrix start with the header and the name of vertex 1
        // again.
        if (line.empty()) {  // between the matrices of params
            out += '\n';
            row = 0;
            continue;
        }
        if (row == 0)
            out += header;
        out += graph.nameOf(++row);
        out += '\t';
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace

std::string WithNames(std::string_view output, const SparseGraph& graph, Action action) {
    return action == Action::Pairs ? NamedPairs(output, graph) : NamedMatrices(output, graph);
}

}  // namespace netrel::cli
