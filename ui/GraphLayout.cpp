#include "GraphLayout.h"

#include <graphviz/gvc.h>

#include <mutex>
#include <string>

namespace netrel::ui {
namespace {

// Graphviz keeps global state: layouts take turns.
std::mutex& LayoutMutex() {
    static std::mutex mutex;
    return mutex;
}

// The C interface takes names as writable strings it does not write.
void SetGraphAttribute(Agraph_t* graph, std::string name, std::string value) {
    agattr(graph, AGRAPH, name.data(), value.data());
}

}  // namespace

std::vector<VertexPosition> LayOutGraph(int n, const std::vector<std::pair<int, int>>& links) {
    std::vector<VertexPosition> positions(static_cast<std::size_t>(n));
    if (n <= 0)
        return positions;
    const std::lock_guard<std::mutex> lock(LayoutMutex());
    GVC_t* context = gvContext();
    std::string name = "netrel";
    Agraph_t* graph = agopen(name.data(), Agundirected, nullptr);
    // Components are packed side by side; overlapping circles are pushed apart.
    SetGraphAttribute(graph, "pack", "true");
    SetGraphAttribute(graph, "overlap", "false");
    std::vector<Agnode_t*> nodes(static_cast<std::size_t>(n));
    for (int v = 1; v <= n; ++v) {
        std::string id = std::to_string(v);
        nodes[v - 1] = agnode(graph, id.data(), 1);
    }
    for (const auto& [u, v] : links)
        agedge(graph, nodes[u - 1], nodes[v - 1], nullptr, 1);
    gvLayout(context, graph, n > kLargestNeatoGraph ? "sfdp" : "neato");
    for (int v = 1; v <= n; ++v) {
        const pointf at = ND_coord(nodes[v - 1]);
        positions[v - 1] = {at.x, -at.y};
    }
    gvFreeLayout(context, graph);
    agclose(graph);
    gvFreeContext(context);
    return positions;
}

}  // namespace netrel::ui
