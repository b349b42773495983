#include "GraphLayout.h"

#include <graphviz/gvc.h>

#include <mutex>
#include <string>

#include "LinkCrossings.h"
#include "VertexClearance.h"

namespace netrel::ui {
namespace {

// Graphviz keeps global state: layouts take turns.
std::mutex& LayoutMutex() {
    static std::mutex mutex;
    return mutex;
}

// One context for the whole run: a text plugin remembers a font name that belongs to the
// context it last measured in, so a context must not be freed while another may follow.
GVC_t* Context() {
    static GVC_t* context = gvContext();
    return context;
}

// The C interface takes names as writable strings it does not write.
void SetAttribute(Agraph_t* graph, int kind, std::string name, std::string value) {
    agattr(graph, kind, name.data(), value.data());
}

// Graphviz packs the circles closely; the picture spreads them for the lines to show.
constexpr double kSpread = 1.6;

// The layout of the graph in its current attributes.
std::vector<VertexPosition> Positions(GVC_t* context, Agraph_t* graph,
                                      const std::vector<Agnode_t*>& nodes, const char* engine) {
    gvLayout(context, graph, engine);
    std::vector<VertexPosition> positions(nodes.size());
    for (std::size_t v = 0; v < nodes.size(); ++v) {
        const pointf at = ND_coord(nodes[v]);
        positions[v] = {at.x * kSpread, -at.y * kSpread};
    }
    gvFreeLayout(context, graph);
    return positions;
}

// The spring model settles in the nearest low-energy drawing, which may cross where the graph
// need not (a ring of four drawn as a bow-tie). A small graph is therefore laid out from several
// starts, in a fixed order so that the same graph always gets the same picture. (Graphviz's
// "self" start is left out: it leaks memory inside Graphviz on every layout.)
const char* const kStarts[] = {"",        "regular", "random2", "random3",
                               "random4", "random5", "random6"};

std::vector<VertexPosition> FewestCrossings(GVC_t* context, Agraph_t* graph,
                                            const std::vector<Agnode_t*>& nodes,
                                            const std::vector<std::pair<int, int>>& links) {
    std::vector<VertexPosition> best;
    int bestCrossings = 0;
    for (const char* start : kStarts) {
        SetAttribute(graph, AGRAPH, "start", start);
        std::vector<VertexPosition> positions = Positions(context, graph, nodes, "neato");
        const int crossings = CountLinkCrossings(positions, links);
        if (best.empty() || crossings < bestCrossings) {
            best = std::move(positions);
            bestCrossings = crossings;
        }
        if (bestCrossings == 0)
            break;
    }
    return best;
}

}  // namespace

std::vector<VertexPosition> LayOutGraph(int n, const std::vector<std::pair<int, int>>& links) {
    if (n <= 0)
        return {};
    const std::lock_guard<std::mutex> lock(LayoutMutex());
    GVC_t* context = Context();
    std::string name = "netrel";
    Agraph_t* graph = agopen(name.data(), Agundirected, nullptr);
    // Components are packed side by side; overlapping circles are pushed apart.
    SetAttribute(graph, AGRAPH, "pack", "true");
    SetAttribute(graph, AGRAPH, "overlap", "false");
    // Unlabelled circles of the size the window draws: no text to measure.
    SetAttribute(graph, AGNODE, "label", "");
    SetAttribute(graph, AGNODE, "shape", "circle");
    SetAttribute(graph, AGNODE, "fixedsize", "true");
    SetAttribute(graph, AGNODE, "width", "0.35");
    SetAttribute(graph, AGNODE, "height", "0.35");
    std::vector<Agnode_t*> nodes(static_cast<std::size_t>(n));
    for (int v = 1; v <= n; ++v) {
        std::string id = std::to_string(v);
        nodes[v - 1] = agnode(graph, id.data(), 1);
    }
    for (const auto& [u, v] : links)
        agedge(graph, nodes[u - 1], nodes[v - 1], nullptr, 1);
    std::vector<VertexPosition> positions;
    if (n <= kLargestChosenLayout)
        positions = FewestCrossings(context, graph, nodes, links);
    else
        positions = Positions(context, graph, nodes, n > kLargestNeatoGraph ? "sfdp" : "neato");
    agclose(graph);
    // Clear of the circle's edge by a few points, so that the line shows beside it.
    KeepVerticesOffLinks(positions, links, kVertexRadius + 3);
    return positions;
}

}  // namespace netrel::ui
