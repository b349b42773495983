/*
 * Reads a graph file through SparseGraph and spreads its links over a full n x n block of text
 * cells, taking along names and notes. The vertex limit goes to the reader, so it applies before
 * the block is allocated.
 */
#include "GraphFileBlock.h"

#include "Error.h"
#include "GraphState.h"
#include "Messages.h"
#include "SparseGraph.h"

namespace netrel {

MatrixBlock ReadGraphFormatBlock(const std::string& path, const std::string& name,
                                 GraphFormat format, Progress* progress) {
    try {
        const SparseGraph graph = SparseGraph::FromLinks(
            ReadGraphFormatFile(path, format, GraphState::kMaxVertexCount, progress));
        const std::int32_t n = graph.vertexCount();
        MatrixBlock block;
        block.cells.assign(static_cast<std::size_t>(n), std::vector<std::string>(n));
        for (std::int32_t v = 1; v <= n; ++v) {
            block.cells[v - 1][v - 1].push_back('0');
            // Characters are appended to empty cells, so a cell is "1" only if neighbours(v) lists
            // each vertex once and not v itself.
            for (const std::int32_t u : graph.neighbours(v))
                block.cells[v - 1][u - 1].push_back('1');
            if (graph.hasNames())
                block.names.push_back(graph.nameOf(v));
        }
        block.notes = graph.notes();
        return block;
    } catch (const Error& error) {
        throw Error(messages::InFile(name, error.message()));
    }
}

}  // namespace netrel
